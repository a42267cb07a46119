// The hand-made rows of DemoPair::Contents::ListingInvoices, and what the listing tests read back.
#include "testsupport/DemoPair.h"

#include "db/Transaction.h"
#include "source/SourceStatements.h"

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Names a firm-level VEGA table for kFirm. The prefixing is left to source::sql::vegaFirmTable, so
// these rows land in the tables the program's own statements read.
QString firmTable(const QString& base)
{
    return source::sql::vegaFirmTable(DemoPair::kFirm, base);
}

// Tables kept per period carry both the firm and the period prefix.
QString periodTable(const QString& base)
{
    return source::sql::vegaPeriodTable(DemoPair::kFirm, DemoPair::kPeriod, base);
}

// One row per list of values, in the order of columns; an invalid QVariant is NULL.
void insertRows(db::Connection& connection, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows)
{
    // Pairs columns and values by position, so each list must follow the order of columns. Each
    // list becomes its own insert through DemoPair::insert.
    for (const QVariantList& values : rows) {
        QVariantMap row;
        for (qsizetype i = 0; i < columns.size(); ++i)
            row.insert(columns.at(i), values.at(i));
        DemoPair::insert(connection, table, row);
    }
}

// IND is given explicitly so that invoices can name customers 1 and 2. Customer 2 gets two
// identity rows, which is why its invoice is listed twice. No row has IND 99, which leaves invoice
// 3 without a customer.
void addCustomers(db::Connection& vega)
{
    // A default-constructed QVariant is invalid and binds NULL.
    const QVariant null;
    insertRows(vega, firmTable(u"TBLCARI"_s),
               {u"IND"_s, u"FIRMAKODU"_s, u"UNVAN"_s, u"ADRESFATURA"_s, u"SEHIR"_s, u"TELEFON1"_s, u"FAKS"_s,
                u"VERGINO"_s, u"VERGIDAIRESI"_s},
               {{1, u"C001"_s, u"Çınar Ltd. Şti."_s, u"Atatürk Cad. 1"_s, u"İzmir"_s, u"0232"_s, u"0233"_s,
                 u"1234567890"_s, u"Konak"_s},
                {2, u"C002"_s, u"Ayşe Öztürk"_s, null, u"Bursa"_s, null, null, u"2345678901"_s, u"Osmangazi"_s}});
    insertRows(vega, firmTable(u"TBLKREMUSCUZDAN"_s), {u"MUSTERINO"_s, u"TCKIMLIKNO"_s},
               {{1, u"11111111110"_s}, {2, u"22222222220"_s}, {2, u"33333333330"_s}});
}

// Starts from the values every listing invoice shares. TARIH is always 10:30 on the given day.
void addInvoice(db::Connection& vega, const QString& number, QDate date, int customer, const QVariantMap& flags = {})
{
    QVariantMap row{{u"BELGETIPI"_s, 8},      {u"BELGENO"_s, number}, {u"TARIH"_s, QDateTime(date, QTime(10, 30))},
                    {u"FIRMANO"_s, customer}, {u"KDVISK"_s, 0.0},     {u"TUTAR"_s, 118.5},
                    {u"ARATOPLAM"_s, 100.25}, {u"ENTEGRE"_s, 0},      {u"IADE"_s, 0},
                    {u"IPTAL"_s, 0}};
    // Runs after the defaults, and QVariantMap::insert replaces keys already present. So {ENTEGRE:
    // 1} turns the default 0 into 1.
    row.insert(flags);
    DemoPair::insert(vega, DemoPair::headerTable(), row);
}

// In key order: the tests name invoices by their keys 1 to 11.
void addInvoices(db::Connection& vega)
{
    // No IND is given, so the keys 1 to 11 follow the order of these calls on empty tables. Moving
    // or adding a call renumbers every invoice after it.
    const QDate march(2026, 3, 14);
    addInvoice(vega, u"B0001"_s, march, 1);
    addInvoice(vega, u"B0002"_s, march, 2);
    // Customer 99 has no TBLCARI row.
    addInvoice(vega, u"B0003"_s, march, 99);
    addInvoice(vega, u"B0004"_s, QDate(2026, 4, 2), 1);
    // Each of these three sets exactly one flag, so each filter can be checked on its own.
    addInvoice(vega, u"B0005"_s, march, 1, {{u"ENTEGRE"_s, 1}});
    addInvoice(vega, u"B0006"_s, march, 1, {{u"IADE"_s, 1}});
    addInvoice(vega, u"B0007"_s, march, 1, {{u"IPTAL"_s, 1}});
    addInvoice(vega, u"A0001"_s, march, 1);
    // The series here contains a quote character.
    addInvoice(vega, u"O'B01"_s, march, 1);
    // These two lie in the first and last months, both outside the default month 3 of listing().
    addInvoice(vega, u"B0010"_s, QDate(2026, 1, 31), 1);
    addInvoice(vega, u"B0011"_s, QDate(2026, 12, 1), 1);
}

