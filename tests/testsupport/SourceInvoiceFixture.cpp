/*
 * Builds an ETA and VEGA pair with the hand-made listing rows, using literal SQL and direct binds
 * on db::Query. The constructor first applies the ETA master schema through a short-lived
 * connection. It then opens the company and VEGA connections and creates their tables, then adds
 * customers, invoices and lines in that order. The invoice keys 1 to 11 follow that order. table()
 * builds the prefixed names, and storedSendCount reads ENTEGRE back.
 */
#include "testsupport/SourceInvoiceFixture.h"

#include "db/Query.h"
#include "db/SchemaScript.h"
#include "mapping/MappingStatements.h"

#include <QDateTime>

namespace testsupport {

SourceInvoiceFixture::SourceInvoiceFixture()
    : m_folder({QLatin1String(kEtaDatabase), QLatin1String(kVegaDatabase)}),
      m_eta(std::make_unique<db::Connection>(QStringLiteral("fixture-eta"), db::Connection::Role::Eta)),
      m_vega(std::make_unique<db::Connection>(QStringLiteral("fixture-vega"), db::Connection::Role::Vega))
{
    {
        // This connection sits in its own block, so it is destroyed before the company connections
        // open.
        db::Connection master(QStringLiteral("fixture-master"), db::Connection::Role::Eta);
        master.open(m_folder.settings(QLatin1String(db::kMasterDatabase)));
        db::SchemaScript::apply(master, db::SchemaScript::Database::EtaMaster);
    }
    m_eta->open(etaSettings());
    m_vega->open(vegaSettings());
    createTables();
    addCustomers();
    addInvoices();
    addLines();
}

// Names starting with TBLSAT get both prefixes, so TBLSATFATBASLIK becomes
// F0101D01TBLSATFATBASLIK. Any other name gets only the firm prefix, as TBLCARI becomes
// F0101TBLCARI.
QString SourceInvoiceFixture::table(const QString& base) const
{
    const bool periodTable = base.startsWith(QLatin1String("TBLSAT"));
    return prefixes().firm + (periodTable ? prefixes().period : QString()) + base;
}

// Runs on VEGA only and binds nothing, so the statement must carry its values as literals.
void SourceInvoiceFixture::run(const QString& sql)
{
    db::Query(*m_vega, sql).execute();
}

// The schemas go first, since the inserts below need their tables.
void SourceInvoiceFixture::createTables()
{
    db::SchemaScript::apply(*m_eta, db::SchemaScript::Database::EtaCompany);
    db::SchemaScript::apply(*m_vega, db::SchemaScript::Database::Vega, prefixes().firm, prefixes().period);
    db::Query(*m_eta, mapping::sql::createStockMapping()).execute();
    db::Query(*m_eta, QStringLiteral("INSERT INTO STKKART (STKKOD,STKCINSI) VALUES ('ETA-1','Kalem')")).execute();
    // AKTIF 0 marks S1 as the active card.
    run(QStringLiteral("INSERT INTO %1 (STOKKODU,MALINCINSI,AKTIF) VALUES ('S1','Defter',0),('S2','Silgi',1)")
            .arg(table(QStringLiteral("TBLSTOKLAR"))));
}

void SourceInvoiceFixture::addCustomers()
{
    // IND is explicit so invoices can name customers 1 and 2. Customer 2 has two identity rows,
    // and customer 99 none.
    run(QStringLiteral("INSERT INTO %1 (IND,FIRMAKODU,UNVAN,ADRESFATURA,SEHIR,TELEFON1,FAKS,VERGINO,VERGIDAIRESI) "
                       "VALUES (1,'C001','Çınar Ltd. Şti.','Atatürk Cad. 1','İzmir','0232','0233','1234567890',"
                       "'Konak'),(2,'C002','Ayşe Öztürk',NULL,'Bursa',NULL,NULL,'2345678901','Osmangazi')")
            .arg(table(QStringLiteral("TBLCARI"))));
    run(QStringLiteral("INSERT INTO %1 (MUSTERINO,TCKIMLIKNO) VALUES (1,'11111111110'),(2,'22222222220'),"
                       "(2,'33333333330')")
            .arg(table(QStringLiteral("TBLKREMUSCUZDAN"))));
}

// Only the number, the day and the three flags vary. BELGETIPI, the amounts and the 10:30 time are
// the same for every invoice.
void SourceInvoiceFixture::addInvoice(const QString& number, QDate date, int customer, int transferred, int isReturn,
                                      int cancelled)
{
    db::Query insert(*m_vega, QStringLiteral("INSERT INTO %1 (BELGETIPI,BELGENO,TARIH,FIRMANO,KDVISK,TUTAR,ARATOPLAM,"
                                             "ENTEGRE,IADE,IPTAL) VALUES (8,:no,:date,:customer,0,118.5,100.25,"
                                             ":sent,:ret,:cancel)")
                                  .arg(table(QStringLiteral("TBLSATFATBASLIK"))));
    insert.bindText(QStringLiteral("no"), number)
        .bindDateTime(QStringLiteral("date"), QDateTime(date, QTime(10, 30)))
        .bindInt(QStringLiteral("customer"), customer)
        .bindInt(QStringLiteral("sent"), transferred)
        .bindInt(QStringLiteral("ret"), isReturn)
        .bindInt(QStringLiteral("cancel"), cancelled);
    insert.execute();
}

// No IND is given, so the keys follow the order of these calls.
void SourceInvoiceFixture::addInvoices()
{
    const QDate march(2026, 3, 14);
    addInvoice(QStringLiteral("B0001"), march, 1);
    addInvoice(QStringLiteral("B0002"), march, 2);
    addInvoice(QStringLiteral("B0003"), march, 99);
    addInvoice(QStringLiteral("B0004"), QDate(2026, 4, 2), 1);
    addInvoice(QStringLiteral("B0005"), march, 1, 1);
    addInvoice(QStringLiteral("B0006"), march, 1, 0, 1);
    addInvoice(QStringLiteral("B0007"), march, 1, 0, 0, 1);
    addInvoice(QStringLiteral("A0001"), march, 1);
    addInvoice(QStringLiteral("O'B01"), march, 1);
    addInvoice(QStringLiteral("B0010"), QDate(2026, 1, 31), 1);
    addInvoice(QStringLiteral("B0011"), QDate(2026, 12, 1), 1);
}

void SourceInvoiceFixture::addLines()
{
    // Unit row 5 belongs to stock 1. The line with BIRIMEX 77 has no unit row.
    run(QStringLiteral("INSERT INTO %1 (IND,STOKNO,BIRIMADI,SATISFIYATI1) VALUES (5,1,'ADET',12.5)")
            .arg(table(QStringLiteral("TBLBIRIMLEREX"))));
    // FIYATI and AFIYATI differ so that TOTAL shows which one it is made of; unit 77 has no row.
    run(QStringLiteral("INSERT INTO %1 (EVRAKNO,STOKNO,STOKKODU,MALINCINSI,BIRIMEX,BIRIM,MIKTAR,AFIYATI,FIYATI,KDV,"
                       "KDVTUTAR,ISK1,ISK2,ISK3,ISK4,DEPO,ACIKLAMA) VALUES "
                       "(1,1,'S1','Defter',5,'ADET',3,7,10,20,6,5,0,0,0,1,'Açıklama'),"
                       "(1,2,'S2','Silgi',77,'KUTU',1.5,2,4.125,10,0.6,0,0,0,0,1,NULL),"
                       "(2,1,'S1','Defter',5,'ADET',1,10,10,20,2,0,0,0,0,1,NULL)")
            .arg(table(QStringLiteral("TBLSATFATHAREKET"))));
}

// Returns -1 when no header has that IND, so a missing invoice is told apart from one stored with
// ENTEGRE 0.
int SourceInvoiceFixture::storedSendCount(int key)
{
    db::Query read(
        *m_vega, QStringLiteral("SELECT ENTEGRE FROM %1 WHERE IND=:key").arg(table(QStringLiteral("TBLSATFATBASLIK"))));
    read.bindInt(QStringLiteral("key"), key);
    const db::RowSet rows = read.open();
    return rows.isEmpty() ? -1 : rows.row(0).integer(QStringLiteral("ENTEGRE"));
}

} // namespace testsupport
