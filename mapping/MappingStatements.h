#pragma once

#include <QString>

// The two mapping tables of the program in ETA's master database, named in three parts so that
// either connection reaches them.
namespace mapping::sql {

// Stock code mapping KRV_VEGASTKGRUP (run on the ETA connection).
QString createStockMapping();
QString stockMappingRows();
// One mapping row per VEGA stock card: :bKod, :eKod, :bAcik (trailing blanks removed by the server).
QString fillStockMapping();
// Starting over, in this order: remove the old backup, copy the live table, drop it.
QString dropStockMappingBackup();
QString backupStockMapping();
QString dropStockMapping();
// ETA stock cards followed by service cards as STKKOD, STKCINSI: the listing's list without
// duplicates, the mapping window's list with them.
QString etaCardsDistinct();
QString etaCardsAll();

// Accounting groups KRV_VEGAMUHGRUP (the window runs these on the VEGA connection).
QString createAccountingGroups();
QString insertInitialAccountingGroup();
QString accountingGroupRows();
QString backupAccountingGroups();
QString dropAccountingGroups();

} // namespace mapping::sql
