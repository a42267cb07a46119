/*
 * Checks the mapping table that StockMappingTable keeps in the eta() database, each case on a
 * fresh DemoPair. The table is made and filled from the card list the vega() side returns, edited
 * row by row, moved into a backup table by backupAndDrop and made again by restoreFromBackup;
 * cardWarning is checked against real stock and service cards. Most checks count rows in kLive and
 * kBackup directly through pair.count, so they rely on those names being the tables the class
 * writes. Failing writes are checked to leave the row counts as they were.
 */
#include "testsupport/DemoPair.h"

#include "db/Error.h"
#include "db/Query.h"
#include "mapping/StockMappingTable.h"
#include "source/SourceStatements.h"
#include "testsupport/TestEngine.h"

#include <QTest>

#include <functional>

using testsupport::DemoPair;

using mapping::DropOutcome;
using mapping::StockMappingRow;
using mapping::StockMappingTable;

namespace {

// Full names of the live mapping table and its backup, read straight from the eta() database to
// check what the class did.
const QString kLive = QStringLiteral("ETA_MASTERV8.dbo.KRV_VEGASTKGRUP");
const QString kBackup = QStringLiteral("ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP");

// The firm-specific card table for DemoPair::kFirm, so raw INSERTs reach the same table vegaStocks
// reads.
QString vegaStockTable()
{
    return source::sql::vegaFirmTable(DemoPair::kFirm, QStringLiteral("TBLSTOKLAR"));
}

// The card list the fill consumes; tests read its CODE column, and its row count is the number of
// rows a fill should write.
db::RowSet vegaStocks(DemoPair& pair)
{
    return db::Query(pair.vega(), source::sql::vegaStockList(DemoPair::kFirm)).open();
}

} // namespace

class TestStockMappingTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void createAndFillFromActiveVegaCards();
    void failingFillLeavesNoTable();
    void dropKeepsTheBackupWhenThereIsNoTable();
    void rowEdits();
    void aSecondRowForACodeIsRefused();
    void restoreMakesTheTableAgainFromItsBackup();
    void writesToAMissingTableSayHowToMakeIt();
    void warnsOfAnEtaCodeWithoutACard();
};

void TestStockMappingTable::createAndFillFromActiveVegaCards()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    // Two extra cards: ' VG-BOŞ  ' with AKTIF=0 and a padded code and name, and 'VG-PASİF' with
    // AKTIF=1, which must not be listed.
    pair.exec(pair.vega(), QStringLiteral("INSERT INTO ") + vegaStockTable() +
                               QStringLiteral(" (STOKKODU,MALINCINSI,AKTIF) VALUES (' VG-BOŞ  ',' BOŞLUKLU AD  ',0), "
                                              "('VG-PASİF','PASİF KART',1)"));
    StockMappingTable table(pair.eta());
    QVERIFY(!table.exists());

    // VEGA's active cards in key order, the newest last.
    const db::RowSet stocks = vegaStocks(pair);
    // As the last card inserted, the padded code must come last and untrimmed; the check on
    // codes.last() below relies on this order.
    QCOMPARE(stocks.row(stocks.rowCount() - 1).text("CODE"), QStringLiteral(" VG-BOŞ  "));
    // createAndFill returns the number of rows it wrote, here one per listed card.
    QCOMPARE(table.createAndFill(stocks), stocks.rowCount());
    QVERIFY(table.exists());
    const db::RowSet rows = table.rows();
    QCOMPARE(rows.rowCount(), stocks.rowCount());
    QStringList codes;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        QCOMPARE(row.text("TIP"), QStringLiteral("S"));
        // E_KOD is stored as an empty string, not NULL, and CARP as zero, in every filled row.
        QVERIFY(!row.isNull("E_KOD"));
        QCOMPARE(row.text("E_KOD"), QString());
        QCOMPARE(row.number("CARP"), 0.0);
        codes.append(row.text("B_KOD"));
        // Only trailing spaces are dropped: ' VG-BOŞ  ' becomes ' VG-BOŞ' and ' BOŞLUKLU AD  '
        // becomes ' BOŞLUKLU AD', while the leading space stays.
        if (row.text("B_KOD") == QStringLiteral(" VG-BOŞ"))
            QCOMPARE(row.text("ACIKLAMA"), QStringLiteral(" BOŞLUKLU AD"));
    }
    // The mapping rows in the order they were made, as the window lists them.
    QCOMPARE(codes.last(), QStringLiteral(" VG-BOŞ"));
    // The card with AKTIF=1 gets no mapping row.
    QVERIFY(!codes.contains(QStringLiteral("VG-PASİF")));

    // A second "Aktar" fails at the CREATE and adds nothing.
    QVERIFY_THROWS_EXCEPTION(std::exception, table.createAndFill(stocks));
    // The count still equals the first fill's total, so the failed second call added no row to the
    // table already there.
    QCOMPARE(pair.count(pair.eta(), kLive), stocks.rowCount());
}

