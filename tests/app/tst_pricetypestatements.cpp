/*
 * Opens the price type statement on the ETA side of the demo pair and checks its result against
 * the declared price type columns with app::checkColumns, which throws an SqlError whose message
 * names the offending column. The test adds a column the result lacks, then declares three real
 * columns with the wrong kind, one at a time. Finally it empties the table to show that an empty
 * result still passes the check.
 */
#include "app/PriceTypes.h"
#include "testsupport/StatementWalkTest.h"

#include <QTest>

using namespace testsupport::walk;

// The app/ statements (the price types) run against the demo pair, on the engine CTest names.
class TestPriceTypeStatements : public testsupport::StatementWalkTest
{
    Q_OBJECT

private slots:
    void priceTypes();
};

void TestPriceTypeStatements::priceTypes()
{
    const RowSet types = Query(eta(), app::sql::priceTypes()).open();
    // The demo holds at least three price types, and the first one is number 1.
    QVERIFY(types.rowCount() >= 3);
    QCOMPARE(types.row(0).integer("STKFTFIYNO"), 1);
    app::checkColumns(types, app::priceTypeColumns());

    QList<db::DeclaredColumn> missing = app::priceTypeColumns();
    // This column does not exist in the result.
    missing.append({QStringLiteral("STKFTFIYYOK"), db::ColumnKind::Integer, 0});
    try {
        app::checkColumns(types, missing);
        QFAIL("a missing column must be reported");
    } catch (const SqlError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("STKFTFIYYOK")), qPrintable(error.message()));
    }
    // Each column is declared with a kind it does not have, and each is checked alone, so every
    // error has to name its own column.
    const QList<db::DeclaredColumn> wrongKinds{{QStringLiteral("STKFTFIYADI"), db::ColumnKind::Integer, 0},
                                               {QStringLiteral("STKFTFIYBASTAR"), db::ColumnKind::Integer, 0},
                                               {QStringLiteral("STKFTFIYNO"), db::ColumnKind::DateTime, 0}};
    for (const db::DeclaredColumn& wrong : wrongKinds) {
        try {
            app::checkColumns(types, {wrong});
            QFAIL(qPrintable(wrong.name));
        } catch (const SqlError& error) {
            QVERIFY2(error.message().contains(wrong.name), qPrintable(error.message()));
        }
    }

    // No price types: the engine cannot tell every column's type, and the check still passes.
    run(eta(), {QStringLiteral("DELETE FROM STKFIYTIP")});
    const RowSet none = Query(eta(), app::sql::priceTypes()).open();
    QVERIFY(none.isEmpty());
    // The declared columns are still checked against an empty result; this passes.
    app::checkColumns(none, app::priceTypeColumns());
}

QTEST_GUILESS_MAIN(TestPriceTypeStatements)
#include "tst_pricetypestatements.moc"
