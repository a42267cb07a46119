#include "db/Connection.h"
#include "db/Query.h"
#include "db/SchemaScript.h"
#include "db/SqlError.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"

#include <QTest>

using namespace db;

class TestSchemaScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void splitsOnClosingSemicolons();
    void bothDialectsHoldTheSameStatements();
    void createsEveryTable();
};

void TestSchemaScript::splitsOnClosingSemicolons()
{
    const QString script = QStringLiteral("-- comment;\nCREATE TABLE A (\n  X INT\n);\n\nCREATE INDEX I ON A (X);\n");
    QCOMPARE(SchemaScript::split(script), (QStringList{QStringLiteral("CREATE TABLE A (\n  X INT\n);"),
                                                       QStringLiteral("CREATE INDEX I ON A (X);")}));
}

void TestSchemaScript::bothDialectsHoldTheSameStatements()
{
    for (auto database :
         {SchemaScript::Database::EtaCompany, SchemaScript::Database::EtaMaster, SchemaScript::Database::Vega}) {
        const QStringList sqlite =
            SchemaScript::statements(database, true, QStringLiteral("F0101"), QStringLiteral("D01"));
        const QStringList tsql =
            SchemaScript::statements(database, false, QStringLiteral("F0101"), QStringLiteral("D01"));
        QVERIFY(!sqlite.isEmpty());
        QCOMPARE(sqlite.size(), tsql.size());
        QVERIFY(!sqlite.join(QString()).contains(QLatin1String("$(")));
    }
}

void TestSchemaScript::createsEveryTable()
{
    testsupport::SqliteFolder folder({QStringLiteral("ETA_A_1"), QStringLiteral("VEGADB")});
    Connection eta(QStringLiteral("eta"), Connection::Role::Eta);
    eta.open(folder.settings(QStringLiteral("ETA_A_1")));
    SchemaScript::apply(eta, SchemaScript::Database::EtaCompany);
    {
        // The master script runs inside ETA's master database itself, as sqlcmd would run it there.
        Connection master(QStringLiteral("master"), Connection::Role::Eta);
        master.open(folder.settings(QLatin1String(kMasterDatabase)));
        SchemaScript::apply(master, SchemaScript::Database::EtaMaster);
    }
    Connection vega(QStringLiteral("vega"), Connection::Role::Vega);
    vega.open(folder.settings(QStringLiteral("VEGADB")));
    SchemaScript::apply(vega, SchemaScript::Database::Vega, QStringLiteral("F0101"), QStringLiteral("D0009"));

    const QStringList etaTables{"FATFIS",    "FATHAR",    "STKFIS",    "STKHAR",
                                "CARFIS",    "CARHAR",    "CARKART",   "ADRESLER",
                                "KIMLIKLER", "HARREFNO",  "STKKART",   "HIZMET",
                                "STKFIYAT",  "STKFIYTIP", "STKBARKOD", "ETA_MASTERV8.dbo.VERGITAN"};
    for (const QString& table : etaTables)
        QVERIFY2(Query(eta, QStringLiteral("SELECT * FROM ") + table).open().isEmpty(), qPrintable(table));
    const QStringList vegaTables{"F0101TBLCARI",    "F0101TBLKREMUSCUZDAN",      "F0101TBLBIRIMLEREX",
                                 "F0101TBLSTOKLAR", "F0101D0009TBLSATFATBASLIK", "F0101D0009TBLSATFATHAREKET"};
    for (const QString& table : vegaTables)
        QVERIFY2(Query(vega, QStringLiteral("SELECT * FROM ") + table).open().isEmpty(), qPrintable(table));
    // A second run fails on the existing tables with the server's own words.
    QVERIFY_THROWS_EXCEPTION(SqlError, SchemaScript::apply(eta, SchemaScript::Database::EtaCompany));
}

QTEST_GUILESS_MAIN(TestSchemaScript)
#include "tst_schemascript.moc"
