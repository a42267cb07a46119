/*
 * Maps database field names to fixed Turkish header captions through one static hash table. The
 * table is built on first use and returned by reference, so every grid header reads the same
 * table. Lookup is exact and case-sensitive, unlike columnOf's matching of fields. A field not in
 * the table yields an empty string, which GridColumn::header turns into the raw field name.
 */
#include "widgets/FieldCaptions.h"

#include <QHash>

namespace widgets {

namespace {

using namespace Qt::StringLiterals;

// A function-local static is built once, on the first call, and the language guarantees that first
// initialisation happens only once even across threads. Later calls get the same table without
// rebuilding it.
const QHash<QString, QString>& captions()
{
    // Fields from different tables may share one caption, as DATE_, CARHARTAR and FATFISTAR do.
    // Keys are matched exactly, so Id is found only with that spelling, and a name such as ID or
    // id finds nothing here.
    static const QHash<QString, QString> table{
        // VEGA invoices, as the main window lists them
        {u"LOGICALREF"_s, u"No"_s},
        {u"TRCODE"_s, u"Fiş Türü"_s},
        {u"FICHENO"_s, u"Fatura No"_s},
        {u"DATE_"_s, u"Tarih"_s},
        {u"CODE"_s, u"Kod"_s},
        {u"NAME"_s, u"Adı"_s},
        {u"DEFINITION_"_s, u"Cari Ünvan"_s},
        {u"ADDR1"_s, u"Adres 1"_s},
        {u"ADDR2"_s, u"Adres 2"_s},
        {u"CITY"_s, u"Şehir"_s},
        {u"COUNTRY"_s, u"Ülke"_s},
        {u"TELNRS1"_s, u"Telefon"_s},
        {u"FAXNR"_s, u"Faks"_s},
        {u"TCNO"_s, u"TC Kimlik No"_s},
        {u"TAXNR"_s, u"Vergi No"_s},
        {u"TAXOFFICE"_s, u"Vergi Dairesi"_s},
        {u"TOTALDISCOUNTED"_s, u"İskontolu Toplam"_s},
        {u"TOTALVAT"_s, u"KDV Toplamı"_s},
        {u"GROSSTOTAL"_s, u"Brüt Toplam"_s},
        {u"NETTOTAL"_s, u"Net Toplam"_s},
        {u"GENEXP1"_s, u"Açıklama"_s},
        {u"SENDCNT"_s, u"Aktarıldı"_s},
        {u"EINVOICETYP"_s, u"e-Fatura Türü"_s},
        {u"CLIENTREF"_s, u"Cari Ref. No"_s},
        // VEGA invoice lines
        {u"STOKNO"_s, u"Stok No"_s},
        {u"STOKKODU"_s, u"Stok Kodu"_s},
        {u"MALINCINSI"_s, u"Malın Cinsi"_s},
        {u"MIKTAR"_s, u"Miktar"_s},
        {u"BIRIM"_s, u"Birim"_s},
        {u"KDV"_s, u"KDV %"_s},
        {u"FIYATI"_s, u"Birim Fiyat"_s},
        {u"AFIYATI"_s, u"Alış Fiyatı"_s},
        {u"TOTAL"_s, u"Tutar"_s},
        {u"MATRAH"_s, u"Matrah"_s},
        {u"OTVTUTAR"_s, u"ÖTV Matrahı"_s},
        {u"SATFIYAT"_s, u"Satış Fiyatı"_s},
        {u"IND"_s, u"Satır No"_s},
        {u"DETAY"_s, u"Detay"_s},
        {u"DEPO"_s, u"Depo"_s},
        {u"PACIKLAMA"_s, u"Ürün Açıklaması"_s},
        {u"SELECTED"_s, u"Seçili"_s},
        {u"GRUPMIKTAR"_s, u"Grup Miktarı"_s},
        {u"INDIRIM"_s, u"İndirim"_s},
        {u"GERCEKTOPLAM"_s, u"Gerçek Toplam"_s},
        {u"ISK1"_s, u"İsk. 1 %"_s},
        {u"ISK2"_s, u"İsk. 2 %"_s},
        {u"ISK3"_s, u"İsk. 3 %"_s},
        {u"ISK4"_s, u"İsk. 4 %"_s},
        {u"ACIKLAMA"_s, u"Açıklama"_s},
        {u"OTV"_s, u"ÖTV %"_s},
        {u"KUR"_s, u"Kur"_s},
        {u"SERIMIKTAR"_s, u"Seri Miktarı"_s},
        {u"ENVANTER"_s, u"Envanter"_s},
        {u"AFIYATI_1"_s, u"Alış Fiyatı 2"_s},
        {u"BIRIMMIKTAR"_s, u"Birim Miktarı"_s},
        // ETA customer movements
        {u"CARHARTAR"_s, u"Tarih"_s},
        {u"CARHARISTIPKOD"_s, u"Evrak Tipi"_s},
        {u"CARHAREVRAKNO"_s, u"Evrak No"_s},
        {u"CARHARACIKLAMA"_s, u"Açıklama"_s},
        {u"CARHARTUTAR"_s, u"Tutar"_s},
        {u"CARHARCSKENDI"_s, u"Kendi Çek/Senedi"_s},
        {u"CARHARODENDI"_s, u"Ödendi"_s},
        {u"CARHARACIKLAMA1"_s, u"Açıklama 2"_s},
        {u"CARHARACIKLAMA2"_s, u"Açıklama 3"_s},
        {u"CARHARACIKLAMA3"_s, u"Açıklama 4"_s},
        {u"BORC"_s, u"Borç"_s},
        {u"ALACAK"_s, u"Alacak"_s},
        {u"BAKIYE"_s, u"Bakiye"_s},
        // ETA stock cards and barcodes
        {u"STKKOD"_s, u"Stok Kodu"_s},
        {u"STKCINSI"_s, u"Stok Cinsi"_s},
        {u"STKBIRIM"_s, u"Birim"_s},
        {u"STKKARTTIP1"_s, u"Kart Tipi"_s},
        {u"STKBAKIYE"_s, u"Bakiye"_s},
        {u"STKACIK5"_s, u"Açıklama 5"_s},
        {u"STKBARKOD"_s, u"Barkod"_s},
        // ETA invoices
        {u"FATFISTAR"_s, u"Tarih"_s},
        {u"FATFISEVRAKNO1"_s, u"Evrak No"_s},
        {u"FATFISTIPI"_s, u"Fatura Tipi"_s},
        {u"FATFISCARKOD"_s, u"Cari Kod"_s},
        {u"FATFISCARUNVAN"_s, u"Cari Ünvan"_s},
        {u"FATFISKDVMATRAHI"_s, u"KDV Matrahı"_s},
        {u"FATFISKDVTUTARI"_s, u"KDV Tutarı"_s},
        {u"FATFISARATOPLAM"_s, u"Ara Toplam"_s},
        {u"FATFISGENTOPLAM"_s, u"Genel Toplam"_s},
        // the program's own mapping tables and row numbers
        {u"Id"_s, u"Sıra"_s},
        {u"SIRA"_s, u"Sıra"_s},
        {u"VEGA_KOD"_s, u"VEGA Kodu"_s},
        {u"MUH_KOD"_s, u"Muhasebe Kodu"_s},
    };
    return table;
}

} // namespace

// QHash::value returns a default-constructed, empty QString for a missing key, so callers test for
// empty rather than for absence.
QString fieldCaption(const QString& field)
{
    return captions().value(field);
}

} // namespace widgets
