#include "mapping/MappingStatements.h"
#include "source/SourceStatements.h"
#include "testsupport/StatementWalkTest.h"
#include "transfer/TransferStatements.h"

#include <QTest>

using namespace testsupport::walk;

// The mapping/ statements (the two mapping tables) run against the demo pair, on the engine CTest names.
class TestMappingStatementWalk : public testsupport::StatementWalkTest
{
    Q_OBJECT

private slots:
    void stockMappingCycle();
    void accountingGroupCycle();
};

// The window's real order: back up and drop, create and fill from VEGA, create again (fails),
// and a second drop that replaces the backup.
void TestMappingStatementWalk::stockMappingCycle()
{
    namespace msql = mapping::sql;
    Connection& eta = pair().eta();
    const QString backup = QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP");
    const int before = Query(eta, msql::stockMappingRows()).open().rowCount();
    QVERIFY(before > 0);
    QVERIFY(fails(eta, backup));

    run(eta, {msql::dropStockMappingBackup(), msql::backupStockMapping(), msql::dropStockMapping()});
    QCOMPARE(Query(eta, backup).open().rowCount(), before);
    QVERIFY(fails(eta, msql::stockMappingRows()));
    QVERIFY(fails(eta, transfer::sql::mappingRow()));

    // Trailing blanks go, leading blanks stay.
    run(vega(), {QStringLiteral("INSERT INTO ") + source::sql::vegaFirmTable(DemoPair::kFirm, "TBLSTOKLAR") +
                 QStringLiteral(" (STOKKODU,MALINCINSI,AKTIF) VALUES ('VG-BOSLUK  ',' BOŞLUKLU AD  ',0)")});
    Query(eta, msql::createStockMapping()).execute();
    const RowSet vegaStock = Query(vega(), source::sql::vegaStockList(DemoPair::kFirm)).open();
    for (int i = 0; i < vegaStock.rowCount(); ++i) {
        QCOMPARE(DemoPair::exec(eta, msql::fillStockMapping(),
                                {{"bKod", vegaStock.row(i).text("CODE")},
                                 {"eKod", QString()},
                                 {"bAcik", vegaStock.row(i).text("NAME")}}),
                 1);
    }
    const RowSet filled = Query(eta, msql::stockMappingRows()).open();
    QCOMPARE(filled.rowCount(), vegaStock.rowCount());
    for (int i = 0; i < filled.rowCount(); ++i) {
        const Row row = filled.row(i);
        QCOMPARE(row.text("TIP"), QStringLiteral("S"));
        QCOMPARE(row.number("CARP"), 0.0);
        QVERIFY(!row.isNull("E_KOD"));
        QVERIFY(row.text("E_KOD").isEmpty());
        QVERIFY(row.integer("Id") > 0);
    }
    const RowSet blanks = DemoPair::rows(eta, transfer::sql::mappingRow(), {{"pKod", QStringLiteral("VG-BOSLUK")}});
    QCOMPARE(blanks.rowCount(), 1);
    QCOMPARE(blanks.row(0).text("ACIKLAMA"), QStringLiteral(" BOŞLUKLU AD"));
    QVERIFY(fails(eta, msql::createStockMapping()));
    QCOMPARE(Query(eta, msql::stockMappingRows()).open().rowCount(), vegaStock.rowCount());

    run(eta, {msql::dropStockMappingBackup(), msql::backupStockMapping(), msql::dropStockMapping()});
    QCOMPARE(Query(eta, backup).open().rowCount(), vegaStock.rowCount());

    // UNION drops a code and name pair that appears twice; UNION ALL keeps it.
    const RowSet cards = Query(eta, QStringLiteral("SELECT STKKOD,STKCINSI FROM STKKART")).open();
    const int services = Query(eta, QStringLiteral("SELECT HIZKOD FROM HIZMET")).open().rowCount();
    QCOMPARE(Query(eta, msql::etaCardsAll()).open().rowCount(), cards.rowCount() + services);
    QCOMPARE(Query(eta, msql::etaCardsDistinct()).open().rowCount(), cards.rowCount() + services);
    // The window's list: the stock cards, then the service cards, each in code order.
    QStringList stockCodes = DemoPair::texts(cards, "STKKOD");
    QStringList serviceCodes =
        DemoPair::texts(Query(eta, QStringLiteral("SELECT HIZKOD FROM HIZMET")).open(), "HIZKOD");
    stockCodes.sort();
    serviceCodes.sort();
    QCOMPARE(DemoPair::texts(Query(eta, msql::etaCardsAll()).open(), "STKKOD"), stockCodes + serviceCodes);
    DemoPair::exec(eta, QStringLiteral("INSERT INTO HIZMET (HIZKOD,HIZADI) VALUES (:k,:n)"),
                   {{"k", cards.row(0).text("STKKOD")}, {"n", cards.row(0).text("STKCINSI")}});
    QCOMPARE(Query(eta, msql::etaCardsAll()).open().rowCount(), cards.rowCount() + services + 1);
    QCOMPARE(Query(eta, msql::etaCardsDistinct()).open().rowCount(), cards.rowCount() + services);
}

// Over the ETA connection: the master database sits on the ETA server.
void TestMappingStatementWalk::accountingGroupCycle()
{
    namespace msql = mapping::sql;
    Connection& eta = pair().eta();
    const int before = Query(eta, msql::accountingGroupRows()).open().rowCount();
    QVERIFY(before > 1);

    run(eta, {msql::backupAccountingGroups(), msql::dropAccountingGroups()});
    QCOMPARE(Query(eta, QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP")).open().rowCount(), before);
    QVERIFY(fails(eta, msql::accountingGroupRows()));
    QVERIFY(fails(eta, transfer::sql::accountingGroups()));

    run(eta, {msql::createAccountingGroups(), msql::insertInitialAccountingGroup()});
    const RowSet rows = Query(eta, msql::accountingGroupRows()).open();
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.row(0).text("VEGA_KOD"), QStringLiteral("299"));
    QCOMPARE(rows.row(0).text("MUH_KOD"), QStringLiteral("600 01 699"));
    QVERIFY(fails(eta, msql::createAccountingGroups()));
    // The backup of the first drop is still there, so a second drop stops at the copy.
    QVERIFY(fails(eta, msql::backupAccountingGroups()));
    QCOMPARE(Query(eta, transfer::sql::accountingGroups()).open().rowCount(), 1);
}

QTEST_GUILESS_MAIN(TestMappingStatementWalk)
#include "tst_mappingstatementwalk.moc"
