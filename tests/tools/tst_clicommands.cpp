/*
 * Runs the velkoran-cli executable named by VELKORAN_CLI as a child process against one demo pair,
 * built in initTestCase and shared by every test, so later tests see what earlier runs booked. cli
 * adds the settings file where needed and points the program's data folder at a temporary one, so
 * journal files can be counted. monthIsReadWhole checks that bad months leave no output, journal
 * or send behind, which transferSaysWhenInvoicesAreLeft relies on.
 */
#include "testsupport/DemoPair.h"

#include "testsupport/TestEngine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;

// What every velkoran-cli command shares: the month it takes and the help it gives; and the exit
// status that tells a scheduled transfer whether invoices were left behind.
class TestCliCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void monthIsReadWhole_data();
    void monthIsReadWhole();
    void everyCommandAnswersHelp_data();
    void everyCommandAnswersHelp();
    void transferSaysWhenInvoicesAreLeft();

private:
    struct Run
    {
        // Stays -1 when the process does not finish in time, since cli then returns a default Run.
        int status = -1;
        QString out;
        QString err;
    };
    Run cli(QStringList arguments) const;
    QStringList journalFiles() const { return QDir(m_data.filePath(u"Velkoran/journal"_s)).entryList(QDir::Files); }

    std::unique_ptr<DemoPair> m_pair;
    QTemporaryDir m_dir;
    QTemporaryDir m_data; // the program's data folder, where the journal goes
    QString m_settings;
};

void TestCliCommands::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    m_pair = std::make_unique<DemoPair>();
    const auto [known, unknown] = m_pair->addKnownAndUnknownCustomer();
    const QDateTime march(QDate(2026, 3, 4), QTime(15, 0));
    // March holds two invoices of the known customer; April holds one of the known and one of the
    // unknown customer, which the transfer test expects to stay unbooked.
    for (const auto& [number, date, customer] : {std::tuple{u"B-31"_s, march, known},
                                                 {u"B-32"_s, march, known},
                                                 {u"B-41"_s, march.addMonths(1), known},
                                                 {u"B-42"_s, march.addMonths(1), unknown}})
        m_pair->addLine(m_pair->addInvoice(number, date, customer, 11.8, 10, 11.8), u"V-CAY"_s, 1, 10, 18);
    m_settings = m_dir.filePath(u"velkoran.INI"_s);
    m_pair->writeSettingsFile(m_settings);
}

TestCliCommands::Run TestCliCommands::cli(QStringList arguments) const
{
    // Every command but journal and demo, and any help request, gets the settings file.
    if (arguments.first() != u"journal"_s && arguments.first() != u"demo"_s && !arguments.contains(u"--help"_s))
        arguments << u"--settings"_s << m_settings;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Sends the program's data folder, and so the journal, into m_data; the session bus is
    // disabled.
    environment.insert(u"XDG_DATA_HOME"_s, m_data.path());
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("VELKORAN_CLI"), arguments);
    // A run taking over 60 seconds gives a default Run with status -1.
    if (!process.waitForFinished(60'000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Only the first two characters were read: "123" and "12abc" meant December, and a run would book it.
void TestCliCommands::monthIsReadWhole_data()
{
    QTest::addColumn<QStringList>("arguments");
    for (const QString& command : {u"list"_s, u"transfer"_s, u"reconcile"_s, u"journal"_s}) {
        // Each bad month runs against each of the four commands; the empty string tests an empty
        // value.
        for (const QString& month : {u"123"_s, u"12abc"_s, u"0"_s, u"13"_s, u"3.5"_s, u"-3"_s, u""_s})
            QTest::addRow("%s %s", qPrintable(command), qPrintable(month)) << QStringList{command, u"--month"_s, month};
    }
    // A year and month only where the command documents it.
    QTest::newRow("list 2026-03") << QStringList{u"list"_s, u"--month"_s, u"2026-03"_s};
    QTest::newRow("transfer 2026-03") << QStringList{u"transfer"_s, u"--month"_s, u"2026-03"_s};
    // Year-month forms must still name a real month with nothing after it.
    QTest::newRow("journal 2026-13") << QStringList{u"journal"_s, u"--month"_s, u"2026-13"_s};
    QTest::newRow("journal 2026-03x") << QStringList{u"journal"_s, u"--month"_s, u"2026-03x"_s};
}

void TestCliCommands::monthIsReadWhole()
{
    QFETCH(QStringList, arguments);
    const Run run = cli(arguments);
    // A bad month must give exit status 1 with a message on stderr, nothing on stdout, no journal
    // file and no send recorded.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(u"Ay geçersiz"_s) || run.err.contains(u"--month"_s), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(journalFiles(), QStringList());
    QCOMPARE(m_pair->sendCount(1), 0);
}

void TestCliCommands::everyCommandAnswersHelp_data()
{
    QTest::addColumn<QString>("command");
    for (const QString& command : {u"demo"_s, u"list"_s, u"print"_s, u"transfer"_s, u"journal"_s, u"reconcile"_s})
        QTest::newRow(qPrintable(command)) << command;
}

void TestCliCommands::everyCommandAnswersHelp()
{
    QFETCH(QString, command);
    // Both the long and the short help option must exit 0 with usage text naming the command.
    for (const QString& option : {u"--help"_s, u"-h"_s}) {
        const Run run = cli({command, option});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.out.startsWith(u"Kullanım: velkoran-cli "_s), qPrintable(run.out));
        QVERIFY2(run.out.contains(command), qPrintable(run.out));
    }
}

// 0 when every listed invoice is booked (or was already), 2 when the run ended with some left.
void TestCliCommands::transferSaysWhenInvoicesAreLeft()
{
    // A dry run of April already reports status 2, because the unknown customer's invoice would be
    // left.
    const Run preview = cli({u"transfer"_s, u"--month"_s, u"4"_s, u"--dry-run"_s});
    QVERIFY2(preview.status == 2, qPrintable(preview.out + preview.err));
    // The real run books the one known invoice and still exits 2.
    const Run april = cli({u"transfer"_s, u"--month"_s, u"4"_s});
    QVERIFY2(april.status == 2, qPrintable(april.out + april.err));
    QVERIFY2(april.out.contains(u"Kayıt: 1"_s), qPrintable(april.out));
    // A leading zero in the month is accepted; both March invoices are booked and nothing is left.
    const Run march = cli({u"transfer"_s, u"--month"_s, u"03"_s});
    QVERIFY2(march.status == 0, qPrintable(march.out + march.err));
    QVERIFY2(march.out.contains(u"Kayıt: 2"_s), qPrintable(march.out));
    // Nothing left in March: nothing to say.
    QCOMPARE(cli({u"transfer"_s, u"--month"_s, u"3"_s}).status, 0);
    // Reruns find March already booked, so the real and dry runs both exit 0.
    QCOMPARE(cli({u"transfer"_s, u"--month"_s, u"3"_s, u"--dry-run"_s}).status, 0);
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
