/*
 * Shared helpers for the command-line commands: option parsing with QCommandLineParser, Turkish
 * messages for parser and database errors, and month checking. parseCommand returns nothing when
 * the command should go on, or else the exit code to return. fail prints to stderr and returns 1.
 */
#include "tools/cli/CliSupport.h"

#include "db/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace cli {

int fail(const QString& message)
{
    QTextStream err(stderr);
    err << u"velkoran-cli: "_s << message << '\n' << u"Yardım için: velkoran-cli --help"_s << '\n';
    return 1;
}

// Unknown options are reported first, with their dash restored: "-x" for one letter, "--name"
// otherwise. Other errors are recognised by the start of Qt's English text, and the first quoted
// option name is pulled out of it.
QString parseError(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        QStringList names;
        for (const QString& name : parser.unknownOptionNames())
            names.append((name.size() == 1 ? u"-"_s : u"--"_s) + name);
        return u"Bilinmeyen seçenek: %1"_s.arg(names.join(u", "_s));
    }
    static const QRegularExpression quoted(u"'([^']*)'"_s);
    const QString text = parser.errorText();
    const QString name = quoted.match(text).captured(1);
    if (text.startsWith(u"Missing value"_s))
        return u"Seçeneğin değeri eksik: %1"_s.arg(name);
    if (text.startsWith(u"Unexpected value"_s))
        return u"Bu seçenek değer almaz: %1"_s.arg(name);
    return u"Komut satırı anlaşılamadı: %1"_s.arg(text);
}

// An operation "X" with the message "y" gives "X: y".
QString errorText(const db::Error& error)
{
    // A database failure's message starts with its own sentence already.
    if (error.operation().isEmpty() || error.message().startsWith(error.operation()))
        return error.message();
    return error.operation() + u": "_s + error.message();
}

// Accepts one or two digits after trimming, so " 03 " gives 3. "+3", "013", 0 and 13 give nothing.
std::optional<int> parseMonth(const QString& text)
{
    static const QRegularExpression number(u"^[0-9]{1,2}$"_s);
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    const int month = trimmed.toInt();
    if (month < 1 || month > 12)
        return std::nullopt;
    return month;
}

QString badMonth(const QString& text)
{
    return u"Ay geçersiz: '%1' (1 ile 12 arasında bir tam sayı olmalı)."_s.arg(text);
}

// Help prints the usage and returns 0. Exactly one positional argument, the command name itself,
// is allowed. Required options are checked in the given order, and the first missing one is named
// by its first name.
std::optional<int> parseCommand(QCommandLineParser& parser, const QString& command, const QString& usage,
                                std::initializer_list<const QCommandLineOption*> required)
{
    parser.addOption({{u"h"_s, u"help"_s}, u"Yardım."_s});
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parseError(parser));
    if (parser.isSet(u"help"_s)) {
        QTextStream(stdout) << usage;
        return 0;
    }
    if (parser.positionalArguments().size() != 1)
        return fail(u"%1 komutu konum bağımsız değişken almaz."_s.arg(command));
    for (const QCommandLineOption* option : required) {
        if (!parser.isSet(*option))
            return fail(u"Seçenek eksik: --%1"_s.arg(option->names().first()));
    }
    return std::nullopt;
}

} // namespace cli
