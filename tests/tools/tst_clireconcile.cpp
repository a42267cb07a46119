/*
 * Runs the built command-line program, whose path comes from the VELKORAN_CLI environment
 * variable, for the reconcile and journal subcommands. It checks their exit codes and last printed
 * lines. initTestCase builds one pair with three invoices, transfers them, clears one invoice's
 * flag and writes a settings file with a plain password. Every row then checks that the settings
 * bytes are unchanged.
 */
#include "testsupport/DemoPair.h"
#include "testsupport/FileBytes.h"

#include "app/IniFile.h"
#include "testsupport/TestEngine.h"
#include "transfer/TransferEngine.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;

// velkoran-cli reconcile and journal as the operator runs them: by their exit codes and their output.
class TestCliReconcile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodesAndOutput_data();
    void exitCodesAndOutput();

private:
    QByteArray settingsBytes() const { return testsupport::fileBytes(m_settings); }

    std::unique_ptr<DemoPair> m_pair;
    QTemporaryDir m_dir;
    QString m_settings;
};

void TestCliReconcile::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    m_pair = std::make_unique<DemoPair>();
    const auto [known, unknown] = m_pair->addKnownAndUnknownCustomer();
    const QDateTime march(QDate(2026, 3, 4), QTime(15, 0));
    m_pair->addInvoice(u"R-1"_s, march, known, 10, 10, 10);
    // R-1 and R-2 fall in month 3 and R-3 one month later; only R-2's id is kept, so its flag can
    // be cleared after the transfer.
    const int lost = m_pair->addInvoice(u"R-2"_s, march, known, 20, 20, 20);
    m_pair->addInvoice(u"R-3"_s, march.addMonths(1), known, 30, 30, 30);
    testsupport::RecordingObserver observer;
    // The transfer runs before the flag is cleared, so both month-3 invoices are booked while only
    // R-1 stays flagged.
    transfer::TransferEngine(m_pair->eta(), m_pair->vega())
        .run(m_pair->listing(), 0, m_pair->transferSettings(), observer);
    // April's invoice is left alone; R-2's flag is lost in VEGA.
    m_pair->setSendCount(lost, 0);
    m_settings = m_dir.filePath(u"velkoran.INI"_s);
    m_pair->writeSettingsFile(m_settings);
    app::IniFile(m_settings).write(u"ETA"_s, u"Parola"_s, u"eski parola"_s); // a plain password of an older version
}

void TestCliReconcile::exitCodesAndOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("lastLine");

    // Month 3 has two invoices, both booked but only one still flagged, so the output reports one
    // difference and the expected exit status is 3.
    QTest::newRow("differences") << QStringList{"reconcile", "--month", "3"} << 3
                                 << u"Ay 3: VEGA'da 2 fatura, 1 tanesi aktarıldı işaretli, 2 tanesi ETA'da kayıtlı. "
                                    u"1 fark bulundu."_s;
    QTest::newRow("no invoices") << QStringList{"reconcile", "--month", "5"} << 0
                                 << u"Ay 5: VEGA'da 0 fatura, 0 tanesi aktarıldı işaretli, 0 tanesi ETA'da kayıtlı. "
                                    u"Fark yok."_s;
    // On errors the last line is the pointer to --help, printed after the error itself.
    QTest::newRow("bad month") << QStringList{"reconcile", "--month", "13"} << 1
                               << u"Yardım için: velkoran-cli --help"_s;
    QTest::newRow("reconcile help") << QStringList{"reconcile", "--help"} << 0
                                    << u"  -h, --help        Bu yardımı gösterir."_s;
    // A null lastLine skips the last-line check, so only some output is required.
    QTest::newRow("journal help") << QStringList{"journal", "-h"} << 0 << QString();
    QTest::newRow("journal unknown option")
        << QStringList{"journal", "--ay", "3"} << 1 << u"Yardım için: velkoran-cli --help"_s;
}

void TestCliReconcile::exitCodesAndOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, lastLine);

    const QByteArray before = settingsBytes();
    // Only reconcile without --help gets --settings; the help and journal rows run without it.
    if (arguments.first() == u"reconcile"_s && !arguments.contains(u"--help"_s))
        arguments << u"--settings"_s << m_settings;
    QProcess cli;
    cli.start(qEnvironmentVariable("VELKORAN_CLI"), arguments);
    QVERIFY(cli.waitForFinished(60'000));
    // Standard error is appended after standard output, so a line on standard error is the one
    // compared as the last.
    const QString out = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
    QVERIFY2(cli.exitCode() == status, qPrintable(out));
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), "nothing printed");
    if (!lastLine.isNull())
        QCOMPARE(lines.last(), lastLine);
    // Reading the settings leaves the file as it was, an old plain password included.
    QCOMPARE(settingsBytes(), before);
}

QTEST_GUILESS_MAIN(TestCliReconcile)
#include "tst_clireconcile.moc"
