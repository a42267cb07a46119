// The rows tests add to a DemoPair, one table at a time.
#include "testsupport/DemoPair.h"

#include "source/InvoiceListing.h"
#include "source/SourceStatements.h"

using namespace Qt::StringLiterals;

namespace testsupport {

// Writes over the ETA connection. The tax number comes from the code, so code "120" gives
// "120-VN", and the tax office is fixed. With withAddress, one address row with item number 1 is
// keyed by the same code.
void DemoPair::addEtaCustomer(const QString& code, const QString& title, bool withAddress)
{
    exec(u"INSERT INTO CARKART (CARKOD,CARUNVAN,CARVERDAIRE,CARVERHESNO) VALUES (:k,:u,'KADIKÖY',:n)"_s,
         {{u"k"_s, code}, {u"u"_s, title}, {u"n"_s, QString(code + u"-VN"_s)}});
    if (withAddress) {
        exec(u"INSERT INTO ADRESLER (ADRKOD1,ADRITEMNO,ADRADRES1,ADRIL,ADRTEL1) "
             u"VALUES (:k,1,'Bağdat Cd. 1','İSTANBUL','0216 000 00 00')"_s,
             {{u"k"_s, code}});
    }
}

// The amount is always 10.5; a test picks only the account, date and document number.
void DemoPair::addMovement(const QString& code, const QDateTime& date, const QString& documentNumber)
{
    exec(u"INSERT INTO CARHAR (CARHARCARKOD,CARHARTAR,CARHAREVRAKNO,CARHARTUTAR) VALUES (:k,:t,:e,10.5)"_s,
         {{u"k"_s, code}, {u"t"_s, date}, {u"e"_s, documentNumber}});
}

// Barcodes are numbered from 1 in list order, so {"X","Y"} gives item numbers 1 and 2. An empty
// list writes no barcode row. The unit is always ADET.
void DemoPair::addStock(const QString& code, const QString& name, const QString& group, const QStringList& barcodes)
{
    exec(u"INSERT INTO STKKART (STKKOD,STKCINSI,STKBIRIM,STKOZKOD1) VALUES (:k,:c,'ADET',:g)"_s,
         {{u"k"_s, code}, {u"c"_s, name}, {u"g"_s, group}});
    for (int i = 0; i < barcodes.size(); ++i) {
        exec(u"INSERT INTO STKBARKOD (STKBARSTKKOD,STKBARITEMNO,STKBARKOD) VALUES (:k,:i,:b)"_s,
             {{u"k"_s, code}, {u"i"_s, i + 1}, {u"b"_s, barcodes.at(i)}});
    }
}

// The currency is always TL.
void DemoPair::addPrice(const QString& code, int number, double amount)
{
    exec(u"INSERT INTO STKFIYAT (STKFIYSTKKOD,STKFIYNO,STKFIYTUTAR,STKFIYDOVKOD) VALUES (:k,:n,:t,'TL')"_s,
         {{u"k"_s, code}, {u"n"_s, number}, {u"t"_s, amount}});
}

// The date is stored at the start of its day. The document number is built from refNo, so refNo 7
// gives "E7".
void DemoPair::addEtaInvoice(int refNo, const QDate& date, const QString& code, const QString& title)
{
    exec(
        u"INSERT INTO FATFIS (FATFISREFNO,FATFISTAR,FATFISCARKOD,FATFISCARUNVAN,FATFISEVRAKNO1) "
        u"VALUES (:r,:t,:k,:u,:e)"_s,
        {{u"r"_s, refNo}, {u"t"_s, date.startOfDay()}, {u"k"_s, code}, {u"u"_s, title}, {u"e"_s, u"E%1"_s.arg(refNo)}});
}

// Unlike addEtaCustomer, this always writes a full address row and also stores the debit and the
// balance.
void DemoPair::addAccount(const QString& code, const QString& title, const QString& taxNumber, const QString& identity,
                          double debit, double balance)
{
    exec(eta(),
         u"INSERT INTO CARKART (CARKOD,CARUNVAN,CARVERDAIRE,CARVERHESNO,CARBORCTOP,CARBAKIYE) "
         u"VALUES (:k,:u,'Kadıköy',:v,:b,:bak)"_s,
         {{u"k"_s, code}, {u"u"_s, title}, {u"v"_s, taxNumber}, {u"b"_s, debit}, {u"bak"_s, balance}});
    exec(eta(),
         u"INSERT INTO ADRESLER (ADRKOD1,ADRITEMNO,ADRADRES1,ADRADRES2,ADRADRES3,ADRPOSTAKOD,ADRULKE,ADRIL,ADRILCE) "
         u"VALUES (:k,1,'Bağdat Cad. 12','Göztepe','','34730','TÜRKİYE','İSTANBUL','KADIKÖY')"_s,
         {{u"k"_s, code}});
    // The test is isNull, not isEmpty: QString() skips the identity row, but an empty non-null
    // string still writes one.
    if (!identity.isNull())
        exec(eta(), u"INSERT INTO KIMLIKLER (KIMKOD,KIMMERNISNO) VALUES (:k,:n)"_s,
             {{u"k"_s, code}, {u"n"_s, identity}});
}

void DemoPair::addStockCard(const QString& code, const QString& name, const QString& unit)
{
    exec(eta(), u"INSERT INTO STKKART (STKKOD,STKCINSI,STKBIRIM) VALUES (:k,:c,:b)"_s,
         {{u"k"_s, code}, {u"c"_s, name}, {u"b"_s, unit}});
}

void DemoPair::addService(const QString& code, const QString& name, const QString& unit, const QString& taxGroup,
                          const QString& taxCode)
{
    exec(eta(), u"INSERT INTO HIZMET (HIZKOD,HIZADI,HIZBIRIM,HIZEKVERGIKOD) VALUES (:k,:a,:b,:g)"_s,
         {{u"k"_s, code}, {u"a"_s, name}, {u"b"_s, unit}, {u"g"_s, taxGroup}});
    // The tax row goes through a database-qualified name, not into the company database the
    // service row goes to.
    exec(eta(),
         u"INSERT INTO ETA_MASTERV8.dbo.VERGITAN (VERTANKOD,VERTANGRPKOD,VERTANTIP,VERTANSIRANO) VALUES (:k,:g,1,1)"_s,
         {{u"k"_s, taxCode}, {u"g"_s, taxGroup}});
}

void DemoPair::addMapping(const QString& vegaCode, const QString& etaCode, const QString& type,
                          const QVariant& multiplier)
{
    // A null multiplier puts a literal NULL in the statement instead of binding one. QVariant()
    // stores NULL, and QVariant(2) stores 2.0.
    const QString sql =
        multiplier.isNull()
            ? u"INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,E_KOD,TIP,Carp) VALUES (:b,:e,:t,NULL)"_s
            : u"INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (B_KOD,E_KOD,TIP,Carp) VALUES (:b,:e,:t,:c)"_s;
    QVariantMap values{{u"b"_s, vegaCode}, {u"e"_s, etaCode}, {u"t"_s, type}};
    // :c is bound only when the chosen statement has it.
    if (!multiplier.isNull())
        values.insert(u"c"_s, multiplier.toDouble());
    exec(eta(), sql, values);
}

void DemoPair::addGroup(const QString& vegaCode, const QString& accountCode)
{
    exec(eta(), u"INSERT INTO ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP (VEGA_KOD,MUH_KOD) VALUES (:v,:m)"_s,
         {{u"v"_s, vegaCode}, {u"m"_s, accountCode}});
}

// Every counter row is deleted first, so a second call leaves only its own three values.
void DemoPair::setCounters(int stock, int customer, int invoice)
{
    exec(eta(), u"DELETE FROM HARREFNO"_s);
    // Modules "1", "2" and "3" hold the stock, customer and invoice counters, in that order.
    const QList<std::pair<QString, int>> counters{{u"1"_s, stock}, {u"2"_s, customer}, {u"3"_s, invoice}};
    for (const auto& [module, value] : counters)
        exec(eta(), u"INSERT INTO HARREFNO (HARREFMODUL,HARREFDEGER) VALUES (:m,:v)"_s,
             {{u"m"_s, module}, {u"v"_s, value}});
}

// The ETA account, stock card and mapping (type S, no multiplier) go in first, then both VEGA
// customers. Only the first customer's tax number has an ETA account, and neither side gets an
// identity row.
DemoPair::Customers DemoPair::addKnownAndUnknownCustomer()
{
    addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    addMapping(u"V-CAY"_s, u"STK-1"_s, u"S"_s, QVariant());
    const int known = addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    // The known customer is added first, so its key is the lower one.
    return {known, addCustomer(u"Yok Ltd."_s, u"9999999999"_s, QString())};
}

// The firm code comes from the tax number, so "1234567890" gives "C1234567890".
int DemoPair::addCustomer(const QString& name, const QString& taxNumber, const QString& identity)
{
    exec(vega(),
         u"INSERT INTO "_s + source::sql::vegaFirmTable(kFirm, u"TBLCARI"_s) +
             u" (FIRMAKODU,UNVAN,VERGINO,VERGIDAIRESI) VALUES (:k,:u,:v,'Kadıköy')"_s,
         {{u"k"_s, QString(u"C"_s + taxNumber)}, {u"u"_s, name}, {u"v"_s, taxNumber}});
    // The new key is read back as MAX(IND). This holds only while no row with a higher key already
    // exists.
    const int customer = rows(vega(), u"SELECT MAX(IND) AS N FROM "_s + source::sql::vegaFirmTable(kFirm, u"TBLCARI"_s))
                             .row(0)
                             .integer(u"N"_s);
    // An identity row is written only for a non-null identity, keyed by the new customer.
    if (!identity.isNull())
        exec(vega(),
             u"INSERT INTO "_s + source::sql::vegaFirmTable(kFirm, u"TBLKREMUSCUZDAN"_s) +
                 u" (MUSTERINO,TCKIMLIKNO) VALUES (:m,:t)"_s,
             {{u"m"_s, customer}, {u"t"_s, identity}});
    return customer;
}

// BELGETIPI is 1 here, unlike the listing invoices. gross goes to TUTAR, net to ARATOPLAM and
// discounted to KDVISK. Of extra, only ENTEGRE (default 0), TCKNO and TEVKIFATORAN are read; other
// keys are ignored.
int DemoPair::addInvoice(const QString& number, const QDateTime& date, int customer, double gross, double net,
                         double discounted, const QVariantMap& extra)
{
    const QString table = headerTable();
    exec(vega(),
         u"INSERT INTO "_s + table +
             u" (BELGETIPI,BELGENO,TARIH,FIRMANO,KDVISK,TUTAR,ARATOPLAM,ENTEGRE,TCKNO,TEVKIFATORAN) "
             u"VALUES (1,:n,:t,:f,:k,:tu,:a,:e,:tc,:tev)"_s,
         {{u"n"_s, number},
          {u"t"_s, date},
          {u"f"_s, customer},
          {u"k"_s, discounted},
          {u"tu"_s, gross},
          {u"a"_s, net},
          {u"e"_s, extra.value(u"ENTEGRE"_s, 0).toInt()},
          {u"tc"_s, extra.value(u"TCKNO"_s, QString()).toString()},
          {u"tev"_s, extra.value(u"TEVKIFATORAN"_s, QString()).toString()}});
    // Returns the new key the same way addCustomer does, through MAX(IND).
    return rows(vega(), u"SELECT MAX(IND) AS N FROM "_s + table).row(0).integer(u"N"_s);
}

void DemoPair::addLine(int invoice, const QString& code, double quantity, double price, int vat,
                       std::array<double, 4> discounts)
{
    // One price binds both AFIYATI and FIYATI. The goods name is always 'Mal', and no unit is
    // written.
    exec(vega(),
         u"INSERT INTO "_s + source::sql::vegaPeriodTable(kFirm, kPeriod, u"TBLSATFATHAREKET"_s) +
             u" (EVRAKNO,STOKKODU,MALINCINSI,MIKTAR,AFIYATI,FIYATI,KDV,ISK1,ISK2,ISK3,ISK4) "
             u"VALUES (:e,:s,'Mal',:m,:f,:f,:k,:i1,:i2,:i3,:i4)"_s,
         {{u"e"_s, invoice},
          {u"s"_s, code},
          {u"m"_s, quantity},
          {u"f"_s, price},
          {u"k"_s, vat},
          {u"i1"_s, discounts[0]},
          {u"i2"_s, discounts[1]},
          {u"i3"_s, discounts[2]},
          {u"i4"_s, discounts[3]}});
}

// The pattern "%" admits every series, and the count caps the result at 1000 rows.
db::RowSet DemoPair::listing(int month)
{
    source::ListingFilter filter;
    filter.count = 1000;
    filter.seriesPattern = u"%"_s;
    filter.month = month;
    // This goes through the program's own listing with the fixture's prefixes, so tests see
    // exactly what it returns.
    return source::InvoiceListing::invoices(vega(), filter, {kFirm, kPeriod});
}

transfer::TransferSettings DemoPair::transferSettings() const
{
    // Fixes today so that date-dependent output is the same on every run.
    transfer::TransferSettings s;
    s.firmPrefix = kFirm;
    s.periodPrefix = kPeriod;
    s.accountant = u"Ayşe Yılmaz"_s;
    s.today = QDate(2026, 4, 1);
    return s;
}

} // namespace testsupport
