#include "widgets/ErrorHandler.h"

#include "db/SqlError.h"
#include "widgets/MessageBox.h"

#include <QApplication>

#include <exception>

namespace gui {

void ErrorHandler::show(QWidget* parent, const QString& text)
{
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    MessageBox::critical(parent, text);
}

void ErrorHandler::showCurrent(QWidget* parent)
{
    try {
        throw;
    } catch (const db::SqlError& error) {
        // The statement beside the server's text: support sees at once what the server refused.
        const QString statement = error.statement().trimmed();
        show(parent, statement.isEmpty() ? error.message() : error.message() + QStringLiteral("\n\n") + statement);
    } catch (const std::exception& error) {
        show(parent, QString::fromUtf8(error.what()));
    } catch (...) {
        show(parent, QString());
    }
}

} // namespace gui
