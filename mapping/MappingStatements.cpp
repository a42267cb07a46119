/*
 * Builds the SQL text for the two mapping tables in ETA_MASTERV8 and their KRV2_ backups, plus
 * lookups of ETA's stock and service cards. Every function returns a fixed string except
 * masterTableExists, which inserts a table name. The table classes run these statements in
 * sequences such as create, index, copy rows, then drop backup. Row edits use named parameters
 * with a p prefix; the fill uses names without it.
 */
#include "mapping/MappingStatements.h"

namespace mapping::sql {

QString createStockMapping()
{
    // B_KOD is the only required text column and Carp defaults to 0, so a row filled without a
    // multiplier reads 0.
    return QStringLiteral(
        " CREATE TABLE [ETA_MASTERV8].[dbo].[KRV_VEGASTKGRUP](  [Id] [int] IDENTITY(1,1) NOT NULL PRIMARY KEY, "
        "[E_KOD] [nvarchar](50) NULL,      [B_KOD] [nvarchar](50) NOT NULL, [ACIKLAMA] [nvarchar](250) NULL,  "
        "[TIP] [VARCHAR] (10) NULL, [Carp] [float] NULL DEFAULT ((0))      ) ON [PRIMARY]                         ");
}

QString indexStockMapping()
{
    // The index on B_KOD serves the per-code lookup in otherStockMappingRow.
    return QStringLiteral("CREATE INDEX IX_KRV_VEGASTKGRUP_B_KOD ON ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD)");
}

QString stockMappingRows()
{
    return QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP ORDER BY Id");
}

QString fillStockMapping()
{
    // Only B_KOD, E_KOD and ACIKLAMA come from parameters, each right-trimmed by the server; TIP
    // is always 'S'.
    return QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,E_KOD,ACIKLAMA,TIP) "
                          "VALUES (RTRIM(:bKod),RTRIM(:eKod),RTRIM(:bAcik),'S');");
}

QString dropStockMappingBackup()
{
    // The OBJECT_ID guard makes this do nothing when there is no backup. The same text clears the
    // old backup before a drop and removes the used backup after a restore.
    return QStringLiteral(" IF OBJECT_ID('ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP', 'U') IS NOT NULL "
                          "DROP TABLE ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP");
}

QString backupStockMapping()
{
    // SELECT INTO makes the backup table itself, copying the rows with their Id values.
    return QStringLiteral(" SELECT * INTO ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP ");
}

QString dropStockMapping()
{
    return QStringLiteral(" IF OBJECT_ID('ETA_MASTERV8.dbo.KRV_VEGASTKGRUP', 'U') IS NOT NULL "
                          "DROP TABLE [ETA_MASTERV8].[dbo].[KRV_VEGASTKGRUP] ");
}

QString restoreStockMapping()
{
    // In key order, so that the restored rows keep their order (the first row of a code is the one used).
    return QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,E_KOD,ACIKLAMA,TIP,Carp) "
                          "SELECT B_KOD,E_KOD,ACIKLAMA,TIP,Carp FROM ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP ORDER BY Id");
}

QString insertStockMappingRow()
{
    // The OUTPUT clause returns the new Id as a one-row result, which insertAndReadId reads.
    return QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,E_KOD,ACIKLAMA,TIP,Carp) "
                          "OUTPUT INSERTED.Id VALUES (:pBKod,:pEKod,:pAcik,:pTip,:pCarp)");
}

QString updateStockMappingRow()
{
    // Every column is rewritten, so an update needs the full row, not just the changed fields.
    return QStringLiteral("UPDATE ETA_MASTERV8.dbo.KRV_VEGASTKGRUP SET B_KOD=:pBKod,E_KOD=:pEKod,ACIKLAMA=:pAcik,"
                          "TIP=:pTip,Carp=:pCarp WHERE Id=:pId");
}

QString deleteStockMappingRow()
{
    return QStringLiteral("DELETE FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP WHERE Id=:pId");
}

QString otherStockMappingRow()
{
    // Locked to the end of the transaction, so that a second operator cannot add the same code meanwhile.
    return QStringLiteral("SELECT TOP (1) Id FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP WITH (UPDLOCK, HOLDLOCK) "
                          "WHERE B_KOD=:pBKod AND Id<>:pId ORDER BY Id");
}

QString stockCardByCode()
{
    // TOP (1) is enough because only whether a card exists is used.
    return QStringLiteral("SELECT TOP (1) STKKOD FROM STKKART WHERE STKKOD=:pKod");
}

QString serviceCardByCode()
{
    return QStringLiteral("SELECT TOP (1) HIZKOD FROM HIZMET WHERE HIZKOD=:pKod");
}

