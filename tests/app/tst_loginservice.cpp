/*
 * Runs the login service against a fresh temporary folder of database files that the selected test
 * engine opens, and checks the order of its steps. Login opens the target (ETA role) connection,
 * then the source (VEGA role) one, reads the price types from the target, and writes the settings
 * file last. Each test ends the login at one of these steps and checks what came before it.
 * Connections opened before a failure stay open, and the settings file exists only when every step
 * has passed. loginError drives most tests and turns a thrown exception into its text.
 */
#include "app/IniFile.h"
#include "app/LoginService.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SchemaScript.h"
#include "db/SqlError.h"
#include "testsupport/InMemoryCredentialStore.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"

#include <QFile>
#include <QTest>

#include <memory>

using app::LoginService;
using app::LoginSettings;
using app::SettingsFile;
using db::SchemaScript;

class TestLoginService : public QObject
{
    Q_OBJECT

private slots:
    // Chooses the engine once for the whole run, from the environment.
    void initTestCase();
    void init();
    void cleanup();

    void loginOpensBothLoadsPriceTypesAndSaves();
    void missingEtaDatabaseFailsFirst();
    void missingVegaDatabaseLeavesTargetOpen();
    void missingPriceTypeTableFailsWithBothOpen();
    void priceTypeColumnOfWrongKindIsNamed();
    void unwritableSettingsFailLast();

private:
    LoginSettings fields() const;
    void prepareEta(const QStringList& statements) const;
    QString loginError(const LoginSettings& typed, const QString& settingsPath = {}, db::RowSet* priceTypes = nullptr);

    std::unique_ptr<testsupport::SqliteFolder> m_folder;
    std::unique_ptr<testsupport::InMemoryCredentialStore> m_store;
    std::unique_ptr<db::Connection> m_target;
    std::unique_ptr<db::Connection> m_source;
    QString m_settingsPath;
};

void TestLoginService::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    qInfo() << "engine:" << testsupport::engineName();
}

void TestLoginService::init()
{
    // Holds one file per database name. "ETA_X_1" is what the firm "X" and period "1" from
    // fields() resolve to, and "VEGADB" is the source file that the successful login reaches.
    m_folder =
        std::make_unique<testsupport::SqliteFolder>(QStringList{QStringLiteral("ETA_X_1"), QStringLiteral("VEGADB")});
    m_store = std::make_unique<testsupport::InMemoryCredentialStore>();
    m_target = std::make_unique<db::Connection>(QStringLiteral("ADOConnection1"), db::Connection::Role::Eta);
    m_source = std::make_unique<db::Connection>(QStringLiteral("ADOConnection2"), db::Connection::Role::Vega);
    m_settingsPath = m_folder->path() + QStringLiteral("/Velkoran.INI");
}

void TestLoginService::cleanup()
{
    // The connections are dropped before the folder, so none is still open on the folder's files
    // when the folder goes.
    m_target.reset();
    m_source.reset();
    m_folder.reset();
}

LoginSettings TestLoginService::fields() const
{
    LoginSettings typed;
    // The server that the folder's settings report for any database, so both logins reach the same
    // folder.
    typed.etaServer = m_folder->settings({}).server;
    typed.etaUser = QStringLiteral("muhasebe");
    typed.etaPassword = QStringLiteral("p1");
    typed.etaFirm = QStringLiteral("X");
    typed.etaPeriod = QStringLiteral("1");
    // vegaDatabase and vegaUser are left unset, and the successful login shows the default
    // database resolves to a file the folder holds.
    typed.vegaServer = typed.etaServer;
    typed.vegaPassword = QStringLiteral("p2");
    return typed;
}

void TestLoginService::prepareEta(const QStringList& statements) const
{
    // Uses a connection of its own, destroyed on return. Tests that skip this call leave the ETA
    // file without the company schema, so it has no STKFIYTIP table.
    db::Connection setup(QStringLiteral("setup"), db::Connection::Role::Eta);
    setup.open(m_folder->settings(QStringLiteral("ETA_X_1")));
    SchemaScript::apply(setup, SchemaScript::Database::EtaCompany);
    for (const QString& statement : statements)
        db::Query(setup, statement).execute();
}

