/*
 * Routes every message box and file dialog through one static State. Outside headless mode each
 * call shows a Qt dialog; in headless mode it records a Shown entry and shows nothing. Questions
 * and file dialogs first record, then use up a preset answer or file name if one was set, so a
 * preset answers once, headless or not. Only without a preset does headless mode fall back to No,
 * Cancel or an empty file name. Tests set presets, then read or clear shown between calls.
 */
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace widgets {

namespace {

// Shared by all calls for the program's life; a preset stays until the next dialog of its kind
// uses it up.
struct State
{
    bool headless = false;
    std::optional<bool> nextAnswer;
    std::optional<MessageBox::Choice> nextChoice;
    std::optional<QString> nextFileName;
    QList<MessageBox::Shown> shown;
};

State& state()
{
    static State instance;
    return instance;
}

constexpr qsizetype kShortTextLength = 600;
constexpr qsizetype kShortTextLines = 12;

// Cuts a text to its first 600 characters and then to at most 12 lines, adding " …" when anything
// was cut. For example, 20 short lines become their first 12 plus the mark, while a 100-character
// one-line text comes back whole.
QString shortened(const QString& text)
{
    QString shown = text.left(kShortTextLength);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    if (lines.size() > kShortTextLines)
        shown = lines.mid(0, kShortTextLines).join(QLatin1Char('\n'));
    return shown.size() < text.size() ? shown + QStringLiteral(" …") : text;
}

template <typename T> std::optional<T> take(std::optional<T>& preset)
{
    // Moving the value out and resetting leaves the preset empty, so it answers only one dialog.
    std::optional<T> value = std::move(preset);
    preset.reset();
    return value;
}

} // namespace

void MessageBox::information(QWidget* parent, const QString& text, const QString& title)
{
    message(Kind::Information, parent, text, title);
}

void MessageBox::warning(QWidget* parent, const QString& text, const QString& title)
{
    message(Kind::Warning, parent, text, title);
}

void MessageBox::critical(QWidget* parent, const QString& text, const QString& title)
{
    message(Kind::Critical, parent, text, title);
}

void MessageBox::critical(QWidget* parent, const QString& text, const QString& title, const QString& details)
{
    message(Kind::Critical, parent, text, title, details);
}

void MessageBox::message(Kind kind, QWidget* parent, const QString& text, const QString& title, const QString& details)
{
    // In headless mode the box is recorded with the full text and the resolved title, and is not
    // shown.
    if (record(kind, MessageBox::title(title), text, details))
        return;
    const QMessageBox::Icon icon = kind == Kind::Critical  ? QMessageBox::Critical
                                   : kind == Kind::Warning ? QMessageBox::Warning
                                                           : QMessageBox::Information;
    QMessageBox box(icon, MessageBox::title(title), shortened(text), QMessageBox::Ok, parent);
    // Plain text format keeps markup-like characters in a message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    // A long text (a server's, a statement's) would make the box taller than the screen: its
    // whole is under the details, where it scrolls and can be copied.
    QStringList detailed;
    // The box's text differs only when shortened cut it; then the whole text leads the details.
    if (box.text() != text)
        detailed.append(text);
    if (!details.isEmpty())
        detailed.append(details);
    box.setDetailedText(detailed.join(QStringLiteral("\n\n")));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
}

bool MessageBox::confirm(QWidget* parent, const QString& text, const QString& title)
{
    const bool headless = record(Kind::Question, title, text);
    // The preset is checked after recording, so a headless test sees the question even when it
    // answered it.
    if (std::optional<bool> preset = take(state().nextAnswer))
        return *preset;
    if (headless)
        return false;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    // With No as the default, pressing Enter does not confirm.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

MessageBox::Choice MessageBox::choose(QWidget* parent, const QString& text, const QString& title,
                                      const QString& yesText, const QString& noText)
{
    const bool headless = record(Kind::Question, title, text);
    if (std::optional<Choice> preset = take(state().nextChoice))
        return *preset;
    if (headless)
        return Choice::Cancel;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent);
    box.button(QMessageBox::Yes)->setText(yesText);
    box.button(QMessageBox::No)->setText(noText);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    box.setDefaultButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // Closing the box or pressing Escape gives a result other than Yes or No, which maps to
    // Cancel.
    return answer == QMessageBox::Yes ? Choice::Yes : answer == QMessageBox::No ? Choice::No : Choice::Cancel;
}

QString MessageBox::openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    // The folder is recorded as the text, so a test can check where the dialog would open.
    const bool headless = record(Kind::OpenFile, title, folder);
    if (std::optional<QString> preset = take(state().nextFileName))
        return *preset;
    if (headless)
        return {};
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString MessageBox::saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix)
{
    const bool headless = record(Kind::SaveFile, title, folder);
    if (std::optional<QString> preset = take(state().nextFileName))
        return *preset;
    if (headless)
        return {};
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // An accepted dialog with no selected file still yields an empty text.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void MessageBox::setHeadless(bool headless)
{
    state().headless = headless;
}

void MessageBox::setNextAnswer(bool yes)
{
    state().nextAnswer = yes;
}

void MessageBox::setNextChoice(Choice choice)
{
    state().nextChoice = choice;
}

void MessageBox::setNextFileName(const QString& fileName)
{
    state().nextFileName = fileName;
}

const QList<MessageBox::Shown>& MessageBox::shown()
{
    return state().shown;
}

void MessageBox::clearShown()
{
    state().shown.clear();
}

// Returns true in headless mode, where the caller must not show anything.
bool MessageBox::record(Kind kind, const QString& title, const QString& text, const QString& details)
{
    if (!state().headless)
        return false;
    state().shown.append({kind, title, text, details});
    return true;
}

QString MessageBox::title(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace widgets
