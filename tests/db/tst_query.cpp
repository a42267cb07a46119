#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/Transaction.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"

#include <QTest>

#include <memory>

using namespace db;

class TestQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void valuesKeepTheirTypesAndPrecision();
    void emptyTextIsNotNull();
    void rowCountsAreCounted();
    void masterDatabaseIsReachedByThreePartNames();
    void unboundParameterRunsNothing();
    void serverTextIsCarried();
    void missingDatabaseFails();
    void transactionRollsBackUnlessCommitted();
    void preparedQuerySurvivesReopen();
    void columnsMatchWithoutCase();
    void placeholdersSkipQuotesAndBrackets();

private:
    std::unique_ptr<testsupport::SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
};

void TestQuery::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    qInfo() << "engine:" << testsupport::engineName();
}

void TestQuery::init()
{
    m_folder = std::make_unique<testsupport::SqliteFolder>(QStringList{QStringLiteral("ETA_T_1")});
    m_connection = std::make_unique<Connection>(QStringLiteral("test"));
    m_connection->open(m_folder->settings(QStringLiteral("ETA_T_1")));
    Query(*m_connection, QStringLiteral("CREATE TABLE T (I INT, D FLOAT, S VARCHAR(40), W DATETIME)")).execute();
}

void TestQuery::cleanup()
{
    m_connection.reset();
    m_folder.reset();
}

void TestQuery::valuesKeepTheirTypesAndPrecision()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I,D,S,W) VALUES (:pI,:pD,:pS,:pW)"));
    const QDateTime when(QDate(2026, 3, 14), QTime(15, 9, 26));
    insert.bindInt(QStringLiteral("pI"), -2147483647)
        .bindFloat(QStringLiteral("pD"), 10.0f / 3.0f)
        .bindText(QStringLiteral("pS"), QStringLiteral("ŞĞÜİÖÇ ığüşöç"))
        .bindDateTime(QStringLiteral("pW"), when);
    QCOMPARE(insert.execute(), 1);
    insert.bindDouble(QStringLiteral("pD"), 1234567.891).bindInt(QStringLiteral("pI"), 7);
    QCOMPARE(insert.execute(), 1);

    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT I,D,S,W FROM T ORDER BY I")).open();
    QCOMPARE(rows.rowCount(), 2);
    const Row first = rows.row(0);
    QCOMPARE(first.integer(QStringLiteral("I")), -2147483647);
    QCOMPARE(first.number(QStringLiteral("D")), 3.3333332538604736);
    QCOMPARE(first.text(QStringLiteral("S")), QStringLiteral("ŞĞÜİÖÇ ığüşöç"));
    QCOMPARE(first.dateTime(QStringLiteral("W")), when);
    QCOMPARE(rows.row(1).number(QStringLiteral("D")), 1234567.891);

    QCOMPARE(rows.columns().at(0).kind, ColumnKind::Integer);
    QCOMPARE(rows.columns().at(1).kind, ColumnKind::Float);
    QCOMPARE(rows.columns().at(2).kind, ColumnKind::Text);
    QCOMPARE(rows.columns().at(3).kind, ColumnKind::DateTime);
}

void TestQuery::emptyTextIsNotNull()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I,S,W) VALUES (1,:pS,'1900-01-01')"));
    insert.bindText(QStringLiteral("pS"), QString());
    insert.execute();
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE S = '' AND W IS NOT NULL")).open();
    QCOMPARE(rows.row(0).integer(QStringLiteral("N")), 1);
    const RowSet dates = Query(*m_connection, QStringLiteral("SELECT W FROM T")).open();
    QCOMPARE(dates.row(0).dateTime(QStringLiteral("W")), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

void TestQuery::rowCountsAreCounted()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (:p)"));
    for (int i = 0; i < 3; ++i)
        insert.bindInt(QStringLiteral("p"), i).execute();
    QCOMPARE(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().rowCount(), 3);
    QCOMPARE(Query(*m_connection, QStringLiteral("UPDATE T SET S='x' WHERE I > 0")).execute(), 2);
    QCOMPARE(Query(*m_connection, QStringLiteral("UPDATE T SET S='x' WHERE I > 9")).execute(), 0);
    QVERIFY(Query(*m_connection, QStringLiteral("SELECT TOP 1 * FROM T WHERE I > 9")).open().isEmpty());
}

