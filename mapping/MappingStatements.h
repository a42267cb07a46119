#pragma once

#include <QString>

// The two mapping tables of the program in ETA's master database, named in three parts so that
// either connection reaches them.
namespace mapping::sql {

// Stock code mapping KRV_VEGASTKGRUP (run on the ETA connection). The program's own definition: the
// table with its key, then the index on the VEGA code.
QString createStockMapping();
QString indexStockMapping();
QString stockMappingRows();
// One mapping row per VEGA stock card: :bKod, :eKod, :bAcik (trailing blanks removed by the server).
QString fillStockMapping();
// Starting over, in this order: remove the old backup, copy the live table, drop it.
QString dropStockMappingBackup();
QString backupStockMapping();
QString dropStockMapping();
// The backup's rows into a live table made from the definition, in their order.
QString restoreStockMapping();
// ETA stock cards followed by service cards as STKKOD, STKCINSI: the listing's list without
// duplicates, the mapping window's list with them.
QString etaCardsDistinct();
QString etaCardsAll();

// The row edits of the stock code mapping window: :pBKod, :pEKod, :pAcik, :pTip, :pCarp, and :pId
// (the server's row number) for an update or a delete.
// The insert returns the new row's number as Id.
QString insertStockMappingRow();
QString updateStockMappingRow();
QString deleteStockMappingRow();
// Another row (not :pId) for VEGA code :pBKod, locked for the rest of the transaction.
QString otherStockMappingRow();
// ETA's stock card or service card with code :pKod.
QString stockCardByCode();
QString serviceCardByCode();

// Accounting groups KRV_VEGAMUHGRUP, over the ETA connection like the stock code mapping.
QString createAccountingGroups();
QString indexAccountingGroups();
QString insertInitialAccountingGroup();
QString accountingGroupRows();
QString backupAccountingGroups();
QString dropAccountingGroups();
QString restoreAccountingGroups();
QString dropAccountingGroupsBackup();
// Row edits: :pVegaKod, :pMuhKod, and :pId for an update or a delete; the insert returns Id.
QString insertAccountingGroupRow();
QString updateAccountingGroupRow();
QString deleteAccountingGroupRow();

// The tables of the program in ETA's master database, live and backup.
enum class MasterTable
{
    StockMapping,
    StockMappingBackup,
    AccountingGroups,
    AccountingGroupsBackup
};
QString masterTableName(MasterTable table);
// One row whose ObjectId is NULL when the table does not exist.
QString masterTableExists(MasterTable table);

} // namespace mapping::sql
