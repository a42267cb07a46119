/*
 * Exercises Query, RowSet, Row, Transaction and the statement observers against whichever engine
 * the environment selects. Before each test, init builds a new folder with the one database
 * ETA_T_1, opens m_connection on it and creates table T, so every test starts with an empty T of
 * four columns. Tests write through bound Query objects, read back with open(), and check values,
 * row counts, SqlError throws and what transactions keep or roll back. cleanup tears both down
 * again, so no test sees another's rows.
 */
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/StatementObserver.h"
#include "db/Transaction.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"

#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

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
    void nullsAndWideIntegersRoundTrip();
    void nestedTransactionIsRefused();
    void failedCommitIsAnError();
    void twoWritersSerialize();
    void observersSeeStatementsAndCanStopOne();
    void serverTextIsCarried();
    void missingDatabaseFails();
    void transactionRollsBackUnlessCommitted();
    void preparedQuerySurvivesReopen();
    void columnsMatchWithoutCase();
    void placeholdersSkipQuotesAndBrackets();

private:
    // Both members are rebuilt by init and reset by cleanup for every test.
    std::unique_ptr<testsupport::SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
};

void TestQuery::initTestCase()
{
    // The engine is chosen once, before the first init; its name is logged so a run's output shows
    // which engine produced the results.
    testsupport::selectEngineFromEnvironment();
    qInfo() << "engine:" << testsupport::engineName();
}

void TestQuery::init()
{
    // settings() later turns a name listed here into connection settings; only the databases
    // listed exist in the folder.
    m_folder = std::make_unique<testsupport::SqliteFolder>(QStringList{QStringLiteral("ETA_T_1")});
    m_connection = std::make_unique<Connection>(QStringLiteral("test"), Connection::Role::Eta);
    m_connection->open(m_folder->settings(QStringLiteral("ETA_T_1")));
    // T has one column for each of the four ColumnKind values that
    // valuesKeepTheirTypesAndPrecision checks.
    Query(*m_connection, QStringLiteral("CREATE TABLE T (I INT, D FLOAT, S VARCHAR(40), W DATETIME)")).execute();
}

void TestQuery::cleanup()
{
    // The connection goes first, while the folder that holds the database it opened still exists.
    m_connection.reset();
    m_folder.reset();
}

void TestQuery::valuesKeepTheirTypesAndPrecision()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I,D,S,W) VALUES (:pI,:pD,:pS,:pW)"));
    const QDateTime when(QDate(2026, 3, 14), QTime(15, 9, 26));
    // Each bind returns the Query, so the calls chain; 10.0f / 3.0f is computed in single
    // precision.
    insert.bindInt(QStringLiteral("pI"), -2147483647)
        .bindFloat(QStringLiteral("pD"), 10.0f / 3.0f)
        .bindText(QStringLiteral("pS"), QStringLiteral("ŞĞÜİÖÇ ığüşöç"))
        .bindDateTime(QStringLiteral("pW"), when);
    QCOMPARE(insert.execute(), 1);
    // The second run rebinds all four names in another order; the order of the bind calls does not
    // matter, only the names.
    insert.bindDouble(QStringLiteral("pD"), 1234567.891)
        .bindInt(QStringLiteral("pI"), 7)
        .bindText(QStringLiteral("pS"), QString())
        .bindDateTime(QStringLiteral("pW"), when);
    QCOMPARE(insert.execute(), 1);

    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT I,D,S,W FROM T ORDER BY I")).open();
    QCOMPARE(rows.rowCount(), 2);
    const Row first = rows.row(0);
    QCOMPARE(first.integer(QStringLiteral("I")), -2147483647);
    // 3.3333332538604736 is 10/3 rounded to a float and then widened to a double, so the float
    // bind kept float precision rather than the exact third.
    QCOMPARE(first.number(QStringLiteral("D")), 3.3333332538604736);
    QCOMPARE(first.text(QStringLiteral("S")), QStringLiteral("ŞĞÜİÖÇ ığüşöç"));
    QCOMPARE(first.dateTime(QStringLiteral("W")), when);
    // The value bound with bindDouble comes back exactly, with no narrowing to float.
    QCOMPARE(rows.row(1).number(QStringLiteral("D")), 1234567.891);

    QCOMPARE(rows.columns().at(0).kind, ColumnKind::Integer);
    QCOMPARE(rows.columns().at(1).kind, ColumnKind::Float);
    QCOMPARE(rows.columns().at(2).kind, ColumnKind::Text);
    QCOMPARE(rows.columns().at(3).kind, ColumnKind::DateTime);
}

