#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace widgets {

// Every message box, "Dikkat" question and file dialog of the program goes through here, so that
// a test can answer them. A preset answer or file name is used once, instead of showing the
// dialog. In headless mode (the tests) nothing is ever shown: every box is recorded, and a
// question without a preset answer is answered No, a file dialog cancelled.
class MessageBox
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Critical,
        Question,
        OpenFile,
        SaveFile
    };

    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        QString details;
    };

    // An empty title stands for the program's name.
    static void information(QWidget* parent, const QString& text, const QString& title = {});
    static void warning(QWidget* parent, const QString& text, const QString& title = {});
    static void critical(QWidget* parent, const QString& text, const QString& title = {});
    // An error whose details (a statement, for support) are shown only on asking, under "Ayrıntılar".
    static void critical(QWidget* parent, const QString& text, const QString& title, const QString& details);
    // Yes/No, No being the default; only Yes returns true.
    static bool confirm(QWidget* parent, const QString& text, const QString& title = QStringLiteral("Dikkat"));
    enum class Choice
    {
        Yes,
        No,
        Cancel
    };
    // Yes/No/Cancel, Cancel being the default and the headless answer; the first two buttons may be
    // named for what they do.
    static Choice choose(QWidget* parent, const QString& text, const QString& title = QStringLiteral("Dikkat"),
                         const QString& yesText = QStringLiteral("Evet"),
                         const QString& noText = QStringLiteral("Hayır"));
    // The chosen file, or an empty text when the operator cancels.
    static QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
    static QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                const QString& defaultSuffix = {});

    static void setHeadless(bool headless);
    static void setNextAnswer(bool yes);
    static void setNextChoice(Choice choice);
    static void setNextFileName(const QString& fileName);
    static const QList<Shown>& shown();
    static void clearShown();

private:
    static void message(Kind kind, QWidget* parent, const QString& text, const QString& title,
                        const QString& details = {});
    static bool record(Kind kind, const QString& title, const QString& text, const QString& details = {});
    static QString title(const QString& title);
};

} // namespace widgets
