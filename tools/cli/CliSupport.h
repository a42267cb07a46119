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
std::optional<int> parseCommand(QCommandLineParser& parser, const QString& command, const QString& usage,
                                std::initializer_list<const QCommandLineOption*> required);

} // namespace cli