// The master database runs full in the middle of the fill: neither the table nor any row stays.
void TestStockMappingTable::failingFillLeavesNoTable()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    // Reads the current page count of the attached ETA_MASTERV8 schema, so the SQLite cap set next
    // allows only four more pages.
    const int pages =
        db::Query(pair.eta(), QStringLiteral("PRAGMA ETA_MASTERV8.page_count")).open().value(0, 0).toInt();
    pair.exec(pair.eta(), QStringLiteral("PRAGMA ETA_MASTERV8.max_page_count = %1").arg(pages + 4));
    // 3000 names of 200 characters are about 600,000 bytes, more than four pages hold at any
    // SQLite page size (at most 4 × 65,536 = 262,144 bytes), so the fill must fail part way.
    QList<QList<QVariant>> many;
    for (int i = 0; i < 3000; ++i)
        many.append({QStringLiteral("VG-%1").arg(i), QString(200, QLatin1Char('X'))});
    // A hand-built card list with the CODE and NAME columns the fill reads.
    const db::RowSet stocks(
        {{QStringLiteral("CODE"), db::ColumnKind::Text}, {QStringLiteral("NAME"), db::ColumnKind::Text}}, many);

    StockMappingTable table(pair.eta());
    QVERIFY_THROWS_EXCEPTION(std::exception, table.createAndFill(stocks));
    // The table made by the failed call must be gone as well, not only its rows.
    QVERIFY(!table.exists());
}

void TestStockMappingTable::dropKeepsTheBackupWhenThereIsNoTable()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    StockMappingTable table(pair.eta());
    // With no table nothing is copied, so no backup table is made either.
    QCOMPARE(table.backupAndDrop(), DropOutcome::TableMissing);
    QVERIFY(!mapping::masterTableExists(pair.eta(), mapping::sql::MasterTable::StockMappingBackup));

    const int filled = table.createAndFill(vegaStocks(pair));
    QCOMPARE(table.backupAndDrop(), DropOutcome::Dropped);
    QVERIFY(!table.exists());
    // The backup holds every row the fill wrote.
    QCOMPARE(pair.count(pair.eta(), kBackup), filled);

    // Pressed again: the backup of the first drop survives.
    QCOMPARE(table.backupAndDrop(), DropOutcome::TableMissing);
    QCOMPARE(pair.count(pair.eta(), kBackup), filled);

    // A new generation replaces the backup.
    table.createAndFill(vegaStocks(pair));
    table.insert({QStringLiteral("YENİ"), {}, {}, QStringLiteral("S"), 0});
    QCOMPARE(table.backupAndDrop(), DropOutcome::Dropped);
    // filled + 1 rather than 2 × filled + 1 shows the old backup was replaced, not added to.
    QCOMPARE(pair.count(pair.eta(), kBackup), filled + 1);
}

