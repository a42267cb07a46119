/*
 * Checks db::sqlite::rewrite, which turns T-SQL statement text into SQLite text, against a table
 * of input and expected output pairs. eachRule_data adds one row per behaviour with a tsql and a
 * sqlite column, and Qt Test runs eachRule once per row, comparing the result exactly, spacing
 * included. leavesPlainSqlAlone checks that text needing no change comes back unchanged.
 * rulesAreListed checks that every entry of rewriteRules carries a name.
 */
#include "db/SqliteDialect.h"

#include <QTest>

using db::sqlite::rewrite;

class TestSqliteDialect : public QObject
{
    Q_OBJECT

private slots:
    void eachRule_data();
    void eachRule();
    void leavesPlainSqlAlone();
    void rulesAreListed();
};

// Expected strings are compared character for character, so their spacing is part of each case:
// the select-into row loses its leading blank, while the drop rows keep theirs.
void TestSqliteDialect::eachRule_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("sqlite");

    QTest::newRow("master three-part name") << "SELECT * FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP"
                                            << "SELECT * FROM ETA_MASTERV8.KRV_VEGAMUHGRUP";
    QTest::newRow("master bracketed schema") << "SELECT * FROM ETA_MASTERV8.[dbo].KRV_VEGASTKGRUP"
                                             << "SELECT * FROM ETA_MASTERV8.KRV_VEGASTKGRUP";
    // The database name and the dbo schema lose their brackets, but the table name keeps its own.
    QTest::newRow("master fully bracketed") << " DROP TABLE [ETA_MASTERV8].[dbo].[KRV_VEGASTKGRUP] "
                                            << " DROP TABLE ETA_MASTERV8.[KRV_VEGASTKGRUP] ";
    QTest::newRow("NOLOCK hints, any spelling")
        << "Select * From CARKART With (NOLOCK) Left Join ADRESLER WITH(NOLOCK) On (X=Y)"
        << "Select * From CARKART Left Join ADRESLER On (X=Y)";
    QTest::newRow("locking hints of a number draw")
        << "SELECT MAX(FATFISREFNO) AS HARREFDEGER From FATFIS WITH (UPDLOCK, HOLDLOCK) WHERE 1=1"
        << "SELECT MAX(FATFISREFNO) AS HARREFDEGER From FATFIS WHERE 1=1";
    // WITH followed by a parenthesis is also how a hint starts, so this row keeps a common table
    // expression's column list from being removed as a hint.
    QTest::newRow("a common table expression is no hint") << "WITH (X) AS (SELECT 1) SELECT * FROM X"
                                                          << "WITH (X) AS (SELECT 1) SELECT * FROM X";
    QTest::newRow("collation of a cross-database join")
        << "LEFT JOIN ETA_MASTERV8.dbo.VERGITAN V ON V.VERTANGRPKOD=HIZEKVERGIKOD COLLATE DATABASE_DEFAULT WHERE"
        << "LEFT JOIN ETA_MASTERV8.VERGITAN V ON V.VERTANGRPKOD=HIZEKVERGIKOD WHERE";
    // Only an N or n opening a literal is removed. The N that ends the text 'A N' sits just before
    // a closing quote and must stay, as must the doubled quote in 'O''N'.
    QTest::newRow("Unicode literals, not a text ending in N")
        << "SELECT N'TÜRKİYE' AS C,'SAMSUN' AS S,n'O''N' AS T, 'A N' AS U"
        << "SELECT 'TÜRKİYE' AS C,'SAMSUN' AS S,'O''N' AS T, 'A N' AS U";
    // Only a CAST of a bound parameter to DATETIME is dropped, in any letter case and with inner
    // spaces. The cast of the column Z stays.
    QTest::newRow("a bound date cast for a DATETIME column")
        << "WHERE FATFISTAR=CAST(:pTar AS DATETIME) AND X=cast( :pTar2  as datetime ) AND Y=CAST(Z AS DATETIME)"
        << "WHERE FATFISTAR=:pTar AND X=:pTar2 AND Y=CAST(Z AS DATETIME)";
    // Eight-digit literals are dashed only when they form a valid date. '19001301' has month 13
    // and '12345678' has month 56, so both stay as written.
    QTest::newRow("unseparated dates") << "VALUES (1,'19000101','20261231','19001301','12345678')"
                                       << "VALUES (1,'1900-01-01','2026-12-31','19001301','12345678')";
    QTest::newRow("drop if exists") << " IF OBJECT_ID('ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP', 'U') IS NOT NULL DROP TABLE "
                                       "ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP"
                                    << " DROP TABLE IF EXISTS ETA_MASTERV8.KRV2_VEGASTKGRUP";
    // OBJECT_ID becomes a scalar subquery on the named database's sqlite_master, with the name
    // compared case-insensitively, so the result is 1 or NULL rather than an object number.
    QTest::newRow("table existence")
        << "SELECT OBJECT_ID('ETA_MASTERV8.dbo.KRV_VEGASTKGRUP', 'U') AS ObjectId"
        << "SELECT (SELECT 1 FROM ETA_MASTERV8.sqlite_master WHERE type='table' AND name='KRV_VEGASTKGRUP' "
           "COLLATE NOCASE) AS ObjectId";
    QTest::newRow("table existence in the main schema")
        << "SELECT OBJECT_ID('STKKART') AS X"
        << "SELECT (SELECT 1 FROM sqlite_master WHERE type='table' AND name='STKKART' COLLATE NOCASE) AS X";
    // OUTPUT INSERTED.Id becomes a RETURNING clause at the very end. The ')' inside the literal
    // 'x)' must not be taken for the end of VALUES.
    QTest::newRow("key of the inserted row")
        << "INSERT INTO ETA_MASTERV8.dbo.T (A,B) OUTPUT INSERTED.Id VALUES (:pA,'x)')"
        << "WITH YENI AS (SELECT 1) INSERT INTO ETA_MASTERV8.T (A,B) VALUES (:pA,'x)') RETURNING Id";
    QTest::newRow("select into")
        << " SELECT * INTO ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP"
        << "CREATE TABLE ETA_MASTERV8.KRV2_VEGAMUHGRUP AS SELECT * FROM ETA_MASTERV8.KRV_VEGAMUHGRUP";
    // The IDENTITY(1,1) column becomes an autoincrementing integer key and the ON [PRIMARY] clause
    // goes, but the blanks after it stay.
    QTest::newRow("identity and filegroup")
        << "CREATE TABLE T(  [Id] [int] IDENTITY(1,1) NOT NULL, [A] [nvarchar](50) NULL ) ON [PRIMARY]   "
        << "CREATE TABLE T(  [Id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, [A] [nvarchar](50) NULL )   ";
    // When the column already ends in PRIMARY KEY, both NOT NULL and that second PRIMARY KEY go,
    // so the key is declared once.
    QTest::newRow("identity with its primary key")
        << "CREATE TABLE T(  [Id] [int] IDENTITY(1,1) NOT NULL PRIMARY KEY, [A] [nvarchar](50) NULL )"
        << "CREATE TABLE T(  [Id] INTEGER PRIMARY KEY AUTOINCREMENT, [A] [nvarchar](50) NULL )";
    // SQLite names an attached database on the index rather than on its table, so the schema moves
    // from the table to the index name.
    QTest::newRow("index of a table in the master database") << "CREATE INDEX IX_T_A ON ETA_MASTERV8.dbo.T (A)"
                                                             << "CREATE INDEX ETA_MASTERV8.IX_T_A ON T (A)";
    // TOP n leaves the select list and becomes LIMIT n at the end: trailing blanks are trimmed
    // before it, and a final semicolon stays after it.
    QTest::newRow("TOP (n) goes to the end") << "SELECT TOP (100) F.IND FROM T F ORDER BY F.IND "
                                             << "SELECT F.IND FROM T F ORDER BY F.IND LIMIT 100";
    QTest::newRow("TOP n without parentheses") << "Select TOP 1 *,A.B From T WHERE X=:p  "
                                               << "Select *,A.B From T WHERE X=:p LIMIT 1";
    QTest::newRow("TOP(1) before the semicolon") << "SELECT TOP(1) * FROM T WHERE B=:pKod;"
                                                 << "SELECT * FROM T WHERE B=:pKod LIMIT 1;";
    QTest::newRow("TOP with a parameter") << "SELECT TOP (:pCount) * FROM T"
                                          << "SELECT * FROM T LIMIT :pCount";
    // LIMIT takes the FETCH count and OFFSET takes the skip, so the two parameters swap places.
    QTest::newRow("OFFSET and FETCH with parameters")
        << "SELECT * FROM T ORDER BY A,B OFFSET :pSkip ROWS FETCH NEXT :pTake ROWS ONLY"
        << "SELECT * FROM T ORDER BY A,B LIMIT :pTake OFFSET :pSkip";
    QTest::newRow("OFFSET and FETCH with numbers") << "SELECT * FROM T ORDER BY A OFFSET 0 ROW FETCH FIRST 1 ROW ONLY"
                                                   << "SELECT * FROM T ORDER BY A LIMIT 1 OFFSET 0";
    // strftime gives two-digit text such as '03', so the CAST is needed for the month to compare
    // as a number.
    QTest::newRow("MONTH") << "WHERE MONTH(TARIH)=:pAY AND IADE=0"
                           << "WHERE CAST(strftime('%m', TARIH) AS INTEGER)=:pAY AND IADE=0";
}

void TestSqliteDialect::eachRule()
{
    QFETCH(QString, tsql);
    QFETCH(QString, sqlite);
    QCOMPARE(rewrite(tsql), sqlite);
}

void TestSqliteDialect::leavesPlainSqlAlone()
{
    // A plain UPDATE with a parameter, a quoted literal and a double space must pass through
    // unchanged.
    const QString sql = QStringLiteral("UPDATE HARREFNO  SET HARREFDEGER=:pREFNO Where HARREFMODUL='1'");
    QCOMPARE(rewrite(sql), sql);
    // An empty count stays broken, as the server would reject it too.
    QCOMPARE(rewrite(QStringLiteral("SELECT TOP () X FROM T")), QStringLiteral("SELECT TOP () X FROM T"));
}

void TestSqliteDialect::rulesAreListed()
{
    // An empty list passes vacuously; the loop only guards against a listed rule without a name.
    for (const auto& rule : db::sqlite::rewriteRules())
        QVERIFY(!rule.name.isEmpty());
}

QTEST_GUILESS_MAIN(TestSqliteDialect)
#include "tst_sqlitedialect.moc"
