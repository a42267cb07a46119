#include "tools/cli/CliSupport.h"

#include <QCommandLineParser>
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

} // namespace cli
