/*
 * Runs the drop and restore commands the mapping dialogs share: each runs the given callback under
 * a busy cursor and turns its outcome into an information or warning box naming the live and
 * backup tables. backupOf picks the backup name in every message, and only askAndDrop asks before
 * acting. Both return true only for the outcome that changed the table, which the dialogs use to
 * decide whether to reload their grid.
 */
#include "mapping/gui/MappingCommands.h"

#include "widgets/BusyCursor.h"
#include "widgets/MessageBox.h"

namespace mapping::gui {

namespace {

using sql::MasterTable;
using sql::masterTableName;

MasterTable backupOf(MasterTable table)
{
    // StockMapping gives StockMappingBackup; every other value, AccountingGroups included, gives
    // AccountingGroupsBackup.
    return table == MasterTable::StockMapping ? MasterTable::StockMappingBackup : MasterTable::AccountingGroupsBackup;
}

QString dropQuestion(MasterTable table)
{
    // Only the stock mapping's backup is replaced; the accounting groups' is kept until it is restored.
    const QString replaces =
        table == MasterTable::StockMapping ? QStringLiteral(" (önceki yedeğin yerine)") : QString();
    // %1 takes the live name, %2 the backup name and %3 the replacement note or nothing.
    return QStringLiteral("%1 tablosu önce %2 adıyla yedeklenecek%3, sonra silinecek. Tablo \"Yedekten Geri Yükle\" "
                          "ile geri alınabilir. Emin misiniz?")
        .arg(masterTableName(table), masterTableName(backupOf(table)), replaces);
}

} // namespace

bool askAndDrop(QWidget* window, MasterTable table, const std::function<DropOutcome()>& drop)
{
    // Declining returns false before the callback runs, so the table is untouched.
    if (!widgets::MessageBox::confirm(window, dropQuestion(table)))
        return false;
    // Dropped is only the starting value; drop() overwrites it before the switch reads it.
    DropOutcome outcome = DropOutcome::Dropped;
    {
        widgets::BusyCursor busy;
        outcome = drop();
    }
    const QString live = masterTableName(table);
    const QString backup = masterTableName(backupOf(table));
    // Only Dropped returns true; both warnings return false, so the caller keeps its grid as it
    // is.
    switch (outcome) {
    case DropOutcome::Dropped:
        widgets::MessageBox::information(
            window, QStringLiteral("%1 tablosu %2 adıyla yedeklendi ve silindi.").arg(live, backup));
        return true;
    case DropOutcome::TableMissing:
        widgets::MessageBox::warning(window,
                                     QStringLiteral("%1 Tablosu bulunamadı; hiçbir şey yapılmadı. Son yedek (%2) "
                                                    "korunuyor.")
                                         .arg(live, backup));
        return false;
    case DropOutcome::BackupExists:
        widgets::MessageBox::warning(
            window, QStringLiteral("Yedek tablo %1 zaten var; tablo silinmedi. Önceki yedek korunuyor.").arg(backup));
        return false;
    }
    // Reached only for a value outside the three listed outcomes.
    return false;
}

bool restore(QWidget* window, MasterTable table, const std::function<RestoreOutcome()>& restore)
{
    // Unlike askAndDrop, this runs the callback without asking; the outcome message is the only
    // feedback.
    RestoreOutcome outcome = RestoreOutcome::Restored;
    {
        widgets::BusyCursor busy;
        outcome = restore();
    }
    const QString live = masterTableName(table);
    const QString backup = masterTableName(backupOf(table));
    switch (outcome) {
    case RestoreOutcome::Restored:
        widgets::MessageBox::information(window,
                                         QStringLiteral("%1 tablosu %2 yedeğinden geri yüklendi.").arg(live, backup));
        return true;
    case RestoreOutcome::TableExists:
        widgets::MessageBox::warning(window,
                                     QStringLiteral("%1 tablosu zaten var; yedekten geri yüklenmedi. Yedek (%2) "
                                                    "olduğu gibi duruyor.")
                                         .arg(live, backup));
        return false;
    case RestoreOutcome::BackupMissing:
        widgets::MessageBox::warning(
            window, QStringLiteral("Yedek tablo %1 bulunamadı; geri yüklenecek bir şey yok.").arg(backup));
        return false;
    }
    return false;
}

} // namespace mapping::gui
