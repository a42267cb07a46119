/*
 * Checks the ColumnKind and value the db layer reports for one column of a SELECT. Before each
 * test, init makes a new DemoPair and creates and fills TIP_A and TIP_B on its eta() connection;
 * each data row then runs its statement through the pair twice and checkColumn compares the chosen
 * column. The last test reshapes a table through a second connection between two runs of one
 * statement.
 */
#include "db/Connection.h"
#include "db/RowSet.h"
#include "testsupport/DemoPair.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::DemoPair;

// The kind of a result column comes from the column it is read from, however the statement renames
// it, never from how its values look: a text that looks like a date stays a text.
class TestResultTypes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columnsTakeTheTypeOfTheirOrigin_data();
    void columnsTakeTheTypeOfTheirOrigin();
    void tablesChangedByAnotherConnectionAreFollowed();

private:
    std::unique_ptr<DemoPair> m_pair;
};

namespace {

// The one datetime stored, expected from every DateTime column.
const QDateTime kDate(QDate(2026, 3, 1), QTime(10, 0));

// Two tables that declare TARIH differently: a date in TIP_A, a text in TIP_B. Every text looks like a date.
void createTypedTables(db::Connection& connection)
{
    DemoPair::exec(connection, u"CREATE TABLE TIP_A (KOD VARCHAR(10), TARIH DATETIME, ACIKLAMA VARCHAR(20), "
                               "TUTAR FLOAT)"_s);
    DemoPair::exec(connection, u"CREATE TABLE TIP_B (KOD VARCHAR(10), TARIH VARCHAR(10))"_s);
    // The date goes in as bound parameter t so the column holds a datetime; ACIKLAMA gets a
    // date-looking text and TUTAR 12.5.
    DemoPair::exec(connection, u"INSERT INTO TIP_A VALUES ('K1', :t, '2026-03-02', 12.5)"_s, {{u"t"_s, kDate}});
    DemoPair::exec(connection, u"INSERT INTO TIP_B VALUES ('K1', '2026-03-05')"_s);
}

// Expects exactly one row; a Text column must also hold a QString, not a converted date, and other
// kinds compare as doubles, so 12 and 25.0 pass as Integer or Float.
void checkColumn(const db::RowSet& rows, int column, db::ColumnKind kind, const QVariant& expected)
{
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.columns().at(column).kind, kind);
    const QVariant value = rows.value(0, column);
    switch (kind) {
    case db::ColumnKind::DateTime:
        QCOMPARE(value.toDateTime(), expected.toDateTime());
        break;
    case db::ColumnKind::Text:
        QCOMPARE(value.metaType(), QMetaType::fromType<QString>());
        QCOMPARE(value.toString(), expected.toString());
        break;
    default:
        QCOMPARE(value.toDouble(), expected.toDouble());
    }
}

} // namespace

void TestResultTypes::init()
{
    m_pair = std::make_unique<DemoPair>();
    createTypedTables(m_pair->eta());
}

void TestResultTypes::cleanup()
{
    m_pair.reset();
}