QString etaCardsDistinct()
{
    // UNION removes duplicate code and name pairs, across and within both tables, and sorts by
    // code then name, so stock and service cards are interleaved.
    return QStringLiteral("SELECT STKKOD,STKCINSI FROM STKKART  UNION  SELECT HIZKOD AS STKKOD,HIZADI AS STKCINSI "
                          "FROM HIZMET ORDER BY STKKOD,STKCINSI");
}

QString etaCardsAll()
{
    // KAYNAK keeps the stock cards before the service cards, each in code order.
    return QStringLiteral("SELECT STKKOD,STKCINSI FROM (SELECT STKKOD,STKCINSI,1 AS KAYNAK FROM STKKART UNION ALL "
                          "SELECT HIZKOD AS STKKOD,HIZADI AS STKCINSI,2 AS KAYNAK FROM HIZMET) KARTLAR "
                          "ORDER BY KAYNAK,STKKOD");
}

QString createAccountingGroups()
{
    return QStringLiteral(" CREATE TABLE ETA_MASTERV8.[dbo].[KRV_VEGAMUHGRUP](  [Id] [int] IDENTITY(1,1) NOT NULL "
                          "PRIMARY KEY, "
                          "[VEGA_KOD] [nvarchar](50) NULL,      [MUH_KOD] [nvarchar](50) NOT NULL ) "
                          "ON [PRIMARY]                         ");
}

QString indexAccountingGroups()
{
    return QStringLiteral("CREATE INDEX IX_KRV_VEGAMUHGRUP_VEGA_KOD ON ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP (VEGA_KOD)");
}

QString insertInitialAccountingGroup()
{
    return QStringLiteral(
        "INSERT INTO ETA_MASTERV8.[dbo].KRV_VEGAMUHGRUP (VEGA_KOD,MUH_KOD) VALUES ('299','600 01 699');");
}

QString accountingGroupRows()
{
    // In key order: the transfer takes the last group that matches, so the order decides the account.
    return QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP ORDER BY Id");
}

QString backupAccountingGroups()
{
    return QStringLiteral(" SELECT * INTO ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP");
}

QString restoreAccountingGroups()
{
    // The Id column is left out, so the new table numbers the rows afresh in backup order: backup
    // Ids 3, 7, 9 become 1, 2, 3.
    return QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP (VEGA_KOD,MUH_KOD) "
                          "SELECT VEGA_KOD,MUH_KOD FROM ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP ORDER BY Id");
}

QString dropAccountingGroupsBackup()
{
    // This drop has no OBJECT_ID guard, unlike the stock backup's drop; restoreMasterTable runs it
    // only after finding the backup.
    return QStringLiteral("DROP TABLE ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP");
}

QString dropAccountingGroups()
{
    return QStringLiteral(" IF OBJECT_ID('ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP', 'U') IS NOT NULL "
                          "DROP TABLE ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP ");
}

QString insertAccountingGroupRow()
{
    return QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP (VEGA_KOD,MUH_KOD) OUTPUT INSERTED.Id VALUES "
                          "(:pVegaKod,:pMuhKod)");
}

QString updateAccountingGroupRow()
{
    return QStringLiteral(
        "UPDATE ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP SET VEGA_KOD=:pVegaKod,MUH_KOD=:pMuhKod WHERE Id=:pId");
}

QString deleteAccountingGroupRow()
{
    return QStringLiteral("DELETE FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP WHERE Id=:pId");
}

QString masterTableName(MasterTable table)
{
    // Each enum value has a case; the empty string after the switch covers only a value outside
    // the four.
    switch (table) {
    case MasterTable::StockMapping:
        return QStringLiteral("KRV_VEGASTKGRUP");
    case MasterTable::StockMappingBackup:
        return QStringLiteral("KRV2_VEGASTKGRUP");
    case MasterTable::AccountingGroups:
        return QStringLiteral("KRV_VEGAMUHGRUP");
    case MasterTable::AccountingGroupsBackup:
        return QStringLiteral("KRV2_VEGAMUHGRUP");
    }
    return {};
}

QString masterTableExists(MasterTable table)
{
    // OBJECT_ID with type 'U' looks only for a user table, e.g. StockMapping gives
    // OBJECT_ID('ETA_MASTERV8.dbo.KRV_VEGASTKGRUP', 'U').
    return QStringLiteral("SELECT OBJECT_ID('ETA_MASTERV8.dbo.%1', 'U') AS ObjectId").arg(masterTableName(table));
}

} // namespace mapping::sql
