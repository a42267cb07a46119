#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

class QCommandLineOption;
class QCommandLineParser;

namespace db {
class Error;
}

namespace cli {

// Writes "velkoran-cli: message" and the help hint to standard error; returns the exit code 1.
int fail(const QString& message);
// Qt's parser errors are English; the program speaks Turkish.
QString parseError(const QCommandLineParser& parser);
// A data-layer error as one line: the failed step, then the text.
QString errorText(const db::Error& error);

// Parses a command that takes options only (the first argument is the command itself), with -h/--help
// added to its options: the exit code when the command ends here (help shown, or a parse fault, a stray
// argument or a missing required option reported), nothing when it goes on.
// A month as every command takes it: the whole text a number from 1 to 12 ("3" or "03"), nothing else.
std::optional<int> parseMonth(const QString& text);
// The message for a month parseMonth() refused.
QString badMonth(const QString& text);
std::optional<int> parseCommand(QCommandLineParser& parser, const QString& command, const QString& usage,
                                std::initializer_list<const QCommandLineOption*> required);

} // namespace cli
