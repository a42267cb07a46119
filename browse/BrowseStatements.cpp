/*
 * Builds the SQL texts of the browse windows as plain strings. Values always reach the statements
 * as named parameters. The only text spliced in is field names, which checkedField first matches
 * against the fixed drop-down lists. likeCondition makes one LIKE test and criteria joins the
 * tests in use into one bracketed group. The stock and invoice searches add " WHERE " only when
 * that group is not empty, and each "Page" variant appends OFFSET/FETCH to the same ordered
 * statement.
 */
#include "browse/BrowseStatements.h"

#include "db/Error.h"

namespace browse::sql {

namespace {

// Starts with a space and ends with "WHERE ", so it fits between "Select TOP n" and a condition.
// The left join on address item 1 still lists an account that has no address, with its address
// columns empty.
const QString kCustomerRows =
    QStringLiteral(" *,ADRESLER.ADRTEL1,ADRESLER.ADRADRES1,ADRESLER.ADRADRES2 From CARKART With (NOLOCK) "
                   "Left Join ADRESLER With (NOLOCK) On (CARKART.CARKOD=ADRESLER.ADRKOD1 AND ADRITEMNO=1) WHERE ");

QString combinatorText(Combinator combinator)
{
    // Any value other than Or means AND.
    return combinator == Combinator::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
}

// OFFSET/FETCH is accepted by SQL Server only after an ORDER BY, which every statement it is
// appended to has.
const QString kPage = QStringLiteral(" OFFSET :pSkip ROWS FETCH NEXT :pTake ROWS ONLY");

QString checkedField(const QString& field, const QStringList& allowed)
{
    // An empty field passes and means "no criterion". Any other field must be in the list,
    // otherwise a ValidationError stops the statement from being built.
    if (!field.isEmpty() && !allowed.contains(field)) {
        throw db::ValidationError(QStringLiteral("Stok aramasında bu alan kullanılamaz: '%1'").arg(field),
                                  QStringLiteral("Stok arama"));
    }
    return field;
}

// "field LIKE :parameter", the typed text's own "\" and "[" made literal by the escape character.
QString likeCondition(const QString& field, const QString& parameter)
{
    // For instance ("CARKOD", "pKod") gives "CARKOD LIKE :pKod ESCAPE '\'"; the C++ "\\" is a
    // single backslash in SQL.
    return field + QStringLiteral(" LIKE :") + parameter + QStringLiteral(" ESCAPE '\\'");
}

// The criteria in use, joined by the combinator in brackets, so that a condition added after them
// binds to all of them; nothing when no criterion is in use.
QString criteria(const QStringList& conditions, Combinator combinator)
{
    if (conditions.isEmpty())
        return {};
    // Two conditions with Or give "(A LIKE :p1 OR B LIKE :p2)". A single condition is still
    // bracketed.
    return QLatin1Char('(') + conditions.join(combinatorText(combinator)) + QLatin1Char(')');
}

} // namespace

Combinator combinatorFromText(const QString& text)
{
    // An exact, case-sensitive match; "veya" or any other text gives And.
    return text == QLatin1String("Veya") ? Combinator::Or : Combinator::And;
}

QString customersByCode()
{
    // At most 500 rows, in code order.
    return QStringLiteral("Select TOP 500") + kCustomerRows +
           likeCondition(QStringLiteral("CARKOD"), QStringLiteral("pKod")) + QStringLiteral(" Order By CARKOD");
}

QString customersByTitle()
{
    // Accounts with the same title come in code order, so that the cap always cuts at the same one.
    return QStringLiteral("Select TOP 100") + kCustomerRows +
           likeCondition(QStringLiteral("CARUNVAN"), QStringLiteral("pUnvan")) +
           QStringLiteral(" Order By CARUNVAN,CARKOD");
}

QString customerTransactions()
{
    // Newest first. Entries on the same date are ordered by their id, so the same 100 are chosen
    // every time.
    return QStringLiteral(
        "select TOP 100 * From CARHAR WHERE CARHARCARKOD=:pCarKod ORDER BY CARHARTAR DESC,CARHARID DESC");
}

QString customerLedgerBalance()
{
    // With no entries, SUM still returns one row, and its BAKIYE is NULL.
    return QStringLiteral("SELECT SUM(CASE WHEN CARHARGCFLAG=2 THEN -CARHARTUTAR ELSE CARHARTUTAR END) AS BAKIYE "
                          "FROM CARHAR WITH (NOLOCK) WHERE CARHARCARKOD=:pCarKod");
}

QStringList stockSearchFirstFields()
{
    return {QStringLiteral("STKKOD"),    QStringLiteral("STKCINSI"),  QStringLiteral("STKOZKOD1"),
            QStringLiteral("STKOZKOD2"), QStringLiteral("STKOZKOD3"), QStringLiteral("STKOZKOD4"),
            QStringLiteral("STKOZKOD5")};
}

QStringList stockSearchSecondFields()
{
    // Drops STKKOD, so the second criterion can be any of the other six fields but never the code.
    return stockSearchFirstFields().mid(1);
}

QString stockSearch(const QString& firstField, Combinator combinator, const QString& secondField)
{
    QStringList conditions;
    // Only a name that passed checkedField is put into the text as it stands.
    if (!checkedField(firstField, stockSearchFirstFields()).isEmpty())
        conditions.append(likeCondition(firstField, QStringLiteral("pText1")));
    if (!checkedField(secondField, stockSearchSecondFields()).isEmpty())
        conditions.append(likeCondition(secondField, QStringLiteral("pText2")));
    // Empty when both fields are empty, and then the statement has no WHERE at all.
    const QString where = criteria(conditions, combinator);
    // The first barcode row is part of the join, so a card without barcodes is found too, once.
    return QStringLiteral("Select * From STKKART With (NOLOCK)  LEFT Join STKBARKOD With (NOLOCK) On "
                          "(STKKART.STKKOD=STKBARKOD.STKBARSTKKOD AND STKBARKOD.STKBARITEMNO=1) ") +
           (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
           QStringLiteral("  Order By STKOZKOD1,STKCINSI,STKKOD");
}

QString stockSearchPage(const QString& firstField, Combinator combinator, const QString& secondField)
{
    // The order comes from stockSearch's ORDER BY; the paging text is written out here rather than
    // taken from kPage.
    return stockSearch(firstField, combinator, secondField) +
           QStringLiteral(" OFFSET :pSkip ROWS FETCH NEXT :pTake ROWS ONLY");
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

QString barcodesForRenumbering()
{
    // Locked until the transaction ends, so that no row changes between this read and its update.
    return QStringLiteral("SELECT STKBARSTKKOD,STKBARITEMNO,STKBARKOD FROM STKBARKOD WITH (UPDLOCK, HOLDLOCK) "
                          "ORDER BY STKBARKOD,STKBARSTKKOD,STKBARITEMNO");
}

QString updateBarcode()
{
    // Updates only the barcode; the card and item number that identify the row are left as they
    // are.
    return QStringLiteral(
        "UPDATE STKBARKOD SET STKBARKOD=:pBarkod WHERE STKBARSTKKOD=:pStkKod AND STKBARITEMNO=:pItemNo");
}

QString latestInvoices()
{
    // The 100 highest reference numbers, highest first.
    return QStringLiteral("SELECT TOP 100 * FROM FATFIS order by FATFISREFNO DESC");
}

QString invoiceSearch(bool byCode, Combinator combinator, bool byTitle)
{
    QStringList conditions;
    if (byCode)
        conditions.append(likeCondition(QStringLiteral("FATFISCARKOD"), QStringLiteral("pKod")));
    if (byTitle)
        conditions.append(likeCondition(QStringLiteral("FATFISCARUNVAN"), QStringLiteral("pUnvan")));
    const QString where = criteria(conditions, combinator);
    // Without criteria this lists every invoice, with no row cap.
    return QStringLiteral("Select * From FATFIS With (NOLOCK)") +
           (where.isEmpty() ? QString() : QStringLiteral("    WHERE ") + where) +
           QStringLiteral("  Order By FATFISTAR,FATFISREFNO");
}

QString latestInvoicesPage()
{
    // No TOP here: InvoiceSearch::page keeps :pSkip + :pTake within the newest 100 itself.
    return QStringLiteral("SELECT * FROM FATFIS order by FATFISREFNO DESC") + kPage;
}

QString invoiceSearchPage(bool byCode, Combinator combinator, bool byTitle)
{
    return invoiceSearch(byCode, combinator, byTitle) + kPage;
}

QString invoiceLines()
{
    // Lines of one invoice in their line-number order.
    return QStringLiteral("SELECT * FROM FATHAR where FATHARREFNO=:pRefNo ORDER BY FATHARSIRANO");
}

} // namespace browse::sql