void TestStockMappingTable::rowEdits()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    StockMappingTable table(pair.eta());
    table.createAndFill(vegaStocks(pair));
    const int filled = table.rows().rowCount();

    // insert returns the new row's Id; the first, second, fourth and fifth fields are read back
    // below as B_KOD, E_KOD, TIP and CARP.
    const qint32 first =
        table.insert({QStringLiteral("VG-1"), QStringLiteral("ETA-1"), QStringLiteral("Ad"), QStringLiteral("H"), 2.5});
    const qint32 second = table.insert({QStringLiteral("VG-9"), {}, {}, {}, 0});
    QVERIFY(first > 0);
    // Consecutive inserts get consecutive Ids.
    QCOMPARE(second, first + 1);
    table.update(first,
                 {QStringLiteral("VG-2"), QStringLiteral("HİZ-9"), QStringLiteral("Ad"), QStringLiteral("S"), 12});

    db::Query read(pair.eta(), QStringLiteral("SELECT * FROM ") + kLive + QStringLiteral(" WHERE Id=:pId"));
    const db::RowSet edited = read.bindInt(QStringLiteral("pId"), first).open();
    QCOMPARE(edited.row(0).text("B_KOD"), QStringLiteral("VG-2"));
    QCOMPARE(edited.row(0).text("E_KOD"), QStringLiteral("HİZ-9"));
    QCOMPARE(edited.row(0).text("TIP"), QStringLiteral("S"));
    QCOMPARE(edited.row(0).number("CARP"), 12.0);
    // Two inserts, and the update added no row.
    QCOMPARE(pair.count(pair.eta(), kLive), filled + 2);

    table.remove(second);
    QCOMPARE(pair.count(pair.eta(), kLive), filled + 1);
    // A row another operator removed meanwhile is an error, not a silent success.
    QVERIFY_THROWS_EXCEPTION(std::exception, table.update(second, {QStringLiteral("VG-3"), {}, {}, {}, 0}));
    QVERIFY_THROWS_EXCEPTION(std::exception, table.remove(second));
    // A row without a VEGA code is refused before it reaches the table.
    QVERIFY_THROWS_EXCEPTION(std::exception, table.insert({QStringLiteral("  "), QStringLiteral("ETA-1"), {}, {}, 0}));
    QCOMPARE(pair.count(pair.eta(), kLive), filled + 1);
}

void TestStockMappingTable::aSecondRowForACodeIsRefused()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    StockMappingTable table(pair.eta());
    table.createAndFill(vegaStocks(pair));
    // Counted after the fill, so the check below covers only this case's inserts.
    const int filled = pair.count(pair.eta(), kLive);
    const qint32 first = table.insert({QStringLiteral("VG-1"), QStringLiteral("ETA-1"), {}, QStringLiteral("S"), 0});
    const qint32 other = table.insert({QStringLiteral("VG-2"), {}, {}, QStringLiteral("S"), 0});
    // Both the insert and the update to another row's code throw db::ValidationError, and the
    // count that follows shows neither of them wrote.
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, table.insert({QStringLiteral("VG-1"), {}, {}, {}, 0}));
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, table.update(other, {QStringLiteral("VG-1"), {}, {}, {}, 0}));
    QCOMPARE(pair.count(pair.eta(), kLive), filled + 2);
    // A row keeps its own code when it is changed.
    table.update(first, {QStringLiteral("VG-1"), QStringLiteral("ETA-2"), {}, QStringLiteral("S"), 3});
    // Exactly one row carries VG-1, now with the new E_KOD, so the update changed that row in
    // place.
    db::Query read(pair.eta(), QStringLiteral("SELECT E_KOD FROM ") + kLive + QStringLiteral(" WHERE B_KOD='VG-1'"));
    QCOMPARE(DemoPair::texts(read.open(), QStringLiteral("E_KOD")), QStringList{"ETA-2"});
}