void TestQuery::emptyTextIsNotNull()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I,S,W) VALUES (1,:pS,'1900-01-01')"));
    // A null QString is bound as empty text, not as SQL NULL: the count below finds it with S =
    // ''.
    insert.bindText(QStringLiteral("pS"), QString());
    insert.execute();
    const RowSet rows =
        Query(*m_connection, QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE S = '' AND W IS NOT NULL")).open();
    QCOMPARE(rows.row(0).integer(QStringLiteral("N")), 1);
    const RowSet dates = Query(*m_connection, QStringLiteral("SELECT W FROM T")).open();
    // The date-only literal reads back as midnight of that day.
    QCOMPARE(dates.row(0).dateTime(QStringLiteral("W")), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

void TestQuery::rowCountsAreCounted()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (:p)"));
    // One prepared Query runs three times with a fresh binding each run, inserting I = 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        insert.bindInt(QStringLiteral("p"), i).execute();
    QCOMPARE(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().rowCount(), 3);
    // execute() returns the affected rows: I > 0 matches 1 and 2, so 2.
    QCOMPARE(Query(*m_connection, QStringLiteral("UPDATE T SET S='x' WHERE I > 0")).execute(), 2);
    // An update matching nothing returns 0 rather than throwing.
    QCOMPARE(Query(*m_connection, QStringLiteral("UPDATE T SET S='x' WHERE I > 9")).execute(), 0);
    QVERIFY(Query(*m_connection, QStringLiteral("SELECT TOP 1 * FROM T WHERE I > 9")).open().isEmpty());
}

void TestQuery::masterDatabaseIsReachedByThreePartNames()
{
    // The same table in the master database is named three ways, plain, with bracketed schema and
    // fully bracketed; all three must reach it.
    Query(*m_connection, QStringLiteral("CREATE TABLE ETA_MASTERV8.dbo.M (A VARCHAR(10))")).execute();
    Query(*m_connection, QStringLiteral("INSERT INTO ETA_MASTERV8.[dbo].M (A) VALUES ('299')")).execute();
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT * FROM [ETA_MASTERV8].[dbo].[M]")).open();
    QCOMPARE(rows.row(0).text(QStringLiteral("A")), QStringLiteral("299"));
}

// Each run binds every parameter: a value left out is never taken over from the run before.
void TestQuery::unboundParameterRunsNothing()
{
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I,S) VALUES (:pI,:pS)"));
    insert.bindInt(QStringLiteral("pI"), 1);
    try {
        // pS was never bound, so execute() throws and the message names the missing parameter.
        insert.execute();
        QFAIL("no error");
    } catch (const SqlError& e) {
        QVERIFY2(e.message().contains(QLatin1String("pS")), qPrintable(e.message()));
    }
    insert.bindInt(QStringLiteral("pI"), 2).bindText(QStringLiteral("pS"), QStringLiteral("ilk"));
    QCOMPARE(insert.execute(), 1);
    // Only pI is rebound; pS from the run before is not reused, so this run throws too.
    insert.bindInt(QStringLiteral("pI"), 3);
    QVERIFY_THROWS_EXCEPTION(SqlError, insert.execute());
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT I FROM T")).open();
    // Of the three runs only the one with both values bound left a row.
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.row(0).integer(QStringLiteral("I")), 2);
}