// The text of the error that ends the login, empty when it succeeds.
QString TestLoginService::loginError(const LoginSettings& typed, const QString& settingsPath, db::RowSet* priceTypes)
{
    SettingsFile settings(settingsPath.isEmpty() ? m_settingsPath : settingsPath, *m_store);
    try {
        // The login date is fixed. The price types are handed out only when login returns, so a
        // failed login leaves *priceTypes untouched.
        db::RowSet loaded = LoginService(*m_target, *m_source, settings).login(typed, QDate(2025, 3, 14)).priceTypes;
        if (priceTypes)
            *priceTypes = std::move(loaded);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

void TestLoginService::loginOpensBothLoadsPriceTypesAndSaves()
{
    // Rows are inserted with number 2 before 1, and the second row leaves its discount and
    // start-date columns unset.
    prepareEta({QStringLiteral("INSERT INTO STKFIYTIP (STKFTFIYNO, STKFTFIYADI, STKFTFIYISKYUZ1, STKFTFIYBASTAR) "
                               "VALUES (2, 'Perakende Satış', 2.5, '2025-01-01 00:00:00')"),
                QStringLiteral("INSERT INTO STKFIYTIP (STKFTFIYNO, STKFTFIYADI) VALUES (1, 'Toptan')")});
    db::RowSet priceTypes;
    QCOMPARE(loginError(fields(), {}, &priceTypes), QString());

    QCOMPARE(priceTypes.rowCount(), 2);
    // Row 0 is number 1 ("Toptan") although it was inserted second: the rows come back ordered by
    // STKFTFIYNO.
    QCOMPARE(priceTypes.row(0).text(QStringLiteral("STKFTFIYADI")), QStringLiteral("Toptan"));
    QCOMPARE(priceTypes.row(1).text(QStringLiteral("STKFTFIYADI")), QStringLiteral("Perakende Satış"));
    QCOMPARE(priceTypes.row(1).number(QStringLiteral("STKFTFIYISKYUZ1")), 2.5);
    QCOMPARE(priceTypes.row(1).dateTime(QStringLiteral("STKFTFIYBASTAR")).date(), QDate(2025, 1, 1));
    QVERIFY(m_target->isOpen());
    QVERIFY(m_source->isOpen());
    // The source is the VEGA file, not the ETA one.
    QVERIFY_THROWS_EXCEPTION(db::SqlError, db::Query(*m_source, QStringLiteral("SELECT * FROM STKFIYTIP")).open());
    // Reading the file back with the same credential store yields every typed field, passwords
    // included.
    QCOMPARE(SettingsFile(m_settingsPath, *m_store).read(), fields());

    // Logging in again reopens both connections with the current fields.
    QCOMPARE(loginError(fields()), QString());
    QVERIFY(m_target->isOpen() && m_source->isOpen());
}

void TestLoginService::missingEtaDatabaseFailsFirst()
{
    LoginSettings typed = fields();
    // With firm and period cleared, the database name becomes "ETA__", which the message and the
    // file name both show.
    typed.etaFirm.clear();
    typed.etaPeriod.clear();
    const QString error = loginError(typed);
    const QString sentence =
        QStringLiteral("ETA veritabanına bağlanılamadı (sunucu: %1, veritabanı: ETA__): dosya bulunamadı: ")
            .arg(typed.etaServer);
    QVERIFY2(error.startsWith(sentence) && error.contains(QLatin1String("ETA__.sqlite")), qPrintable(error));
    // The failure comes before anything else: neither connection opens and no settings file is
    // written.
    QVERIFY(!m_target->isOpen());
    QVERIFY(!m_source->isOpen());
    QVERIFY(!QFile::exists(m_settingsPath));
}

void TestLoginService::missingVegaDatabaseLeavesTargetOpen()
{
    prepareEta({});
    LoginSettings typed = fields();
    typed.vegaDatabase = QStringLiteral("YOKDB");
    QStringList progress;
    SettingsFile settings(m_settingsPath, *m_store);
    LoginService service(*m_target, *m_source, settings);
    // Records each progress text that login reports.
    service.setProgress([&progress](const QString& text) { progress.append(text); });
    QString error;
    try {
        service.login(typed);
    } catch (const db::SqlError& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // Two texts, one per connection attempt. They are identical because fields() gives both logins
    // the same server.
    QCOMPARE(progress, QStringList(2, QStringLiteral("Bağlanıyor: %1 …").arg(typed.vegaServer)));
    QVERIFY2(error.startsWith(QStringLiteral("VEGA veritabanına bağlanılamadı (sunucu: %1, veritabanı: YOKDB): dosya "
                                             "bulunamadı: ")
                                  .arg(typed.vegaServer)) &&
                 error.contains(QLatin1String("YOKDB.sqlite")),
             qPrintable(error));
    // The target opened before the source failed, and it stays open.
    QVERIFY(m_target->isOpen());
    QVERIFY(!m_source->isOpen());
    QVERIFY(!QFile::exists(m_settingsPath));

    // A later login with a valid source database recovers.
    QCOMPARE(loginError(fields()), QString());
    QVERIFY(m_source->isOpen());
}

void TestLoginService::missingPriceTypeTableFailsWithBothOpen()
{
    // prepareEta is not called, so the ETA file lacks STKFIYTIP. Both connections open, and
    // reading the price types fails.
    const QString error = loginError(fields());
    QVERIFY2(error.startsWith(QStringLiteral("ETA fiyat tipleri okunamadı")) &&
                 error.contains(QLatin1String("STKFIYTIP")),
             qPrintable(error));
    QVERIFY(m_target->isOpen());
    QVERIFY(m_source->isOpen());
    QVERIFY(!QFile::exists(m_settingsPath));
}

void TestLoginService::priceTypeColumnOfWrongKindIsNamed()
{
    // Replaces the column with a text column holding a non-numeric value, so reading it as a
    // number fails and the error names it.
    prepareEta({QStringLiteral("ALTER TABLE STKFIYTIP DROP COLUMN STKFTFIYKDVNO"),
                QStringLiteral("ALTER TABLE STKFIYTIP ADD COLUMN STKFTFIYKDVNO VARCHAR(10)"),
                QStringLiteral("INSERT INTO STKFIYTIP (STKFTFIYNO, STKFTFIYKDVNO) VALUES (1, 'on sekiz')")});
    QVERIFY(loginError(fields()).contains(QLatin1String("STKFTFIYKDVNO")));
    QVERIFY(m_target->isOpen() && m_source->isOpen());
    QVERIFY(!QFile::exists(m_settingsPath));
}

void TestLoginService::unwritableSettingsFailLast()
{
    prepareEta({});
    const QString blocked = m_folder->path() + QStringLiteral("/blocked");
    QFile file(blocked);
    // A plain file named "blocked" means the settings path below it has a file where its folder
    // should be, so the write fails.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(loginError(fields(), blocked + QStringLiteral("/Velkoran.INI"))
                .startsWith(QStringLiteral("Ayarlar dosyasına yazılamadı: ")));
    // The connections from the earlier steps stay open when the last step fails.
    QVERIFY(m_target->isOpen() && m_source->isOpen());
}

// A main without a GUI application: the service needs no widgets.
QTEST_GUILESS_MAIN(TestLoginService)
#include "tst_loginservice.moc"
