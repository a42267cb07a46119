#pragma once

#include <QString>

// The statements on the VEGA database. Its tables are named from the firm prefix (F0101) and the
// period prefix (D01) typed at login; the prefixes become part of the statement text, so only
// letters, digits and underscores are accepted (anything else throws db::SqlError).
namespace source::sql {

QString vegaFirmTable(const QString& firmPrefix, const QString& base);
QString vegaPeriodTable(const QString& firmPrefix, const QString& periodPrefix, const QString& base);

// The invoices to transfer: at most :pCount rows with ENTEGRE = :pTrans, BELGENO LIKE :pSeri
// (the series followed by "%") and month :pAY ("01" to "12").
QString invoiceList(const QString& firmPrefix, const QString& periodPrefix);
// The lines of invoice :pFatRef.
QString invoiceLines(const QString& firmPrefix, const QString& periodPrefix);
// The lines of the invoices :pFatRef0, :pFatRef1, ... in one result, by invoice (FATREF) and key.
QString invoiceLinesOf(const QString& firmPrefix, const QString& periodPrefix, int count);
// TCKNO of invoice :pRef.
QString identityNumber(const QString& firmPrefix, const QString& periodPrefix);
// The operator's mark: ENTEGRE = :pSendCnt on invoice :pRef.
QString setSendCount(const QString& firmPrefix, const QString& periodPrefix);
// The booking flag: changes one row only while the invoice is not yet flagged.
QString flagBooked(const QString& firmPrefix, const QString& periodPrefix);
// Whether invoice :pREF has a TEVKIFATORAN LIKE :pTevkifat ("%" + code + "%").
QString withholdingProbe(const QString& firmPrefix, const QString& periodPrefix);
// VEGA's active stock cards as CODE, NAME.
QString vegaStockList(const QString& firmPrefix);

} // namespace source::sql