void TestResultTypes::columnsTakeTheTypeOfTheirOrigin_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<int>("column");
    QTest::addColumn<db::ColumnKind>("kind");
    QTest::addColumn<QVariant>("expected");
    using K = db::ColumnKind;
    const QVariant text = u"2026-03-02"_s;
    const QVariant other = u"2026-03-05"_s;
    QTest::newRow("renamed date") << u"SELECT A.TARIH AS DATE_ FROM TIP_A A"_s << QVariantMap() << 0 << K::DateTime
                                  << QVariant(kDate);
    QTest::newRow("renamed date-like text")
        << u"SELECT A.ACIKLAMA AS NOTE_ FROM TIP_A A"_s << QVariantMap() << 0 << K::Text << text;
    QTest::newRow("renamed without AS") << u"SELECT B.TARIH GUN FROM TIP_B B"_s << QVariantMap() << 0 << K::Text
                                        << other;
    QTest::newRow("bracketed, quoted alias")
        << u"SELECT A.[TARIH] AS 'Tarih' FROM TIP_A A"_s << QVariantMap() << 0 << K::DateTime << QVariant(kDate);
    const QString both = u"SELECT A.TARIH, B.TARIH FROM TIP_A A JOIN TIP_B B ON B.KOD=A.KOD"_s;
    QTest::newRow("same name, date table") << both << QVariantMap() << 0 << K::DateTime << QVariant(kDate);
    QTest::newRow("same name, text table") << both << QVariantMap() << 1 << K::Text << other;
    QTest::newRow("every column") << u"SELECT * FROM TIP_B"_s << QVariantMap() << 1 << K::Text << other;
    // The second branch matches no row, so the one row comes from TIP_B and the column keeps
    // TIP_B's text type.
    QTest::newRow("union, first select's types")
        << u"SELECT B.TARIH AS T FROM TIP_B B UNION SELECT A.ACIKLAMA FROM TIP_A A WHERE A.KOD='-'"_s << QVariantMap()
        << 0 << K::Text << other;
    // ':x' is inside quotes and is not a parameter; TOP takes its count from the bound pCount.
    QTest::newRow("parameters, TOP")
        << u"SELECT TOP (:pCount) A.TARIH AS D FROM TIP_A A WHERE A.KOD=:pKod AND A.ACIKLAMA<>':x'"_s
        << QVariantMap{{u"pCount"_s, 1}, {u"pKod"_s, u"K1"_s}} << 0 << K::DateTime << QVariant(kDate);
    QTest::newRow("cast to text") << u"SELECT CAST(A.ACIKLAMA AS VARCHAR(255)) AS C FROM TIP_A A"_s << QVariantMap()
                                  << 0 << K::Text << text;
    // CAST of 12.5 to INT gives the Integer 12.
    QTest::newRow("cast to an integer") << u"SELECT KOD, CAST(A.TUTAR AS INT) FROM TIP_A A"_s << QVariantMap() << 1
                                        << K::Integer << QVariant(12);
    QTest::newRow("date-like literal") << u"SELECT '2026-03-01' AS L FROM TIP_A"_s << QVariantMap() << 0 << K::Text
                                       << QVariant(u"2026-03-01"_s);
    // 12.5 * 2 gives the Float 25.0.
    QTest::newRow("computed number") << u"SELECT (A.TUTAR*2) AS T FROM TIP_A A"_s << QVariantMap() << 0 << K::Float
                                     << QVariant(25.0);
    QTest::newRow("count") << u"SELECT COUNT(*) AS N FROM TIP_A"_s << QVariantMap() << 0 << K::Integer << QVariant(1);
}

void TestResultTypes::columnsTakeTheTypeOfTheirOrigin()
{
    QFETCH(QString, statement);
    QFETCH(QVariantMap, values);
    QFETCH(int, column);
    QFETCH(db::ColumnKind, kind);
    QFETCH(QVariant, expected);
    checkColumn(m_pair->open(statement, values), column, kind, expected);
    // A second run of the same text is typed the same.
    checkColumn(m_pair->open(statement, values), column, kind, expected);
}

// Another program may create or change a table while this connection is open.
void TestResultTypes::tablesChangedByAnotherConnectionAreFollowed()
{
    DemoPair& pair = *m_pair;
    const QString statement = u"SELECT Y.TARIH AS GUN, Y.NOT_ AS ACIKLAMA FROM YENI Y"_s;
    db::Connection other(u"other"_s, db::Connection::Role::Eta);
    // The second connection opens the same database as the pair.
    other.open(pair.etaSettings());
    DemoPair::exec(other, u"CREATE TABLE YENI (TARIH DATETIME, NOT_ VARCHAR(10))"_s);
    DemoPair::exec(other, u"INSERT INTO YENI VALUES (:t, '2026-03-02')"_s, {{u"t"_s, kDate}});
    db::RowSet rows = pair.open(statement);
    checkColumn(rows, 0, db::ColumnKind::DateTime, kDate);
    checkColumn(rows, 1, db::ColumnKind::Text, u"2026-03-02"_s);

    DemoPair::exec(other, u"DROP TABLE YENI"_s);
    DemoPair::exec(other, u"CREATE TABLE YENI (TARIH VARCHAR(10), NOT_ DATETIME)"_s);
    DemoPair::exec(other, u"INSERT INTO YENI VALUES ('2026-03-05', :t)"_s, {{u"t"_s, kDate}});
    // After the two columns swap types, the same text must report the new kinds; kinds from the
    // earlier run are not kept.
    rows = pair.open(statement);
    checkColumn(rows, 0, db::ColumnKind::Text, u"2026-03-05"_s);
    checkColumn(rows, 1, db::ColumnKind::DateTime, kDate);
}

QTEST_GUILESS_MAIN(TestResultTypes)
#include "tst_resulttypes.moc"
