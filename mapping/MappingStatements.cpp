#include "mapping/MappingStatements.h"

namespace mapping::sql {

QString createStockMapping()
{
    return QStringLiteral(
        " CREATE TABLE [ETA_MASTERV8].[dbo].[KRV_VEGASTKGRUP](  [Id] [int] IDENTITY(1,1) NOT NULL, "
        "[E_KOD] [nvarchar](50) NULL,      [B_KOD] [nvarchar](50) NOT NULL, [ACIKLAMA] [nvarchar](250) NULL,  "
        "[TIP] [VARCHAR] (10) NULL, [Carp] [float] NULL DEFAULT ((0))      ) ON [PRIMARY]                         ");
}

QString stockMappingRows()
{
    return QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP ORDER BY Id");
}

QString fillStockMapping()
{
    return QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,E_KOD,ACIKLAMA,TIP) "
                          "VALUES (RTRIM(:bKod),RTRIM(:eKod),RTRIM(:bAcik),'S');");
}

QString dropStockMappingBackup()
{
    return QStringLiteral(" IF OBJECT_ID('ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP', 'U') IS NOT NULL "
                          "DROP TABLE ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP");
}

QString backupStockMapping()
{
    return QStringLiteral(" SELECT * INTO ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP ");
}

QString dropStockMapping()
{
    return QStringLiteral(" IF OBJECT_ID('ETA_MASTERV8.dbo.KRV_VEGASTKGRUP', 'U') IS NOT NULL "
                          "DROP TABLE [ETA_MASTERV8].[dbo].[KRV_VEGASTKGRUP] ");
}

QString insertStockMappingRow()
{
    return QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,E_KOD,ACIKLAMA,TIP,Carp) "
                          "VALUES (:pBKod,:pEKod,:pAcik,:pTip,:pCarp)");
}

QString updateStockMappingRow()
{
    return QStringLiteral("UPDATE ETA_MASTERV8.dbo.KRV_VEGASTKGRUP SET B_KOD=:pBKod,E_KOD=:pEKod,ACIKLAMA=:pAcik,"
                          "TIP=:pTip,Carp=:pCarp WHERE Id=:pId");
}

QString deleteStockMappingRow()
{
    return QStringLiteral("DELETE FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP WHERE Id=:pId");
}

QString etaCardsDistinct()
{
    return QStringLiteral(
        "SELECT STKKOD,STKCINSI FROM STKKART  UNION  SELECT HIZKOD AS STKKOD,HIZADI AS STKCINSI FROM HIZMET   ");
}

QString etaCardsAll()
{
    return QStringLiteral(
        "SELECT STKKOD,STKCINSI FROM STKKART UNION ALL SELECT HIZKOD AS STKKOD,HIZADI AS STKCINSI FROM HIZMET   ");
}

QString createAccountingGroups()
{
    return QStringLiteral(" CREATE TABLE ETA_MASTERV8.[dbo].[KRV_VEGAMUHGRUP](  [Id] [int] IDENTITY(1,1) NOT NULL, "
                          "[VEGA_KOD] [nvarchar](50) NULL,      [MUH_KOD] [nvarchar](50) NOT NULL ) "
                          "ON [PRIMARY]                         ");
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

QString dropAccountingGroups()
{
    return QStringLiteral(" IF OBJECT_ID('ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP', 'U') IS NOT NULL "
                          "DROP TABLE ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP ");
}

QString insertAccountingGroupRow()
{
    return QStringLiteral(
        "INSERT INTO ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP (VEGA_KOD,MUH_KOD) VALUES (:pVegaKod,:pMuhKod)");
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
    return QStringLiteral("SELECT OBJECT_ID('ETA_MASTERV8.dbo.%1', 'U') AS ObjectId").arg(masterTableName(table));
}

QString lastInsertedId()
{
    return QStringLiteral("SELECT CAST(@@IDENTITY AS INT) AS Id");
}

} // namespace mapping::sql