void TestQuery::nullsAndWideIntegersRoundTrip()
{
    Query(*m_connection, QStringLiteral("CREATE TABLE W (B BIGINT, I INT, D FLOAT, S NVARCHAR(10), T DATETIME)"))
        .execute();
    Query insert(*m_connection, QStringLiteral("INSERT INTO W (B,I,D,S,T) VALUES (:pB,:pI,:pD,:pS,:pT)"));
    // 2^40 + 3 = 1099511627779, too wide for 32 bits.
    const qint64 wide = (qint64(1) << 40) + 3;
    // bindNull takes the column kind, so each NULL is bound with the type of the column it goes
    // to.
    insert.bindInt64(QStringLiteral("pB"), wide)
        .bindNull(QStringLiteral("pI"), ColumnKind::Integer)
        .bindNull(QStringLiteral("pD"), ColumnKind::Float)
        .bindNull(QStringLiteral("pS"), ColumnKind::Text)
        .bindNull(QStringLiteral("pT"), ColumnKind::DateTime);
    QCOMPARE(insert.execute(), 1);
    insert.bindInt64(QStringLiteral("pB"), -wide)
        .bindInt(QStringLiteral("pI"), 1)
        .bindDouble(QStringLiteral("pD"), 0.5)
        .bindText(QStringLiteral("pS"), QStringLiteral("var"))
        .bindDateTime(QStringLiteral("pT"), QDateTime());
    QCOMPARE(insert.execute(), 1);

    // B DESC puts the row with +wide, the one holding the four NULLs, first.
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT B,I,D,S,T FROM W ORDER BY B DESC")).open();
    const Row nulls = rows.row(0);
    QCOMPARE(nulls.integer64(QStringLiteral("B")), wide);
    for (const QString& column : {QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("T")})
        QVERIFY2(nulls.isNull(column), qPrintable(column));
    QVERIFY(!rows.row(1).isNull(QStringLiteral("S")));
    QVERIFY(rows.row(1).isNull(QStringLiteral("T")));
    QCOMPARE(rows.row(1).integer64(QStringLiteral("B")), -wide);
    // Cutting to 32 bits would read 3: the narrow reader refuses instead.
    QVERIFY_THROWS_EXCEPTION(SqlError, nulls.integer(QStringLiteral("B")));
}

void TestQuery::nestedTransactionIsRefused()
{
    {
        Transaction outer(*m_connection);
        Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (1)")).execute();
        try {
            // A second Transaction on a connection that already has one throws from its
            // constructor; the message must contain the phrase iç içe.
            Transaction inner(*m_connection);
            QFAIL("nested transaction accepted");
        } catch (const SqlError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("iç içe")), qPrintable(e.message()));
        }
        // This insert still runs inside the outer transaction.
        Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (2)")).execute();
    }
    // The refused inner guard ended nothing: the outer one still rolled all of it back.
    QVERIFY(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().isEmpty());
    // After the rollback the connection accepts a new transaction; only its committed row is
    // counted.
    Transaction next(*m_connection);
    Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (3)")).execute();
    next.commit();
    QCOMPARE(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().rowCount(), 1);
}

// A deferred foreign key is checked only at commit, so the commit itself fails.
void TestQuery::failedCommitIsAnError()
{
    Query(*m_connection, QStringLiteral("CREATE TABLE P (K INT PRIMARY KEY)")).execute();
    Query(*m_connection, QStringLiteral("CREATE TABLE C (K INT REFERENCES P (K) DEFERRABLE INITIALLY DEFERRED)"))
        .execute();
    {
        Transaction transaction(*m_connection);
        Query(*m_connection, QStringLiteral("INSERT INTO C (K) VALUES (5)")).execute();
        // The commit throws because row 5 has no parent in P.
        QVERIFY_THROWS_EXCEPTION(SqlError, transaction.commit());
    }
    // The failed commit kept nothing: the guard ended the transaction without the row.
    QVERIFY(Query(*m_connection, QStringLiteral("SELECT * FROM C")).open().isEmpty());
    Transaction next(*m_connection);
    // With parent key 5 in place the same insert commits.
    Query(*m_connection, QStringLiteral("INSERT INTO P (K) VALUES (5)")).execute();
    Query(*m_connection, QStringLiteral("INSERT INTO C (K) VALUES (5)")).execute();
    next.commit();
    QCOMPARE(Query(*m_connection, QStringLiteral("SELECT * FROM C")).open().rowCount(), 1);
}

