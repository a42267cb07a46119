/*
 * Turns an exception that escaped a command into a critical message box. It picks the box's parent
 * and, for a db::SqlError, builds the text from the operation and the server message, with the
 * statement as details.
 */
#include "widgets/ErrorHandler.h"

#include "db/SqlError.h"
#include "widgets/MessageBox.h"

#include <QApplication>

#include <exception>

namespace widgets {

namespace {

QWidget* boxParent(QWidget* parent)
{
    if (parent)
        return parent;
    // Without a parent, the box goes over the active modal widget, or else the active window.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

} // namespace

void ErrorHandler::show(QWidget* parent, const QString& text)
{
    MessageBox::critical(boxParent(parent), text);
}

void ErrorHandler::showDetailed(QWidget* parent, const QString& text, const QString& details)
{
    MessageBox::critical(boxParent(parent), text, {}, details);
}

QString ErrorHandler::sqlErrorText(const db::SqlError& error)
{
    QString sentence = error.operation().trimmed();
    if (sentence.isEmpty())
        sentence = QStringLiteral("Veritabanı işlemi yapılamadı");
    // For example, an operation of "Save row" becomes "Save row." followed by a new line and the
    // server's message, if any.
    if (!sentence.endsWith(QLatin1Char('.')))
        sentence += QLatin1Char('.');
    return error.message().isEmpty() ? sentence : sentence + QLatin1Char('\n') + error.message();
}

void ErrorHandler::showCurrent(QWidget* parent)
{
    try {
        // Rethrows the exception being handled so the catches below can sort it by type; outside a
        // catch block, this calls std::terminate.
        throw;
    } catch (const db::SqlError& error) {
        // The operator reads what failed in Turkish, then the server's own words; the statement is
        // for support, under the details.
        showDetailed(parent, sqlErrorText(error), error.statement().trimmed());
    } catch (const std::exception& error) {
        show(parent, QString::fromUtf8(error.what()));
    } catch (...) {
        show(parent, QString());
    }
}

} // namespace widgets
