/*
 * Runs the list command in-process through cli::runList on one demo pair's databases and checks
 * what it prints. The cases cover the invoice numbers chosen by the month, series, count and
 * transferred options, the tab-separated line of an invoice, and the exit status and error text of
 * bad options. They also check that neither the settings file nor the credential store changes.
 * Every case passes --settings with the file written once in initTestCase, which also puts a plain
 * password into it, and all tests read the same fixture.
 */
#include "app/IniFile.h"
#include "testsupport/DemoPair.h"
#include "testsupport/FileBytes.h"
#include "testsupport/InMemoryCredentialStore.h"
#include "testsupport/TestEngine.h"
#include "tools/cli/ListCommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::DemoPair;

// velkoran-cli list, run in-process as main() runs it, on the fixture's databases.
class TestCliList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listsLikeTheMainWindow_data();
    void listsLikeTheMainWindow();
    void invoiceLineFormat();
    void errorsExitWithOne_data();
    void errorsExitWithOne();
    void settingsFileLeftAsItWas();

private:
    // The outcome of one run; out holds the printed lines with empty ones dropped, so a trailing
    // newline adds no entry.
    struct Result
    {
        int status;
        QStringList out;
        QString err;
    };
    Result run(const QStringList& arguments);
    QByteArray settingsBytes() const { return testsupport::fileBytes(m_settings); }

    std::unique_ptr<DemoPair> m_fixture;
    // Handed to every run; settingsFileLeftAsItWas expects it to stay empty.
    testsupport::InMemoryCredentialStore m_store;
    QTemporaryDir m_dir;
    QString m_settings;
};

void TestCliList::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    m_fixture = std::make_unique<DemoPair>(DemoPair::Contents::ListingInvoices);
    m_settings = m_dir.filePath(u"velkoran.INI"_s);
    m_fixture->writeSettingsFile(m_settings);
    // A plain password of an older version.
    app::IniFile(m_settings).write(u"ETA"_s, u"Parola"_s, u"eski parola"_s);
}

// Calls the command with strings behind its streams, so output is compared directly without
// starting a process.
TestCliList::Result TestCliList::run(const QStringList& arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = cli::runList(arguments, m_store, outStream, errStream);
    return {status, out.split(u'\n', Qt::SkipEmptyParts), err};
}

void TestCliList::listsLikeTheMainWindow_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("numbers");

    // No --series is given here, so the series comes from the settings file; B0002 is expected
    // twice, so duplicate numbers are not merged.
    QTest::newRow("settings series, month 3")
        << QStringList{"--month", "3"} << QStringList{"B0001", "B0002", "B0002", "B0003"};
    QTest::newRow("month 03") << QStringList{"--month", "03"} << QStringList{"B0001", "B0002", "B0002", "B0003"};
    QTest::newRow("count") << QStringList{"--month", "3", "--count", "2"} << QStringList{"B0001", "B0002"};
    QTest::newRow("series") << QStringList{"--month", "3", "--series", "A"} << QStringList{"A0001"};
    // An empty --series lifts the series filter, so A0001 and O'B01 join the B invoices.
    QTest::newRow("empty series") << QStringList{"--month", "3", "--series", ""}
                                  << QStringList{"B0001", "B0002", "B0002", "B0003", "A0001", "O'B01"};
    QTest::newRow("transferred") << QStringList{"--month", "3", "--transferred"} << QStringList{"B0005"};
    QTest::newRow("none") << QStringList{"--month", "5"} << QStringList{};
}

void TestCliList::listsLikeTheMainWindow()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, numbers);

    const Result result = run(QStringList{"--settings", m_settings} + options);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // Each invoice prints one line and a summary line follows it: the count row expects 2 + 1 = 3
    // lines.
    QCOMPARE(result.out.size(), numbers.size() + 1);
    QStringList found;
    for (int i = 0; i < numbers.size(); ++i)
        found.append(result.out.at(i).section(u'\t', 1, 1));
    QCOMPARE(found, numbers);
    QCOMPARE(result.out.last(), u"%1 ADET Aktarılacak Fatura Bulundu."_s.arg(numbers.size()));
}

void TestCliList::invoiceLineFormat()
{
    // B000 selects B0001 to B0003 as a prefix; at(0) and at(3) are the first and fourth lines it
    // prints.
    const Result result = run({"--settings", m_settings, "--month", "3", "--series", "B000"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out.at(0), u"1\tB0001\t2026-03-14\tC001\tÇınar Ltd. Şti.\t1234567890\t11111111110\t118.50\t"
                               u"100.25\t18.25\t0"_s);
    // A customer without a TBLCARI row: its columns are empty.
    QCOMPARE(result.out.at(3), u"3\tB0003\t2026-03-14\t\t\t\t\t118.50\t100.25\t18.25\t0"_s);
}

void TestCliList::errorsExitWithOne_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    QTest::newRow("month text") << QStringList{"--month", "Ay Seç"} << "Ay geçersiz";
    QTest::newRow("month 13") << QStringList{"--month", "13"} << "Ay geçersiz";
    QTest::newRow("no month") << QStringList{} << "--month verilmedi";
    QTest::newRow("count abc") << QStringList{"--month", "3", "--count", "abc"} << "Fatura sayısı geçersiz";
    QTest::newRow("count zero") << QStringList{"--month", "3", "--count", "0"} << "Fatura sayısı geçersiz";
    QTest::newRow("unknown option") << QStringList{"--month", "3", "--ay", "3"} << "Bilinmeyen seçenek: --ay";
}

void TestCliList::errorsExitWithOne()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);

    const Result result = run(QStringList{"--settings", m_settings} + options);
    QCOMPARE(result.status, 1);
    QVERIFY(result.out.isEmpty());
    // Only part of the error text is matched, so the wording around it may vary.
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

void TestCliList::settingsFileLeftAsItWas()
{
    const QByteArray before = settingsBytes();
    QVERIFY(before.contains("Parola=eski parola"));
    // Listing reads the file but must leave every byte in place, the plain password included, and
    // must put nothing into the credential store.
    QCOMPARE(run({"--settings", m_settings, "--month", "3"}).status, 0);
    QCOMPARE(settingsBytes(), before);
    QVERIFY(m_store.secrets().isEmpty());

    // A missing settings file is an error, and the attempt must not create it.
    const Result missing = run({"--settings", m_dir.filePath(u"yok.INI"_s), "--month", "3"});
    QCOMPARE(missing.status, 1);
    QVERIFY2(missing.err.contains(u"Ayar dosyası bulunamadı"_s), qPrintable(missing.err));
    QVERIFY(!QFile::exists(m_dir.filePath(u"yok.INI"_s)));
}

QTEST_GUILESS_MAIN(TestCliList)
#include "tst_clilist.moc"
