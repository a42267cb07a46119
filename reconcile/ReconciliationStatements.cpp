/*
 * Builds the SQL text for the two reconciliation queries. VEGA table names come from the listing's
 * prefix helpers, while the ETA statement names its tables directly.
 */
#include "reconcile/ReconciliationStatements.h"

#include "source/SourceStatements.h"

namespace reconcile::sql {

using namespace Qt::StringLiterals;

QString monthBookings()
{
    // Each header's figures come from correlated subqueries: lines join on FATHARREFNO to the
    // header number and ledger entries on CARHARREFNO to FATFISCARREFNO, so a header without
    // entries gets a count of 0.
    return u"SELECT H.FATFISREFNO,H.FATFISEVRAKNO1,H.FATFISCARKOD,H.FATFISCARUNVAN,H.FATFISTAR,"
           u"(SELECT COUNT(*) FROM FATHAR L WHERE L.FATHARREFNO=H.FATFISREFNO) AS SATIRSAYISI,"
           u"(SELECT SUM(L.FATHARTUTAR) FROM FATHAR L WHERE L.FATHARREFNO=H.FATFISREFNO) AS SATIRTOPLAMI,"
           u"(SELECT COUNT(*) FROM CARHAR C WHERE C.CARHARREFNO=H.FATFISCARREFNO) AS CARHARSAYISI,"
           u"(SELECT MIN(C.CARHARCARKOD) FROM CARHAR C WHERE C.CARHARREFNO=H.FATFISCARREFNO) AS CARHARILKKOD,"
           u"(SELECT MAX(C.CARHARCARKOD) FROM CARHAR C WHERE C.CARHARREFNO=H.FATFISCARREFNO) AS CARHARSONKOD,"
           u"(SELECT SUM(C.CARHARTUTAR) FROM CARHAR C WHERE C.CARHARREFNO=H.FATFISCARREFNO) AS CARHARTOPLAMI "
           u"FROM FATFIS H WHERE H.FATFISKAYNAK=3 AND MONTH(H.FATFISTAR)=:pAy ORDER BY H.FATFISREFNO"_s;
}

QString vegaInvoicesByDocument(const QString& firmPrefix, const QString& periodPrefix)
{
    const QString lines = source::sql::vegaPeriodTable(firmPrefix, periodPrefix, u"TBLSATFATHAREKET"_s);
    // Columns are aliased to the names SourceInvoice's fields carry, and TOTALVAT is derived as
    // gross minus subtotal. The LEFT JOINs keep an invoice whose customer or wallet row is
    // missing, and ordering by F.IND keeps one invoice's rows together.
    return u"SELECT F.IND AS LOGICALREF,F.BELGENO AS FICHENO,F.TARIH AS DATE_,C.UNVAN AS DEFINITION_,"
           u"C.VERGINO AS TAXNR,T.TCKIMLIKNO AS TCNO,F.TUTAR AS GROSSTOTAL,F.ARATOPLAM AS NETTOTAL,"
           u"(F.TUTAR-F.ARATOPLAM) AS TOTALVAT,F.KDVISK AS TOTALDISCOUNTED,F.ENTEGRE AS SENDCNT,F.IADE,F.IPTAL,"
           u"(SELECT COUNT(*) FROM "_s +
           lines + u" K WHERE K.EVRAKNO=F.IND) AS SATIRSAYISI,(SELECT SUM(K.FIYATI*K.MIKTAR) FROM "_s + lines +
           u" K WHERE K.EVRAKNO=F.IND) AS SATIRTOPLAMI FROM "_s +
           source::sql::vegaPeriodTable(firmPrefix, periodPrefix, u"TBLSATFATBASLIK"_s) + u" F LEFT JOIN "_s +
           source::sql::vegaFirmTable(firmPrefix, u"TBLCARI"_s) + u" C ON C.IND=F.FIRMANO LEFT JOIN "_s +
           source::sql::vegaFirmTable(firmPrefix, u"TBLKREMUSCUZDAN"_s) +
           u" T ON T.MUSTERINO=F.FIRMANO WHERE F.BELGENO=:pEvrakNo ORDER BY F.IND,T.IND"_s;
}

} // namespace reconcile::sql
