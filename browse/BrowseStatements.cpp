#include "browse/BrowseStatements.h"

#include "db/Error.h"

namespace browse::sql {

namespace {

const QString kCustomerRows =
    QStringLiteral(" *,ADRESLER.ADRTEL1,ADRESLER.ADRADRES1,ADRESLER.ADRADRES2 From CARKART With (NOLOCK) "
                   "Left Join ADRESLER With (NOLOCK) On (CARKART.CARKOD=ADRESLER.ADRKOD1 AND ADRITEMNO=1) WHERE ");

QString combinatorText(Combinator combinator)
{
    return combinator == Combinator::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
}

QString checkedField(const QString& field, const QStringList& allowed)
{
    if (!allowed.contains(field)) {
        throw db::ValidationError(QStringLiteral("Stok aramasında bu alan kullanılamaz: '%1'").arg(field),
                                  QStringLiteral("Stok arama"));
    }
    return field;
}

} // namespace

Combinator combinatorFromText(const QString& text)
{
    return text == QLatin1String("Veya") ? Combinator::Or : Combinator::And;
}

QString customersByCode()
{
    return QStringLiteral("Select TOP 500") + kCustomerRows + QStringLiteral("CARKOD LIKE :pKod Order By CARKOD");
}

QString customersByTitle()
{
    return QStringLiteral("Select TOP 100") + kCustomerRows + QStringLiteral("CARUNVAN LIKE :pUnvan Order By CARUNVAN");
}

QString customerTransactions()
{
    return QStringLiteral("select TOP 100 * From CARHAR WHERE CARHARCARKOD=:pCarKod ORDER BY CARHARTAR DESC");
}

QStringList stockSearchFirstFields()
{
    return {QStringLiteral("STKKOD"),    QStringLiteral("STKCINSI"),  QStringLiteral("STKOZKOD1"),
            QStringLiteral("STKOZKOD2"), QStringLiteral("STKOZKOD3"), QStringLiteral("STKOZKOD4"),
            QStringLiteral("STKOZKOD5")};
}

QStringList stockSearchSecondFields()
{
    return stockSearchFirstFields().mid(1);
}

QString stockSearch(const QString& firstField, Combinator combinator, const QString& secondField)
{
    return QStringLiteral("Select * From STKKART With (NOLOCK)  LEFT Join STKBARKOD With (NOLOCK) On "
                          "(STKKART.STKKOD=STKBARKOD.STKBARSTKKOD )  WHERE  STKBARKOD.STKBARITEMNO=1 AND ") +
           checkedField(firstField, stockSearchFirstFields()) + QStringLiteral(" LIKE :pText1 ") +
           combinatorText(combinator) + QLatin1Char(' ') + checkedField(secondField, stockSearchSecondFields()) +
           QStringLiteral(" LIKE :pText2  Order By STKOZKOD1,STKCINSI");
}

QString stockSearchPage(const QString& firstField, Combinator combinator, const QString& secondField)
{
    return stockSearch(firstField, combinator, secondField) +
           QStringLiteral(",STKKOD,STKBARITEMNO OFFSET :pSkip ROWS FETCH NEXT :pTake ROWS ONLY");
}

QString updateStockNote()
{
    return QStringLiteral("UPDATE STKKART SET STKACIK5=:pAcik5 WHERE STKKOD=:pStkKod");
}

QString prices()
{
    return QStringLiteral(
        "SELECT STKFIYNO AS 'Fiyat No', STKFTFIYADI AS 'Fiyat Adı', STKFIYDEPKOD AS 'Depo Kodu', "
        "STKFIYTUTAR AS 'Fiyat',  STKFIYDOVKOD AS 'Döviz Kodu', STKFIYDOVTUR AS 'Döviz Türü' ,"
        "STKFIYISKYUZ1,STKFIYISKYUZ2,STKFIYISKYUZ3 FROM STKFIYAT WITH(NOLOCK) LEFT JOIN STKFIYTIP WITH(NOLOCK) "
        "ON STKFIYAT.STKFIYNO=STKFIYTIP.STKFTFIYNO WHERE STKFIYSTKKOD=:STKKOD AND STKFIYNO=:pFiyatNo");
}

QString barcodes()
{
    return QStringLiteral("SELECT * FROM STKBARKOD ORDER BY STKBARKOD");
}

QString updateBarcode()
{
    return QStringLiteral(
        "UPDATE STKBARKOD SET STKBARKOD=:pBarkod WHERE STKBARSTKKOD=:pStkKod AND STKBARITEMNO=:pItemNo");
}

QString latestInvoices()
{
    return QStringLiteral("SELECT TOP 100 * FROM FATFIS order by FATFISREFNO DESC");
}

QString invoiceSearch(Combinator combinator)
{
    return QStringLiteral("Select * From FATFIS With (NOLOCK)    WHERE FATFISCARKOD  LIKE :pKod ") +
           combinatorText(combinator) + QStringLiteral(" FATFISCARUNVAN LIKE :pUnvan  Order By FATFISTAR,FATFISREFNO");
}

QString invoiceLines()
{
    return QStringLiteral("SELECT * FROM FATHAR where FATHARREFNO=:pRefNo");
}

} // namespace browse::sql
