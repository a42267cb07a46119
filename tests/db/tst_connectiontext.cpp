/*
 * Tests the ODBC connection text built for SQL Server, and the engine and SQLite file paths chosen
 * from connection settings, without opening any connection.
 */
#include "db/Connection.h"

#include <QTest>

class TestConnectionText : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreBraced();
    void engineFromServerText();
    void encryptionIsAskedFor();
};

void TestConnectionText::valuesAreBraced()
{
    db::ConnectionSettings s;
    s.server = QStringLiteral("SERVER\\ETA");
    s.database = QStringLiteral("ETA_ABC_2024");
    s.user = QStringLiteral("sa");
    s.password = QStringLiteral("a;b=c}d");
    s.odbcDriver = QStringLiteral("FreeTDS");
    // Each value is wrapped in braces, and a closing brace inside a value is doubled, so "a;b=c}d"
    // becomes "{a;b=c}}d}". FreeTDS also gets TDS_Version and ClientCharset.
    QCOMPARE(db::Connection::sqlServerConnectionText(s),
             QStringLiteral("DRIVER={FreeTDS};SERVER={SERVER\\ETA};DATABASE={ETA_ABC_2024};UID={sa};"
                            "PWD={a;b=c}}d};TDS_Version=auto;ClientCharset=UTF-8;Encryption=require;"));
    s.odbcDriver = QStringLiteral("ODBC Driver 18 for SQL Server");
    // The ODBC Driver 18 text leaves out ClientCharset.
    QVERIFY(!db::Connection::sqlServerConnectionText(s).contains(QLatin1String("ClientCharset")));
}

void TestConnectionText::engineFromServerText()
{
    db::ConnectionSettings s;
    s.server = QStringLiteral("sqlite:demo");
    s.database = QStringLiteral("VEGADB");
    // A server text starting with "sqlite:" selects SQLite, and the rest names the folder that
    // holds the database's and the master database's .sqlite files.
    QCOMPARE(s.engine(), db::Engine::Sqlite);
    QVERIFY(s.sqliteDatabaseFile().endsWith(QLatin1String("/demo/VEGADB.sqlite")));
    QVERIFY(s.sqliteMasterFile().endsWith(QLatin1String("/demo/ETA_MASTERV8.sqlite")));
    s.server = QStringLiteral("SERVER\\SQLEXPRESS");
    QCOMPARE(s.engine(), db::Engine::SqlServer);
}

void TestConnectionText::encryptionIsAskedFor()
{
    db::ConnectionSettings s;
    s.server = QStringLiteral("SERVER\\ETA");
    s.odbcDriver = QStringLiteral("FreeTDS");
    // Settings that are left untouched ask for encryption: FreeTDS spells it Encryption=require or
    // Encryption=off.
    QVERIFY(db::Connection::sqlServerConnectionText(s).endsWith(QStringLiteral(";Encryption=require;")));
    s.encrypted = false;
    QVERIFY(db::Connection::sqlServerConnectionText(s).endsWith(QStringLiteral(";Encryption=off;")));
    s.odbcDriver = QStringLiteral("ODBC Driver 18 for SQL Server");
    // ODBC Driver 18 spells the same choice Encrypt=no or Encrypt=yes.
    QVERIFY(db::Connection::sqlServerConnectionText(s).endsWith(QStringLiteral(";Encrypt=no;")));
    s.encrypted = true;
    QVERIFY(db::Connection::sqlServerConnectionText(s).endsWith(QStringLiteral(";Encrypt=yes;")));
}

QTEST_GUILESS_MAIN(TestConnectionText)
#include "tst_connectiontext.moc"
