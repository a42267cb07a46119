#pragma once

#include <QString>

class QCommandLineParser;

namespace cli {

// Writes "velkoran-cli: message" and the help hint to standard error; returns the exit code 1.
int fail(const QString& message);
// Qt's parser errors are English; the program speaks Turkish.
QString parseError(const QCommandLineParser& parser);

} // namespace cli
