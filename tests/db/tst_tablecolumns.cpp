/*
 * Tests, against a DemoPair of databases, that declaredColumns and columnWidths report each
 * column's kind, width and nullability. They also check that date-shaped text reads back as text
 * while a date column reads as a date-time, and that an insert or update one character over a
 * declared width fails. Each test builds its own DemoPair, so no state carries between them. The
 * width test is data-driven: each row gives the table, column, insert statement and width.
 */
#include "db/Error.h"
#include "db/SqlError.h"
#include "db/TableColumns.h"
#include "mapping/MappingStatements.h"
#include "testsupport/DemoPair.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::DemoPair;

// The declared columns of a table, the types results are read with, and text widths held on SQLite
// as SQL Server holds them.
class TestTableColumns : public QObject
{
    Q_OBJECT

private slots:
    void declaredColumnsAndWidths();
    void dateLikeTextReadsAsText();
    void textOneCharacterTooLongFailsNamingTheColumn_data();
    void textOneCharacterTooLongFailsNamingTheColumn();
};

void TestTableColumns::declaredColumnsAndWidths()
{
    DemoPair pair;
    const QList<db::DeclaredColumn> columns = db::declaredColumns(pair.eta(), u"CARKART"_s);
    QVERIFY(!columns.isEmpty());
    const auto carkod =
        std::find_if(columns.begin(), columns.end(), [](const db::DeclaredColumn& c) { return c.name == u"CARKOD"_s; });
    QVERIFY(carkod != columns.end());
    QCOMPARE(carkod->kind, db::ColumnKind::Text);
    QCOMPARE(carkod->width, 40);
    QVERIFY(!carkod->nullable);
    QCOMPARE(db::columnWidths(pair.eta(), u"CARKART"_s).value(u"CARKOD"_s), 40);
    QCOMPARE(db::columnWidths(pair.eta(), u"ETA_MASTERV8.dbo.VERGITAN"_s).value(u"VERTANGRPKOD"_s), 20);
    // Several tables at once, as a transfer run reads them.
    const auto several = db::columnWidths(pair.eta(), QStringList{u"CARKART"_s, u"FATFIS"_s, u"YOKTABLO"_s});
    QCOMPARE(several.size(), 2);
    QCOMPARE(several.value(u"CARKART"_s).value(u"CARKOD"_s), 40);
    QCOMPARE(several.value(u"FATFIS"_s).value(u"FATFISEVRAKNO1"_s), 15);
    QCOMPARE(db::columnWidths(pair.eta(), u"ETA_MASTERV8.dbo.KRV_VEGASTKGRUP"_s).value(u"B_KOD"_s), 50);
    QVERIFY(db::declaredColumns(pair.eta(), u"YOKTABLO"_s).isEmpty());
    // A table name containing a semicolon is refused with ValidationError rather than returning an
    // empty list.
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, db::declaredColumns(pair.eta(), u"CARKART;DROP"_s));
}

void TestTableColumns::dateLikeTextReadsAsText()
{
    DemoPair pair;
    pair.addEtaCustomer(u"120.01"_s, u"2026-03-01"_s);
    pair.addEtaInvoice(1, QDate(2026, 3, 1), u"120.01"_s, u"2026-03-01 10:00"_s);
    // A comma join of one customer and one invoice yields exactly one row.
    const db::RowSet rows = pair.open(u"SELECT CARUNVAN,FATFISCARUNVAN,FATFISTAR FROM CARKART,FATFIS"_s);
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.columns().at(0).kind, db::ColumnKind::Text);
    QCOMPARE(rows.row(0).text(u"CARUNVAN"_s), u"2026-03-01"_s);
    QCOMPARE(rows.columns().at(1).kind, db::ColumnKind::Text);
    QCOMPARE(rows.row(0).text(u"FATFISCARUNVAN"_s), u"2026-03-01 10:00"_s);
    // Only FATFISTAR reads as DateTime, so a value's date-like shape does not change a text
    // column's kind.
    QCOMPARE(rows.columns().at(2).kind, db::ColumnKind::DateTime);
    QCOMPARE(rows.row(0).dateTime(u"FATFISTAR"_s), QDate(2026, 3, 1).startOfDay());
}

void TestTableColumns::textOneCharacterTooLongFailsNamingTheColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<int>("width");
    QTest::newRow("ETA") << u"CARKART"_s << u"CARKOD"_s << u"INSERT INTO CARKART (CARKOD) VALUES (:v)"_s << 40;
    // This row uses a three-part master name and fixes TIP to a constant, so only B_KOD varies.
    QTest::newRow("master, made by the program")
        << u"KRV_VEGASTKGRUP"_s << u"B_KOD"_s
        << u"INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,TIP) VALUES (:v,'S')"_s << 50;
}

void TestTableColumns::textOneCharacterTooLongFailsNamingTheColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, insert);
    QFETCH(int, width);
    DemoPair pair;
    // Turkish letters count as one character each, as in a code page 1254 column.
    const QString fits(width, u'Ş');
    QCOMPARE(pair.exec(insert, {{u"v"_s, fits}}), 1);
    try {
        pair.exec(insert, {{u"v"_s, QString(fits + u'X')}});
        QFAIL("a text one character too long was stored");
    } catch (const db::SqlError& error) {
        // The error must name both the table and the column, for example 'CARKART', column
        // 'CARKOD'.
        QVERIFY2(error.message().contains(u"'%1', column '%2'"_s.arg(table, column)), qPrintable(error.message()));
    }
    // An update is held to the width as well.
    QVERIFY_THROWS_EXCEPTION(db::SqlError, pair.exec(u"UPDATE %1 SET %2=:v"_s.arg(insert.section(u' ', 2, 2), column),
                                                     {{u"v"_s, QString(fits + u'X')}}));
    // section(' ', 2, 2) takes the third word of the insert, which is the table name. A count of 1
    // shows that the rejected insert added nothing and the rejected update left the first row in
    // place.
    QCOMPARE(pair.count(insert.section(u' ', 2, 2)), 1);
}

QTEST_GUILESS_MAIN(TestTableColumns)
#include "tst_tablecolumns.moc"
