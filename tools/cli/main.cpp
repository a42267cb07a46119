#include "db/SqlError.h"
#include "tools/demo/DemoGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Qt's own help and error texts are English; the program speaks Turkish, so both are written here.
QString usage()
{
    return u"Kullanım: velkoran-cli demo KLASÖR [--invoices N] [--seed S] [--empty]\n"
           u"\n"
           u"Komutlar:\n"
           u"  demo KLASÖR    KLASÖR içinde demo veritabanlarını oluşturur: ETA_MASTERV8.sqlite,\n"
           u"                 ETA_DEMO_2026.sqlite ve VEGADB.sqlite. Klasör yoksa açılır; var olan\n"
           u"                 dosyaların üzerine yazılmaz.\n"
           u"\n"
           u"Seçenekler:\n"
           u"  --invoices N   Fatura sayısı (varsayılan: %1 faturalık küçük demo seti). Cari ve stok\n"
           u"                 kartlarının sayısı da faturalarla birlikte artar.\n"
           u"  --seed S       Rastgele sayı tohumu (varsayılan 1). Aynı tohum aynı verileri verir.\n"
           u"  --empty        Yalnızca tabloları oluşturur; satır ve eşleştirme tablosu eklemez.\n"
           u"  -h, --help     Bu yardımı gösterir.\n"_s.arg(demo::DemoGenerator::kDefaultInvoices);
}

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

struct DemoCommand
{
    QCommandLineOption invoices{u"invoices"_s, u"Fatura sayısı."_s, u"N"_s};
    QCommandLineOption seed{u"seed"_s, u"Rastgele sayı tohumu."_s, u"S"_s};
    QCommandLineOption empty{u"empty"_s, u"Yalnızca tablolar."_s};
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Yardım."_s};
};

int runDemo(const QCommandLineParser& parser, const DemoCommand& command, const QString& folder)
{
    demo::DemoOptions options;
    options.empty = parser.isSet(command.empty);
    if (parser.isSet(command.invoices)) {
        bool ok = false;
        const QString text = parser.value(command.invoices);
        options.invoices = text.toInt(&ok);
        if (!ok || options.invoices < 1 || options.invoices > demo::DemoGenerator::kMaxInvoices)
            return fail(u"Geçersiz fatura sayısı: '%1' (1 ile %2 arasında bir tam sayı olmalı)."_s.arg(text).arg(
                demo::DemoGenerator::kMaxInvoices));
    }
    if (parser.isSet(command.seed)) {
        bool ok = false;
        const QString text = parser.value(command.seed);
        options.seed = text.toUInt(&ok);
        if (!ok)
            return fail(u"Geçersiz tohum: '%1' (0 ile 4294967295 arasında bir tam sayı olmalı)."_s.arg(text));
    }
    try {
        demo::DemoGenerator::createSqliteFolder(folder, options);
    } catch (const db::SqlError& error) {
        return fail(error.operation().isEmpty() ? error.message() : error.operation() + u": "_s + error.message());
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    const int count = options.invoices > 0 ? options.invoices : demo::DemoGenerator::kDefaultInvoices;
    QTextStream out(stdout);
    out << u"Demo veritabanları oluşturuldu: %1"_s.arg(QDir::toNativeSeparators(QDir(folder).absolutePath())) << '\n';
    if (options.empty)
        out << u"Yalnızca tablolar oluşturuldu, satır eklenmedi."_s << '\n';
    else
        out << u"%1 fatura, tohum %2."_s.arg(count).arg(options.seed) << '\n';
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"velkoran-cli"_s);

    DemoCommand command;
    QCommandLineParser parser;
    parser.addOptions({command.invoices, command.seed, command.empty, command.help});
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parseError(parser));
    if (parser.isSet(command.help)) {
        QTextStream(stdout) << usage();
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return fail(u"Komut verilmedi."_s);
    if (arguments.first() != u"demo"_s)
        return fail(u"Bilinmeyen komut: %1"_s.arg(arguments.first()));
    if (arguments.size() != 2)
        return fail(u"demo komutu tek bir KLASÖR bekler."_s);
    return runDemo(parser, command, arguments.at(1));
}
