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
    return QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP");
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
    return QStringLiteral(" DROP TABLE [ETA_MASTERV8].[dbo].[KRV_VEGASTKGRUP] ");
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
    return QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP");
}

QString backupAccountingGroups()
{
    return QStringLiteral(" SELECT * INTO ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP");
}

QString dropAccountingGroups()
{
    return QStringLiteral(" DROP TABLE ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP ");
}

} // namespace mapping::sql
