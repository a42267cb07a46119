/*
 * Tests AccountingGroupTable against a fresh small demo pair per test, checking the table through
 * the class and also by counting rows directly in the live and backup tables. Creating the table
 * seeds one row, and creating it again throws. backupAndDrop reports TableMissing, Dropped or
 * BackupExists, and it never overwrites a backup that is already there. Row edits keep the rows in
 * key order and reject a blank second field. restoreFromBackup uses the backup up, so a later drop
 * can make a new one.
 */
#include "testsupport/DemoPair.h"

#include "db/Error.h"
#include "mapping/AccountingGroupTable.h"
#include "testsupport/TestEngine.h"

#include <QTest>

using testsupport::DemoPair;

using mapping::AccountingGroupTable;
using mapping::DropOutcome;

namespace {

// Full names of the live and backup tables, so counts can be read past the class under test.
const QString kLive = QStringLiteral("ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP");
const QString kBackup = QStringLiteral("ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP");

} // namespace

class TestAccountingGroupTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void createWithTheInitialRow();
    void dropNeverReplacesTheBackup();
    void rowEdits();
    void restoreAndMissingTable();
};

void TestAccountingGroupTable::createWithTheInitialRow()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    AccountingGroupTable table(pair.eta());
    QVERIFY(!table.exists());
    table.create();
    const db::RowSet rows = table.rows();
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.row(0).text("VEGA_KOD"), QStringLiteral("299"));
    QCOMPARE(rows.row(0).text("MUH_KOD"), QStringLiteral("600 01 699"));

    // The second create throws and leaves the one seeded row, so an existing table is not
    // replaced.
    QVERIFY_THROWS_EXCEPTION(std::exception, table.create());
    QCOMPARE(pair.count(pair.eta(), kLive), 1);
}

void TestAccountingGroupTable::dropNeverReplacesTheBackup()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    AccountingGroupTable table(pair.eta());
    // A fresh pair has no live table, so there is nothing to back up or drop.
    QCOMPARE(table.backupAndDrop(), DropOutcome::TableMissing);

    table.create();
    table.insert({QStringLiteral("KDV2/10"), QStringLiteral("600 01 700")});
    QCOMPARE(table.backupAndDrop(), DropOutcome::Dropped);
    QVERIFY(!table.exists());
    // The backup holds the seeded row plus the one inserted: 1 + 1 = 2.
    QCOMPARE(pair.count(pair.eta(), kBackup), 2);

    table.create();
    // The backup from the earlier drop is still there, so this drop stops: the live table keeps
    // its 1 row and the backup keeps its 2.
    QCOMPARE(table.backupAndDrop(), DropOutcome::BackupExists);
    QVERIFY(table.exists());
    QCOMPARE(pair.count(pair.eta(), kLive), 1);
    QCOMPARE(pair.count(pair.eta(), kBackup), 2);
}

void TestAccountingGroupTable::rowEdits()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    AccountingGroupTable table(pair.eta());
    table.create();
    const qint32 id = table.insert({QString(), QStringLiteral(" 600 01 701 ")});
    table.update(id, {QStringLiteral("9/10"), QStringLiteral("600 01 702")});
    // In key order, the order in which the transfer tries them (the last match wins).
    const db::RowSet rows = table.rows();
    QCOMPARE(DemoPair::texts(rows, QStringLiteral("VEGA_KOD")),
             (QStringList{QStringLiteral("299"), QStringLiteral("9/10")}));
    QCOMPARE(rows.row(1).integer("Id"), id);
    QCOMPARE(rows.row(1).text("MUH_KOD"), QStringLiteral("600 01 702"));

    // A second field of only blanks makes the update throw.
    QVERIFY_THROWS_EXCEPTION(std::exception, table.update(id, {QStringLiteral("9/10"), QStringLiteral("   ")}));
    table.remove(id);
    QCOMPARE(table.rows().rowCount(), 1);
    // The id was already removed, so a second remove throws instead of doing nothing.
    QVERIFY_THROWS_EXCEPTION(std::exception, table.remove(id));
}

// After "Drop" the rows come back from the backup in their order, and a new row sorts after them.
void TestAccountingGroupTable::restoreAndMissingTable()
{
    DemoPair pair(DemoPair::Contents::SmallDemo);
    AccountingGroupTable table(pair.eta());
    table.create();
    table.insert({QStringLiteral("KDV2/10"), QStringLiteral("600 01 700")});
    table.insert({QStringLiteral("9/10"), QStringLiteral("600 01 702")});
    QCOMPARE(table.backupAndDrop(), DropOutcome::Dropped);
    // With the live table gone, insert throws a ValidationError.
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, table.insert({QStringLiteral("X"), QStringLiteral("600")}));

    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::Restored);
    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::TableExists);
    const qint32 added = table.insert({QStringLiteral("X"), QStringLiteral("600 01 703")});
    const db::RowSet rows = table.rows();
    // The restored rows come back in their backed-up order (299, KDV2/10, 9/10), and the new row X
    // sorts after them.
    QCOMPARE(DemoPair::texts(rows, QStringLiteral("VEGA_KOD")), (QStringList{"299", "KDV2/10", "9/10", "X"}));
    QCOMPARE(rows.row(3).integer("Id"), added);
    // The backup was used up, so the next "Drop" can make a new one.
    QCOMPARE(table.backupAndDrop(), DropOutcome::Dropped);
    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::Restored);
    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::TableExists);
    table.backupAndDrop();
    // The backup is dropped behind the class's back, so the restore must report BackupMissing.
    pair.exec(pair.eta(), QStringLiteral("DROP TABLE ") + kBackup);
    QCOMPARE(table.restoreFromBackup(), mapping::RestoreOutcome::BackupMissing);
}

QTEST_GUILESS_MAIN(TestAccountingGroupTable)
#include "tst_accountinggrouptable.moc"