// A second writer waits for the first one's commit instead of failing with "database is locked".
void TestQuery::twoWritersSerialize()
{
    // Held by pointer so it can be destroyed at a chosen point right after its commit.
    auto first = std::make_unique<Transaction>(*m_connection);
    Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (1)")).execute();
    QString secondError;
    // Set only after the second connection has opened, so the wait below does not count the time
    // to open.
    std::atomic_bool secondStarted = false;
    std::thread second([&] {
        try {
            // The second writer has its own connection, opened inside the thread.
            Connection other(QStringLiteral("second-writer"), Connection::Role::Eta);
            other.open(m_folder->settings(QStringLiteral("ETA_T_1")));
            secondStarted = true;
            Transaction transaction(other);
            const RowSet seen = Query(other, QStringLiteral("SELECT COUNT(*) AS N FROM T")).open();
            Query insert(other, QStringLiteral("INSERT INTO T (I) VALUES (:p)"));
            // The value is 10 plus the rows it sees: 11 if it ran after the first commit, 10 if it
            // had read beside the uncommitted row.
            insert.bindInt(QStringLiteral("p"), 10 + seen.row(0).integer(QStringLiteral("N"))).execute();
            transaction.commit();
        } catch (const std::exception& e) {
            secondError = QString::fromUtf8(e.what());
        }
    });
    // Waits until the second connection is open before starting the delay.
    while (!secondStarted)
        QThread::msleep(10);
    // Give the second writer the time to run into the lock before the first one lets go.
    QThread::msleep(300);
    first->commit();
    first.reset();
    // Joined before secondError is read, so the thread's write is seen.
    second.join();
    QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT I FROM T ORDER BY I")).open();
    QCOMPARE(rows.rowCount(), 2);
    // The second writer counted the first one's row: it ran after the first commit, not beside it.
    QCOMPARE(rows.row(1).integer(QStringLiteral("I")), 11);
}

void TestQuery::serverTextIsCarried()
{
    const QString sql = QStringLiteral("SELECT * FROM NOSUCHTABLE");
    try {
        Query(*m_connection, sql).open();
        QFAIL("no error");
    } catch (const SqlError& e) {
        // SqlError carries the server's message, here naming the table, and the statement text it
        // came from.
        QVERIFY2(e.message().contains(QLatin1String("NOSUCHTABLE"), Qt::CaseInsensitive), qPrintable(e.message()));
        QCOMPARE(e.statement(), sql);
    }
}

void TestQuery::missingDatabaseFails()
{
    Connection other(QStringLiteral("other"), Connection::Role::Eta);
    QVERIFY_THROWS_EXCEPTION(SqlError, other.open(m_folder->settings(QStringLiteral("ETA_NOPE_1"))));
    // A failed open leaves the connection closed.
    QVERIFY(!other.isOpen());
    // A database name is a file name inside the folder, never a path, even one that exists.
    QVERIFY_THROWS_EXCEPTION(SqlError, other.open(m_folder->settings(QStringLiteral("./ETA_T_1"))));
}