void TestQuery::masterDatabaseIsReachedByThreePartNames()
{
    Query(*m_connection, QStringLiteral("CREATE TABLE ETA_MASTERV8.dbo.M (A VARCHAR(10))")).execute();
    Query(*m_connection, QStringLiteral("INSERT INTO ETA_MASTERV8.[dbo].M (A) VALUES ('299')")).execute();
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT * FROM [ETA_MASTERV8].[dbo].[M]")).open();
    QCOMPARE(rows.row(0).text(QStringLiteral("A")), QStringLiteral("299"));
}

void TestQuery::unboundParameterRunsNothing()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I,S) VALUES (:pI,:pS)"));
    insert.bindInt(QStringLiteral("pI"), 1);
    try {
        insert.execute();
        QFAIL("no error");
    } catch (const SqlError& e) {
        QVERIFY2(e.message().contains(QLatin1String("pS")), qPrintable(e.message()));
    }
    QVERIFY(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().isEmpty());
}

void TestQuery::serverTextIsCarried()
{
    const QString sql = QStringLiteral("SELECT * FROM NOSUCHTABLE");
    try {
        Query(*m_connection, sql).open();
        QFAIL("no error");
    } catch (const SqlError& e) {
        QVERIFY2(e.message().contains(QLatin1String("NOSUCHTABLE"), Qt::CaseInsensitive), qPrintable(e.message()));
        QCOMPARE(e.statement(), sql);
    }
}

void TestQuery::missingDatabaseFails()
{
    Connection other(QStringLiteral("other"));
    QVERIFY_THROWS_EXCEPTION(SqlError, other.open(m_folder->settings(QStringLiteral("ETA_NOPE_1"))));
    QVERIFY(!other.isOpen());
    // A database name is a file name inside the folder, never a path, even one that exists.
    QVERIFY_THROWS_EXCEPTION(SqlError, other.open(m_folder->settings(QStringLiteral("./ETA_T_1"))));
}

void TestQuery::transactionRollsBackUnlessCommitted()
{
    {
        Transaction transaction(*m_connection);
        Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (1)")).execute();
    }
    QVERIFY(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().isEmpty());
    {
        Transaction transaction(*m_connection);
        Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (2)")).execute();
        transaction.commit();
    }
    QCOMPARE(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().rowCount(), 1);
}

void TestQuery::preparedQuerySurvivesReopen()
{
    Query select(*m_connection, QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    QCOMPARE(select.open().row(0).integer(QStringLiteral("N")), 0);
    m_connection->open(m_folder->settings(QStringLiteral("ETA_T_1")));
    Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (5)")).execute();
    QCOMPARE(select.open().row(0).integer(QStringLiteral("N")), 1);
}

void TestQuery::columnsMatchWithoutCase()
{
    Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (4)")).execute();
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT I AS Carp FROM T")).open();
    QCOMPARE(rows.row(0).integer(QStringLiteral("CARP")), 4);
    QVERIFY_THROWS_EXCEPTION(SqlError, rows.row(0).text(QStringLiteral("NOPE")));
}

void TestQuery::placeholdersSkipQuotesAndBrackets()
{
    QCOMPARE(Query::placeholders(QStringLiteral("SELECT '10:30', [a:b] FROM T WHERE X=:pA AND Y=:pB_2 OR Z=:pA")),
             (QStringList{QStringLiteral("pA"), QStringLiteral("pB_2")}));
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
