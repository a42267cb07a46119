#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "source/SourceStatements.h"
#include "testsupport/InMemoryCredentialStore.h"
#include "tools/demo/DemoGenerator.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kInvoices = 1200;
constexpr int kMonth = 5;

int single(db::Connection& connection, const QString& sql)
{
    db::Query query(connection, sql);
    return query.open().row(0).integer(u"N"_s);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// velkoran-cli transfer as the operator runs it: by its arguments, its output and its exit code.
class TestTransferCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transfersTheMonthAndWritesNoSettings();
    void badMonthIsAnError();
    void killedRunIsFinishedByTheNextOne();

private:
    QProcess* start(const QStringList& arguments);
    QStringList arguments() const;

    QTemporaryDir m_dir;
    demo::DemoOptions m_options;
    QString m_settings;
    std::unique_ptr<db::Connection> m_eta;
    std::unique_ptr<db::Connection> m_vega;
};

void TestTransferCli::initTestCase()
{
    m_options.invoices = kInvoices;
    demo::DemoGenerator::createSqliteFolder(m_dir.path(), m_options);
    testsupport::InMemoryCredentialStore store;
    m_settings = m_dir.filePath(u"velkoran.INI"_s);
    app::LoginSettings login;
    login.etaServer = u"sqlite:"_s + m_dir.path();
    login.etaFirm = m_options.etaFirm;
    login.etaPeriod = m_options.etaPeriod;
    login.vegaServer = login.etaServer;
    login.vegaDatabase = m_options.vegaDatabase;
    const app::SettingsFile file(m_settings, store);
    file.writeLogin(login, QDate(2026, 4, 1));
    file.writeListing(QString(), u"SMMM Ayşe"_s, u" 1-Ocak"_s);
    db::ConnectionSettings settings;
    settings.server = login.etaServer;
    settings.database = demo::DemoGenerator::etaDatabaseName(m_options);
    m_eta = std::make_unique<db::Connection>(u"eta"_s, db::Connection::Role::Eta);
    m_eta->open(settings);
    settings.database = m_options.vegaDatabase;
    m_vega = std::make_unique<db::Connection>(u"vega"_s, db::Connection::Role::Vega);
    m_vega->open(settings);
}

QStringList TestTransferCli::arguments() const
{
    return {u"transfer"_s, u"--settings"_s, m_settings, u"--count"_s, u"100000"_s, u"--series"_s, QString()};
}

QProcess* TestTransferCli::start(const QStringList& arguments)
{
    auto* process = new QProcess(this);
    process->start(qEnvironmentVariable("VELKORAN_CLI"), arguments);
    process->waitForStarted();
    return process;
}

void TestTransferCli::transfersTheMonthAndWritesNoSettings()
{
    const QByteArray before = readFile(m_settings);
    QProcess* process = start(arguments() + QStringList{u"--month"_s, u"3"_s});
    QVERIFY(process->waitForFinished(120000));
    const QStringList out = QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(!out.isEmpty());
    QVERIFY2(out.last().startsWith(u"Toplam:"_s), qPrintable(out.last()));
    QCOMPARE(readFile(m_settings), before);
    QCOMPARE(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS WHERE FATFISHAZKOD='SMMM Ayşe'"_s),
             out.last().section(u"Kayıt: "_s, 1).toInt());
}

void TestTransferCli::badMonthIsAnError()
{
    QProcess* process = start(arguments() + QStringList{u"--month"_s, u"13"_s});
    QVERIFY(process->waitForFinished(60000));
    QCOMPARE(process->exitCode(), 1);
    QVERIFY(!QString::fromUtf8(process->readAllStandardError()).isEmpty());
    QCOMPARE(process->readAllStandardOutput(), QByteArray());
}

// Killed in the middle of a long run, then run again: every invoice booked once, none flagged
// without its booking.
void TestTransferCli::killedRunIsFinishedByTheNextOne()
{
    const QString month = QString::number(kMonth);
    const int before = single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s);
    QProcess* process = start(arguments() + QStringList{u"--month"_s, month});
    QTRY_VERIFY_WITH_TIMEOUT(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s) >= before + 5, 60000);
    QCOMPARE(process->state(), QProcess::Running);
    process->kill();
    QVERIFY(process->waitForFinished(10000));
    const int afterKill = single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s);

    QProcess* again = start(arguments() + QStringList{u"--month"_s, month});
    QVERIFY(again->waitForFinished(120000));
    QCOMPARE(again->exitCode(), 0);
    QVERIFY(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s) > afterKill);

    QCOMPARE(single(*m_eta, u"SELECT COUNT(*) AS N FROM (SELECT FATFISEVRAKNO1 FROM FATFIS "
                            u"GROUP BY FATFISEVRAKNO1,FATFISCARKOD,FATFISTAR HAVING COUNT(*)>1) D"_s),
             0);
    const QString headers =
        source::sql::vegaPeriodTable(m_options.firmPrefix, m_options.periodPrefix, u"TBLSATFATBASLIK"_s);
    db::Query flagged(*m_vega, u"SELECT BELGENO FROM "_s + headers + u" WHERE ENTEGRE=1"_s);
    const db::RowSet rows = flagged.open();
    db::Query booked(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS WHERE FATFISEVRAKNO1=:pNo"_s);
    for (int i = 0; i < rows.rowCount(); ++i) {
        booked.bindText(u"pNo"_s, rows.row(i).text(u"BELGENO"_s));
        QVERIFY2(booked.open().row(0).integer(u"N"_s) == 1, qPrintable(rows.row(i).text(u"BELGENO"_s)));
    }
    // Nothing left but what the run logs as not booked.
    QProcess* third = start(arguments() + QStringList{u"--month"_s, month});
    QVERIFY(third->waitForFinished(120000));
    const QString last = QString::fromUtf8(third->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).last();
    QVERIFY2(last.endsWith(u" Kayıt: 0"_s), qPrintable(last));
}

QTEST_GUILESS_MAIN(TestTransferCli)
#include "tst_transfercli.moc"