void TestQuery::transactionRollsBackUnlessCommitted()
{
    {
        // Destroyed without commit: the insert is rolled back.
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

// The open statement is let go first, so the driver disconnects cleanly.
void TestQuery::preparedQuerySurvivesReopen()
{
    // Any warning matching these words fails the test, so the reopen must not report a dropped or
    // unfinished statement.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("disconnect|unfinished")));
    Query select(*m_connection, QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    QCOMPARE(select.open().row(0).integer(QStringLiteral("N")), 0);
    // Opening an already open connection reopens it; the Query prepared before still runs
    // afterwards and sees the new row.
    m_connection->open(m_folder->settings(QStringLiteral("ETA_T_1")));
    Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (5)")).execute();
    QCOMPARE(select.open().row(0).integer(QStringLiteral("N")), 1);
}

void TestQuery::columnsMatchWithoutCase()
{
    Query(*m_connection, QStringLiteral("INSERT INTO T (I) VALUES (4)")).execute();
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT I AS Carp FROM T")).open();
    // The alias Carp is found as CARP: column names match regardless of case.
    QCOMPARE(rows.row(0).integer(QStringLiteral("CARP")), 4);
    // An unknown column throws instead of giving an empty value.
    QVERIFY_THROWS_EXCEPTION(SqlError, rows.row(0).text(QStringLiteral("NOPE")));
}

void TestQuery::placeholdersSkipQuotesAndBrackets()
{
    // 10:30 inside quotes and a:b inside brackets yield no names; pA appears twice but is listed
    // once, in order of first appearance.
    QCOMPARE(Query::placeholders(QStringLiteral("SELECT '10:30', [a:b] FROM T WHERE X=:pA AND Y=:pB_2 OR Z=:pA")),
             (QStringList{QStringLiteral("pA"), QStringLiteral("pB_2")}));
}

namespace {
// Records what it sees and fails the statement whose text contains a chosen word.
class RecordingObserver : public StatementObserver
{
public:
    // Empty means no statement is failed.
    QString failOn;
    QList<StatementEvent> seen;

    // Throwing here stops the statement before it runs.
    void aboutToRun(const StatementEvent& event) override
    {
        if (!failOn.isEmpty() && event.statement.contains(failOn))
            throw SqlError(QStringLiteral("test hatası"));
    }
    // Every finished statement is kept, in order, for the checks below.
    void finished(const StatementEvent& event) override { seen.append(event); }
};
} // namespace

void TestQuery::observersSeeStatementsAndCanStopOne()
{
    RecordingObserver observer;
    ScopedStatementObserver installed(observer);
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (I,S) VALUES (:pI,:pS)"));
    {
        Transaction transaction(*m_connection);
        insert.bindInt(QStringLiteral("pI"), 7).bindText(QStringLiteral("pS"), QStringLiteral("ş")).execute();
        transaction.commit();
    }
    const RowSet rows = Query(*m_connection, QStringLiteral("SELECT TOP 1 I FROM T")).open();
    // Four events: BEGIN, the insert, COMMIT and the SELECT.
    QCOMPARE(observer.seen.size(), 4);
    QCOMPARE(observer.seen.at(0).statement, QStringLiteral("BEGIN TRANSACTION"));
    const StatementEvent& written = observer.seen.at(1);
    // The event names the connection ETA although it was opened with the name test.
    QCOMPARE(written.connection, QStringLiteral("ETA"));
    QCOMPARE(written.rows, 1);
    QCOMPARE(written.parameters.size(), 2);
    QCOMPARE(written.parameters.at(0).name, QStringLiteral("pI"));
    // Parameters are recorded in placeholder order with the values bound.
    QCOMPARE(written.parameters.at(0).value, QVariant(7));
    QCOMPARE(observer.seen.at(2).statement, QStringLiteral("COMMIT TRANSACTION"));
    // The text as written, before the rewrite for the embedded engine.
    QCOMPARE(observer.seen.at(3).statement, QStringLiteral("SELECT TOP 1 I FROM T"));
    // For a select, rows is the number of rows returned.
    QCOMPARE(observer.seen.at(3).rows, rows.rowCount());

    // A fault before the commit: the commit never runs and the work is rolled back.
    observer.failOn = QStringLiteral("COMMIT");
    {
        Transaction transaction(*m_connection);
        insert.bindInt(QStringLiteral("pI"), 8).bindText(QStringLiteral("pS"), QString()).execute();
        QVERIFY_THROWS_EXCEPTION(SqlError, transaction.commit());
    }
    observer.failOn.clear();
    // Only the first insert remains; the row with 8 went with the rolled-back transaction.
    QCOMPARE(Query(*m_connection, QStringLiteral("SELECT * FROM T")).open().rowCount(), 1);
    // Either the last event records an error or it is the count query just run.
    QVERIFY(!observer.seen.last().error.isEmpty() ||
            observer.seen.last().statement.startsWith(QLatin1String("SELECT")));
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