// The restored table has the program's own definition: its key numbers a row added afterwards after the
// restored ones (a copied table without the key would give it no number, and it would sort first).
void TestStockMappingTable::restoreMakesTheTableAgainFromItsBackup()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    StockMappingTable table(pair.eta());
    // Without a backup the call reports BackupMissing and makes nothing.
    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::BackupMissing);
    table.createAndFill(vegaStocks(pair));
    table.insert({QStringLiteral("VG-SON"), QStringLiteral("ETA-1"), {}, QStringLiteral("H"), 2.5});
    // A live table blocks the restore.
    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::TableExists);
    const db::RowSet before = table.rows();

    QCOMPARE(table.backupAndDrop(), DropOutcome::Dropped);
    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::Restored);
    const db::RowSet after = table.rows();
    // Ids are left out; the five data columns must match in content and in row order.
    for (const char* column : {"B_KOD", "E_KOD", "ACIKLAMA", "TIP", "CARP"})
        QCOMPARE(DemoPair::texts(after, QLatin1String(column)), DemoPair::texts(before, QLatin1String(column)));
    // The backup went back into the table.
    QVERIFY(!mapping::masterTableExists(pair.eta(), mapping::sql::MasterTable::StockMappingBackup));

    const qint32 added = table.insert({QStringLiteral("VG-YENİ"), {}, {}, QStringLiteral("S"), 0});
    const db::RowSet rows = table.rows();
    // The new row is listed last by rows() and carries the Id insert returned.
    QCOMPARE(rows.row(rows.rowCount() - 1).integer("Id"), added);
    QCOMPARE(rows.row(rows.rowCount() - 1).text("B_KOD"), QStringLiteral("VG-YENİ"));
    const db::RowSet indexes =
        db::Query(pair.eta(), QStringLiteral("PRAGMA ETA_MASTERV8.index_list(KRV_VEGASTKGRUP)")).open();
    // The restored table has exactly one index, the one on B_KOD.
    QCOMPARE(DemoPair::texts(indexes, QStringLiteral("name")), QStringList{"IX_KRV_VEGASTKGRUP_B_KOD"});
}

void TestStockMappingTable::writesToAMissingTableSayHowToMakeIt()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    StockMappingTable table(pair.eta());
    // The message the class gives for a missing live table; the two checks fix its opening and its
    // quoted command name.
    const QString message = mapping::missingTableMessage(mapping::sql::MasterTable::StockMapping);
    QVERIFY(message.startsWith(QStringLiteral("KRV_VEGASTKGRUP Tablosu bulunamadı. ")));
    QVERIFY(message.contains(QStringLiteral("\"Yedekten Geri Yükle\"")));
    // True only for a db::ValidationError with exactly this message; a write that does not throw
    // gives false, and any other exception leaves the lambda and fails the test.
    const auto refused = [&](const std::function<void()>& write) {
        try {
            write();
        } catch (const db::ValidationError& error) {
            return error.message() == message;
        }
        return false;
    };
    QVERIFY(refused([&] { table.insert({QStringLiteral("VG-1"), {}, {}, {}, 0}); }));
    // Id 1 is never created here, so the missing-table message must come before any lookup of the
    // row.
    QVERIFY(refused([&] { table.update(1, {QStringLiteral("VG-1"), {}, {}, {}, 0}); }));
    QVERIFY(refused([&] { table.remove(1); }));
}

void TestStockMappingTable::warnsOfAnEtaCodeWithoutACard()
{
    // A plain pair without the demo contents, holding one stock card and one service card.
    DemoPair pair;
    pair.addStockCard(QStringLiteral("STK-1"), QStringLiteral("ÇAY"), QStringLiteral("ADET"));
    pair.addService(QStringLiteral("HIZ-1"), QStringLiteral("NAKLİYE"), QStringLiteral("ADET"), {}, {});
    const StockMappingTable table(pair.eta());
    const auto warning = [&](const char* code, const char* type) {
        return table.cardWarning({QStringLiteral("VG"), QString::fromUtf8(code), {}, QString::fromLatin1(type), 0});
    };
    // An empty E_KOD needs no card; a code of a card of the type's own kind gives no warning, and
    // an empty type gives none for a stock card's code.
    QCOMPARE(warning("", "S"), QString());
    QCOMPARE(warning("STK-1", "S"), QString());
    QCOMPARE(warning("STK-1", ""), QString());
    QCOMPARE(warning("HIZ-1", "H"), QString());
    // A code belonging to the other kind of card is warned of by code and kind.
    QVERIFY(warning("HIZ-1", "S").startsWith(QStringLiteral("ETA STOK 'HIZ-1' hiçbir stok kartının kodu değil.")));
    QVERIFY(warning("STK-1", "H").startsWith(QStringLiteral("ETA STOK 'STK-1' hiçbir hizmet kartının kodu değil.")));
    // A code of no card at all also gets a warning.
    QVERIFY(!warning("YOK", "S").isEmpty());
}

QTEST_GUILESS_MAIN(TestStockMappingTable)
#include "tst_stockmappingtable.moc"
