// The insert statements as the server stores what they write: a built statement read back column by
// column, and the six booking inserts read back by column name after one invoice is booked.
#include "testsupport/DemoPair.h"

#include "ColumnValues.h"

#include "db/Query.h"
#include "testsupport/TestEngine.h"
#include "transfer/InsertStatement.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferStatements.h"

#include <QTest>

using testsupport::DemoPair;
using transfer::InsertStatement;

using namespace Qt::StringLiterals;

namespace {

const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// The tables a booking writes, one insert each.
const QStringList kBookingTables{u"FATFIS"_s, u"STKFIS"_s, u"CARFIS"_s, u"CARHAR"_s, u"FATHAR"_s, u"STKHAR"_s};

} // namespace

class TestInsertStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_pair.reset(); }
    void builtStatementStoresEachValue_data();
    void builtStatementStoresEachValue();
    void bookedValues_data();
    void bookedValues();
    void everyColumnOfABookingIsWritten_data();
    void everyColumnOfABookingIsWritten();
    void noBookingInsertNamesAColumnTwice();

private:
    std::unique_ptr<DemoPair> m_pair;
};

// One invoice of one stock line, booked as a run books it.
void TestInsertStatement::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    m_pair = std::make_unique<DemoPair>();
    DemoPair& f = *m_pair;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    f.addMapping(u"V-CAY"_s, u"STK-1"_s, u"S"_s, QVariant());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    f.addLine(f.addInvoice(u"A-17"_s, kDate, customer, 118, 100, 118), u"V-CAY"_s, 2, 50, 18);
    transfer::TransferEngine engine(f.eta(), f.vega());
    testsupport::RecordingObserver observer;
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    QCOMPARE(observer.lines, QStringList());
    QCOMPARE(engine.context().bookedCount, 1);
}

void TestInsertStatement::builtStatementStoresEachValue_data()
{
    QTest::addColumn<bool>("bracketed");
    QTest::newRow("plain") << false;
    QTest::newRow("bracketed") << true;
}

// A quote inside a text stays part of the value, an empty text is not NULL, a date reads the same
// under every language setting.
void TestInsertStatement::builtStatementStoresEachValue()
{
    QFETCH(bool, bracketed);
    DemoPair::exec(m_pair->eta(), u"CREATE TABLE T (A INT NULL, B INT NULL, C VARCHAR(20) NULL, D VARCHAR(20) NULL, "
                                  u"E DATETIME NULL)"_s);
    InsertStatement insert(u"T"_s, bracketed ? InsertStatement::Style::Bracketed : InsertStatement::Style::Plain);
    insert.param(u"A"_s, u"pTar"_s)
        .integer(u"B"_s, -3)
        .text(u"C"_s, u"O'Brien Şişli"_s)
        .text(u"D"_s)
        .date(u"E"_s, u"19000101"_s);
    QCOMPARE(insert.parameterNames(), QStringList{u"pTar"_s});
    db::Query query(m_pair->eta(), insert.sql());
    QCOMPARE(query.bindInt(u"pTar"_s, 7).execute(), 1);

    const db::RowSet rows = m_pair->open(u"SELECT * FROM T"_s);
    DemoPair::exec(m_pair->eta(), u"DROP TABLE T"_s);
    QCOMPARE(rows.rowCount(), 1);
    const db::Row row = rows.row(0);
    QCOMPARE(row.integer(u"A"_s), 7);
    QCOMPARE(row.integer(u"B"_s), -3);
    QCOMPARE(row.text(u"C"_s), u"O'Brien Şişli"_s);
    QVERIFY(!row.isNull(u"D"_s));
    QCOMPARE(row.text(u"D"_s), QString());
    QCOMPARE(row.dateTime(u"E"_s), QDate(1900, 1, 1).startOfDay());
}

// Values where the writers of one booking differ from each other, read back by column name.
void TestInsertStatement::bookedValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    const auto row = [](const char* table, const char* column, const QVariant& value) {
        QTest::addRow("%s", column) << QString::fromLatin1(table) << QString::fromLatin1(column) << value;
    };
    const QDate never(1900, 1, 1);
    row("FATFIS", "FATFISKAYONC", 1);
    row("FATFIS", "FATFISANADEPO", u"D-01"_s);
    row("FATFIS", "FATFISKDVORANI", 18);
    row("FATFIS", "FATFISISYKOD", u"MERKEZ"_s);
    row("FATFIS", "FATFISEFATFLAG", 5);
    row("STKFIS", "STKFISKAYONC", 2);
    row("STKFIS", "STKFISANADEPO", u"D-01"_s);
    row("STKFIS", "STKFISTRNTAR", never);
    row("CARFIS", "CARFISTIPI", 4);
    row("CARFIS", "CARFISHAZTAR", never);
    row("CARFIS", "CARFISISYKOD", u"MERKEZ"_s);
    row("CARHAR", "CARHARISTIPKOD", u"FATURA"_s);
    row("CARHAR", "CARHARODENDI", 2);
    row("CARHAR", "CARHARKDVTUTAR", 18);
    row("CARHAR", "CARHARDISKOD", QString());
    row("FATHAR", "FATHARSIRANO", 1);
    row("FATHAR", "FATHARVADETAR", never);
    row("FATHAR", "FATHAREFATFLAG", 5);
    row("FATHAR", "FATHARDISKOD", QString());
    row("STKHAR", "STKHARKAYONC", 2);
    row("STKHAR", "STKHARSIRANO", 1);
    row("STKHAR", "STKHAROTVTUTAR", 0);
}

void TestInsertStatement::bookedValues()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    const db::RowSet rows = m_pair->open(u"SELECT * FROM "_s + table);
    QCOMPARE(rows.rowCount(), 1);
    const db::Row row = rows.row(0);
    QVERIFY(!row.isNull(column));
    QCOMPARE(differingColumns(row, {{column, expected}}), QString());
}

void TestInsertStatement::everyColumnOfABookingIsWritten_data()
{
    QTest::addColumn<QString>("table");
    for (const QString& table : kBookingTables)
        QTest::newRow(qPrintable(table)) << table;
}

// A column the insert leaves out stays NULL, which ETA's own screens do not expect of a slip it made.
void TestInsertStatement::everyColumnOfABookingIsWritten()
{
    QFETCH(QString, table);
    const db::RowSet rows = m_pair->open(u"SELECT * FROM "_s + table);
    QCOMPARE(rows.rowCount(), 1);
    QStringList left;
    for (const db::Column& column : rows.columns()) {
        if (rows.row(0).isNull(column.name))
            left.append(column.name);
    }
    QCOMPARE(left.join(u','), QString());
}

// SQL Server refuses an insert that names a column twice; SQLite takes it silently, so no booking
// run here would show it.
void TestInsertStatement::noBookingInsertNamesAColumnTwice()
{
    namespace tsql = transfer::sql;
    for (const InsertStatement* insert : {&tsql::fatFisInsert(), &tsql::stkFisInsert(), &tsql::carFisInsert(),
                                          &tsql::carHarInsert(), &tsql::fatHarInsert(), &tsql::stkHarInsert()}) {
        QStringList columns = insert->columns();
        columns.removeDuplicates();
        QCOMPARE(columns, insert->columns());
    }
}

QTEST_GUILESS_MAIN(TestInsertStatement)
#include "tst_insertstatement.moc"