void addLines(db::Connection& vega)
{
    // Unit row 5 belongs to stock 1 (S1). Lines with BIRIMEX 5 find it, and the line with BIRIMEX
    // 77 finds nothing.
    insertRows(vega, firmTable(u"TBLBIRIMLEREX"_s), {u"IND"_s, u"STOKNO"_s, u"BIRIMADI"_s, u"SATISFIYATI1"_s},
               {{5, 1, u"ADET"_s, 12.5}});
    // FIYATI and AFIYATI differ so that TOTAL shows which one it is made of; unit 77 has no row.
    const QVariant null;
    // Invoice 1 gets two lines and invoice 2 gets one. Only the first line carries a discount
    // (ISK1 5).
    insertRows(
        vega, periodTable(u"TBLSATFATHAREKET"_s),
        {u"EVRAKNO"_s, u"STOKNO"_s, u"STOKKODU"_s, u"MALINCINSI"_s, u"BIRIMEX"_s, u"BIRIM"_s, u"MIKTAR"_s, u"AFIYATI"_s,
         u"FIYATI"_s, u"KDV"_s, u"KDVTUTAR"_s, u"ISK1"_s, u"ISK2"_s, u"ISK3"_s, u"ISK4"_s, u"DEPO"_s, u"ACIKLAMA"_s},
        {{1, 1, u"S1"_s, u"Defter"_s, 5, u"ADET"_s, 3.0, 7.0, 10.0, 20, 6.0, 5.0, 0.0, 0.0, 0.0, 1, u"Açıklama"_s},
         {1, 2, u"S2"_s, u"Silgi"_s, 77, u"KUTU"_s, 1.5, 2.0, 4.125, 10, 0.6, 0.0, 0.0, 0.0, 0.0, 1, null},
         {2, 1, u"S1"_s, u"Defter"_s, 5, u"ADET"_s, 1.0, 10.0, 10.0, 20, 2.0, 0.0, 0.0, 0.0, 0.0, 1, null}});
}

} // namespace

// The ETA side needs only card ETA-1. It is inserted before the transaction, which covers the VEGA
// connection alone.
void DemoPair::addListingInvoices(db::Connection& eta, db::Connection& vega)
{
    insert(eta, u"STKKART"_s, {{u"STKKOD"_s, u"ETA-1"_s}, {u"STKCINSI"_s, u"Kalem"_s}});
    // Every VEGA row goes in under this one transaction, committed after the lines.
    db::Transaction transaction(vega);
    // AKTIF 0 marks the active card.
    insert(vega, firmTable(u"TBLSTOKLAR"_s),
           {{u"STOKKODU"_s, u"S1"_s}, {u"MALINCINSI"_s, u"Defter"_s}, {u"AKTIF"_s, 0}});
    insert(vega, firmTable(u"TBLSTOKLAR"_s),
           {{u"STOKKODU"_s, u"S2"_s}, {u"MALINCINSI"_s, u"Silgi"_s}, {u"AKTIF"_s, 1}});
    addCustomers(vega);
    addInvoices(vega);
    addLines(vega);
    transaction.commit();
}

// Invoice headers are kept per period, so both prefixes apply.
QString DemoPair::headerTable()
{
    return periodTable(u"TBLSATFATBASLIK"_s);
}

// Reads by IND, the key the listing tests name invoices by.
int DemoPair::sendCount(int invoice)
{
    const db::RowSet found =
        rows(vega(), u"SELECT ENTEGRE FROM "_s + headerTable() + u" WHERE IND=:i"_s, {{u"i"_s, invoice}});
    // The -1 lets a test tell a missing invoice from one stored with ENTEGRE 0.
    return found.isEmpty() ? -1 : found.row(0).integer(u"ENTEGRE"_s);
}

void DemoPair::setSendCount(int invoice, int value)
{
    // The number of rows changed is not checked, so an unknown key silently changes nothing.
    exec(vega(), u"UPDATE "_s + headerTable() + u" SET ENTEGRE=:e WHERE IND=:i"_s,
         {{u"e"_s, value}, {u"i"_s, invoice}});
}

} // namespace testsupport
