/*
 * Supplies fixed word lists and random composers that turn a DemoRandom into company names,
 * addresses, e-mail addresses and tax, identity and EAN-13 numbers with check digits. The lists
 * are function-local statics, built on first use and returned by reference for the rest of the
 * program. Each composer draws from the caller's DemoRandom in a fixed sequence of statements, so
 * the same seed gives the same text. Adding, removing or reordering a list entry changes what
 * pick() returns, and so changes the text a given seed yields.
 */
#include "tools/demo/DemoText.h"

#include "tools/demo/DemoRandom.h"

namespace demo {

namespace {

// Each random draw is its own statement: the order of operands within one expression is unspecified,
// and the same seed must give the same text with every compiler.
QString phoneNumber(DemoRandom& random, const QString& areaCode, const QString& exchange)
{
    // Example: area code 0312, exchange 456 and draws 7 and 42 give "0312 456 07 42"; the zero
    // padding keeps each pair two digits wide.
    const int first = random.below(100);
    const int second = random.below(100);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(areaCode, exchange)
        .arg(first, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

QString leadingDigitAndMore(DemoRandom& random, int more)
{
    // The first digit is drawn from 1 to 9, so the text never starts with 0. With more = 8 it has
    // nine digits, the body that the tax and identity numbers extend.
    QString text = QString::number(random.between(1, 9));
    for (int i = 0; i < more; ++i)
        text += QChar(u'0' + random.below(10));
    return text;
}

int digitAt(const QString& text, int index)
{
    // Assumes the character at index is an ASCII digit. This holds for text from
    // leadingDigitAndMore and for the digits ean13 expects; any other character yields a value
    // outside 0..9.
    return text.at(index).unicode() - u'0';
}

const QStringList& sectors()
{
    // pick() reads at(0) of an empty list, so this list and every other list here, including each
    // city's districts, must keep at least one entry.
    static const QStringList list{
        QStringLiteral("GIDA"),      QStringLiteral("İNŞAAT"),   QStringLiteral("TEKSTİL"),
        QStringLiteral("OTOMOTİV"),  QStringLiteral("TURİZM"),   QStringLiteral("TARIM ÜRÜNLERİ"),
        QStringLiteral("KIRTASİYE"), QStringLiteral("TEMİZLİK"), QStringLiteral("ELEKTRİK"),
        QStringLiteral("MOBİLYA"),   QStringLiteral("LOJİSTİK"), QStringLiteral("BİLİŞİM"),
    };
    return list;
}

const QStringList& legalForms()
{
    static const QStringList list{
        QStringLiteral("LTD. ŞTİ."),         QStringLiteral("A.Ş."),           QStringLiteral("SAN. VE TİC. LTD. ŞTİ."),
        QStringLiteral("SAN. VE TİC. A.Ş."), QStringLiteral("TİC. LTD. ŞTİ."),
    };
    return list;
}

const QStringList& shops()
{
    static const QStringList list{QStringLiteral("MARKET"), QStringLiteral("BÜFE"), QStringLiteral("ŞARKÜTERİ"),
                                  QStringLiteral("KIRTASİYE"), QStringLiteral("ECZA DEPOSU")};
    return list;
}

const QStringList& streets()
{
    static const QStringList list{
        QStringLiteral("ATATÜRK CAD."), QStringLiteral("İSTİKLAL CAD."),    QStringLiteral("GÜLBAHÇE SK."),
        QStringLiteral("ÇINAR SK."),    QStringLiteral("HÜRRİYET BULVARI"), QStringLiteral("İNÖNÜ CAD."),
        QStringLiteral("ŞEHİT ER SK."), QStringLiteral("MENEKŞE SK."),      QStringLiteral("ÖĞRETMENLER CAD."),
        QStringLiteral("KARANFİL SK."), QStringLiteral("CUMHURİYET CAD."),  QStringLiteral("IHLAMUR SK."),
    };
    return list;
}

const QStringList& neighbourhoods()
{
    static const QStringList list{
        QStringLiteral("CUMHURİYET MAH."), QStringLiteral("YENİŞEHİR MAH."), QStringLiteral("BAHÇELİEVLER MAH."),
        QStringLiteral("GÜZELYALI MAH."),  QStringLiteral("ÇAMLIK MAH."),    QStringLiteral("İSMETPAŞA MAH."),
        QStringLiteral("ÖRNEKKÖY MAH."),   QStringLiteral("KÜLTÜR MAH."),    QStringLiteral("SÖĞÜTLÜ MAH."),
    };
    return list;
}

// Letters an e-mail address cannot hold.
QString asciiSlug(const QString& text)
{
    static const QString from = QStringLiteral("ÇĞİIÖŞÜçğıiöşü");
    static const QString to = QStringLiteral("cgiiosucgiiosu");
    QString slug;
    for (const QChar c : text) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            slug += to.at(at);
        else if (c.isLetterOrNumber())
            slug += c.toLower();
        // The size is checked after each character, so the slug never exceeds 20 characters; a
        // longer name is cut at that point, not at a word boundary.
        if (slug.size() >= 20)
            break;
    }
    return slug;
}

} // namespace

const QStringList& DemoText::firstNames()
{
    static const QStringList list{
        QStringLiteral("AYŞE"),    QStringLiteral("FATMA"),  QStringLiteral("EMİNE"),   QStringLiteral("HATİCE"),
        QStringLiteral("ZEYNEP"),  QStringLiteral("ELİF"),   QStringLiteral("ŞULE"),    QStringLiteral("GÜLŞEN"),
        QStringLiteral("ÖZLEM"),   QStringLiteral("ÇİĞDEM"), QStringLiteral("MEHMET"),  QStringLiteral("MUSTAFA"),
        QStringLiteral("AHMET"),   QStringLiteral("ALİ"),    QStringLiteral("HÜSEYİN"), QStringLiteral("HASAN"),
        QStringLiteral("İBRAHİM"), QStringLiteral("İSMAİL"), QStringLiteral("ÖMER"),    QStringLiteral("MURAT"),
        QStringLiteral("ŞÜKRÜ"),   QStringLiteral("GÖKHAN"), QStringLiteral("ÇAĞRI"),   QStringLiteral("IŞIL"),
    };
    return list;
}

const QStringList& DemoText::surnames()
{
    static const QStringList list{
        QStringLiteral("YILMAZ"), QStringLiteral("KAYA"),    QStringLiteral("DEMİR"),    QStringLiteral("ŞAHİN"),
        QStringLiteral("ÇELİK"),  QStringLiteral("YILDIZ"),  QStringLiteral("YILDIRIM"), QStringLiteral("ÖZTÜRK"),
        QStringLiteral("AYDIN"),  QStringLiteral("ÖZDEMİR"), QStringLiteral("ARSLAN"),   QStringLiteral("DOĞAN"),
        QStringLiteral("KILIÇ"),  QStringLiteral("ASLAN"),   QStringLiteral("ÇETİN"),    QStringLiteral("KARA"),
        QStringLiteral("KOÇ"),    QStringLiteral("KURT"),    QStringLiteral("ÖZKAN"),    QStringLiteral("ŞİMŞEK"),
        QStringLiteral("GÜNEŞ"),  QStringLiteral("AKGÜL"),   QStringLiteral("ERTÜRK"),   QStringLiteral("IŞIK"),
    };
    return list;
}

const QStringList& DemoText::brands()
{
    static const QStringList list{
        QStringLiteral("ÖZGÜR"),   QStringLiteral("KARADENİZ"), QStringLiteral("ÇAĞLAR"),  QStringLiteral("GÜNEŞ"),
        QStringLiteral("DOĞANAY"), QStringLiteral("ŞAHİNLER"),  QStringLiteral("IŞIKLAR"), QStringLiteral("ERDEMLİ"),
        QStringLiteral("ANADOLU"), QStringLiteral("EGE"),       QStringLiteral("TOROS"),   QStringLiteral("BOĞAZİÇİ"),
    };
    return list;
}

const QStringList& DemoText::lineNotes()
{
    static const QStringList list{
        QStringLiteral("Kampanyalı ürün"),           QStringLiteral("Hasarlı ambalaj indirimi"),
        QStringLiteral("Sipariş üzerine getirildi"), QStringLiteral("Şubeye teslim edilecek"),
        QStringLiteral("Ödeme vadesi 30 gün"),
    };
    return list;
}

// Each entry holds the name, the plate prefix that address() uses for postal codes, the area code
// it uses for phones, and the districts it picks from.
const QList<City>& DemoText::cities()
{
    static const QList<City> list{
        {QStringLiteral("İSTANBUL"),
         QStringLiteral("34"),
         QStringLiteral("0216"),
         {QStringLiteral("KADIKÖY"), QStringLiteral("ÜSKÜDAR"), QStringLiteral("BEŞİKTAŞ"), QStringLiteral("ŞİŞLİ")}},
        {QStringLiteral("ANKARA"),
         QStringLiteral("06"),
         QStringLiteral("0312"),
         {QStringLiteral("ÇANKAYA"), QStringLiteral("KEÇİÖREN"), QStringLiteral("YENİMAHALLE")}},
        {QStringLiteral("İZMİR"),
         QStringLiteral("35"),
         QStringLiteral("0232"),
         {QStringLiteral("KARŞIYAKA"), QStringLiteral("BORNOVA"), QStringLiteral("KONAK")}},
        {QStringLiteral("BURSA"),
         QStringLiteral("16"),
         QStringLiteral("0224"),
         {QStringLiteral("OSMANGAZİ"), QStringLiteral("NİLÜFER")}},
        {QStringLiteral("ANTALYA"),
         QStringLiteral("07"),
         QStringLiteral("0242"),
         {QStringLiteral("MURATPAŞA"), QStringLiteral("KONYAALTI")}},
        {QStringLiteral("KONYA"),
         QStringLiteral("42"),
         QStringLiteral("0332"),
         {QStringLiteral("SELÇUKLU"), QStringLiteral("MERAM")}},
        {QStringLiteral("ESKİŞEHİR"),
         QStringLiteral("26"),
         QStringLiteral("0222"),
         {QStringLiteral("ODUNPAZARI"), QStringLiteral("TEPEBAŞI")}},
        {QStringLiteral("GAZİANTEP"),
         QStringLiteral("27"),
         QStringLiteral("0342"),
         {QStringLiteral("ŞAHİNBEY"), QStringLiteral("ŞEHİTKAMİL")}},
        {QStringLiteral("TRABZON"), QStringLiteral("61"), QStringLiteral("0462"), {QStringLiteral("ORTAHİSAR")}},
        {QStringLiteral("DİYARBAKIR"), QStringLiteral("21"), QStringLiteral("0412"), {QStringLiteral("BAĞLAR")}},
    };
    return list;
}

// Goods of a wholesale grocer's list, with the VAT rates of 2026 (1, 10, 20) and prices in kuruş.
const QList<Product>& DemoText::products()
{
    static const QList<Product> list{
        {QStringLiteral("ÇAY 1000 GR"), QStringLiteral("ADET"), 1, 21000, QStringLiteral("GIDA")},
        {QStringLiteral("TOZ ŞEKER 5 KG"), QStringLiteral("ADET"), 1, 19500, QStringLiteral("GIDA")},
        {QStringLiteral("AYÇİÇEK YAĞI 5 LT"), QStringLiteral("ADET"), 1, 38900, QStringLiteral("GIDA")},
        {QStringLiteral("BALDO PİRİNÇ 1 KG"), QStringLiteral("ADET"), 1, 8900, QStringLiteral("GIDA")},
        {QStringLiteral("KIRMIZI MERCİMEK 1 KG"), QStringLiteral("ADET"), 1, 6200, QStringLiteral("GIDA")},
        {QStringLiteral("BUĞDAY UNU 10 KG"), QStringLiteral("ADET"), 1, 24500, QStringLiteral("GIDA")},
        {QStringLiteral("PİLAVLIK BULGUR 1 KG"), QStringLiteral("ADET"), 1, 3900, QStringLiteral("GIDA")},
        {QStringLiteral("SPAGETTİ MAKARNA 500 GR"), QStringLiteral("ADET"), 1, 1650, QStringLiteral("GIDA")},
        {QStringLiteral("DOMATES SALÇASI 830 GR"), QStringLiteral("ADET"), 1, 5400, QStringLiteral("GIDA")},
        {QStringLiteral("SİYAH ZEYTİN 800 GR"), QStringLiteral("ADET"), 1, 7800, QStringLiteral("GIDA")},
        {QStringLiteral("BEYAZ PEYNİR 500 GR"), QStringLiteral("ADET"), 1, 12500, QStringLiteral("GIDA")},
        {QStringLiteral("YUMURTA 30'LU"), QStringLiteral("ADET"), 1, 11500, QStringLiteral("GIDA")},
        {QStringLiteral("SÜZME ÇİÇEK BALI 850 GR"), QStringLiteral("ADET"), 1, 25000, QStringLiteral("GIDA")},
        {QStringLiteral("KURU KAYISI"), QStringLiteral("KG"), 1, 32000, QStringLiteral("KURUYEMİŞ")},
        {QStringLiteral("FINDIK İÇİ"), QStringLiteral("KG"), 1, 58000, QStringLiteral("KURUYEMİŞ")},
        {QStringLiteral("ANTEP FISTIĞI"), QStringLiteral("KG"), 1, 98000, QStringLiteral("KURUYEMİŞ")},
        {QStringLiteral("KAŞAR PEYNİRİ"), QStringLiteral("KG"), 1, 42000, QStringLiteral("GIDA")},
        {QStringLiteral("TEREYAĞI 250 GR"), QStringLiteral("ADET"), 1, 16500, QStringLiteral("GIDA")},
        {QStringLiteral("ZEYTİNYAĞI"), QStringLiteral("LT"), 1, 42000, QStringLiteral("GIDA")},
        {QStringLiteral("LOKUM ÇEŞİTLERİ 500 GR"), QStringLiteral("ADET"), 10, 14000, QStringLiteral("ŞEKERLEME")},
        {QStringLiteral("MEYVE SUYU 1 LT"), QStringLiteral("ADET"), 10, 4500, QStringLiteral("İÇECEK")},
        {QStringLiteral("MADEN SUYU 200 ML 6'LI"), QStringLiteral("PAKET"), 10, 3600, QStringLiteral("İÇECEK")},
        {QStringLiteral("KOLA 2,5 LT"), QStringLiteral("ADET"), 20, 5500, QStringLiteral("İÇECEK")},
        {QStringLiteral("TÜRK KAHVESİ 100 GR"), QStringLiteral("ADET"), 10, 6500, QStringLiteral("İÇECEK")},
        {QStringLiteral("ŞALGAM SUYU 1 LT"), QStringLiteral("ADET"), 10, 3500, QStringLiteral("İÇECEK")},
        {QStringLiteral("AYRAN 1 LT"), QStringLiteral("ADET"), 1, 3200, QStringLiteral("İÇECEK")},
        {QStringLiteral("ÇAMAŞIR DETERJANI 4 KG"), QStringLiteral("ADET"), 20, 22000, QStringLiteral("TEMİZLİK")},
        {QStringLiteral("BULAŞIK DETERJANI 1 LT"), QStringLiteral("ADET"), 20, 6500, QStringLiteral("TEMİZLİK")},
        {QStringLiteral("TUVALET KAĞIDI 32'Lİ"), QStringLiteral("PAKET"), 20, 28000, QStringLiteral("TEMİZLİK")},
        {QStringLiteral("KAĞIT HAVLU 12'Lİ"), QStringLiteral("PAKET"), 20, 18500, QStringLiteral("TEMİZLİK")},
        {QStringLiteral("YÜZEY TEMİZLEYİCİ 2,5 LT"), QStringLiteral("ADET"), 20, 7500, QStringLiteral("TEMİZLİK")},
        {QStringLiteral("SIVI SABUN 1,5 LT"), QStringLiteral("ADET"), 20, 5800, QStringLiteral("TEMİZLİK")},
        {QStringLiteral("ÇAMAŞIR SUYU 4 LT"), QStringLiteral("ADET"), 20, 6900, QStringLiteral("TEMİZLİK")},
        {QStringLiteral("A4 FOTOKOPİ KAĞIDI 500'LÜ"), QStringLiteral("PAKET"), 20, 21000, QStringLiteral("KIRTASİYE")},
        {QStringLiteral("TÜKENMEZ KALEM 50'Lİ"), QStringLiteral("KUTU"), 20, 27500, QStringLiteral("KIRTASİYE")},
        {QStringLiteral("GENİŞ KLASÖR"), QStringLiteral("ADET"), 20, 4500, QStringLiteral("KIRTASİYE")},
        {QStringLiteral("ZIMBA TELİ NO:10"), QStringLiteral("KUTU"), 20, 1200, QStringLiteral("KIRTASİYE")},
        {QStringLiteral("PAMUK HAVLU 50X90"), QStringLiteral("ADET"), 10, 14500, QStringLiteral("TEKSTİL")},
        {QStringLiteral("ÇİNİ KASE"), QStringLiteral("ADET"), 20, 9500, QStringLiteral("ZÜCCACİYE")},
        {QStringLiteral("ÇAYDANLIK TAKIMI"), QStringLiteral("ADET"), 20, 65000, QStringLiteral("ZÜCCACİYE")},
    };
    return list;
}

QString DemoText::companyName(DemoRandom& random)
{
    // The surname is drawn before the branch so that both forms use it. One draw in five gives a
    // shop form such as "AYŞE YILMAZ - YILMAZ MARKET"; the rest give a form such as "YILMAZ GIDA
    // LTD. ŞTİ.". The two branches make different numbers of draws, so the random sequence after
    // this call depends on which form was chosen.
    const QString surname = random.pick(surnames());
    if (random.percent(20)) {
        const QString owner = random.pick(firstNames());
        const QString shop = random.pick(shops());
        return owner + QLatin1Char(' ') + surname + QStringLiteral(" - ") + surname + QLatin1Char(' ') + shop;
    }
    const QString sector = random.pick(sectors());
    const QString form = random.pick(legalForms());
    return surname + QLatin1Char(' ') + sector + QLatin1Char(' ') + form;
}

DemoAddress DemoText::address(DemoRandom& random)
{
    // The city is drawn first because the district, postal code and area code must all come from
    // the same City. Example street: "ATATÜRK CAD. NO:12", with " D:3" appended on 40 percent of
    // draws.
    const City& city = random.pick(cities());
    DemoAddress address;
    address.street = random.pick(streets());
    address.street += QStringLiteral(" NO:") + QString::number(random.between(1, 180));
    if (random.percent(40))
        address.street += QStringLiteral(" D:") + QString::number(random.between(1, 24));
    address.neighbourhood = random.pick(neighbourhoods());
    address.district = random.pick(city.districts);
    address.city = city.name;
    // The plate plus a three-digit draw gives a five-digit code; for example "06" and 512 make
    // "06512".
    address.postalCode = city.plate + QString::number(random.between(100, 999));
    // Phone and fax share the exchange and differ only in the last two pairs. When the 50 percent
    // draw fails, the fax stays empty.
    const QString exchange = QString::number(random.between(200, 799));
    address.phone = phoneNumber(random, city.areaCode, exchange);
    if (random.percent(50))
        address.fax = phoneNumber(random, city.areaCode, exchange);
    return address;
}

QString DemoText::addressText(const DemoAddress& address)
{
    // Example: "ATATÜRK CAD. NO:12", "ÇAMLIK MAH.", "ÇANKAYA" and "ANKARA" give "ATATÜRK CAD.
    // NO:12 ÇAMLIK MAH. ÇANKAYA/ANKARA". The postal code, phone and fax are left out.
    return address.street + QLatin1Char(' ') + address.neighbourhood + QLatin1Char(' ') + address.district +
           QLatin1Char('/') + address.city;
}

QString DemoText::email(const QString& name, int number)
{
    return QStringLiteral("info%1@%2.com.tr").arg(number).arg(asciiSlug(name.section(QLatin1Char(' '), 0, 1)));
}

// The tax office's check: each of the first nine digits is shifted by its place, weighted by a power
// of two modulo 9, and the tenth digit completes the sum to a multiple of ten.
QString DemoText::taxNumber(DemoRandom& random)
{
    const QString body = leadingDigitAndMore(random, 8);
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        // The shifted value is the digit plus 9 minus its place, modulo 10; for example, digit 1
        // at place 1 gives (1+8)%10 = 9.
        const int shifted = (digitAt(body, i) + 9 - i) % 10;
        int weighted = (shifted * (1 << (9 - i))) % 9;
        // A nonzero shifted value whose weighted product is a multiple of 9 counts as 9, not 0. In
        // the example above 9*256 % 9 is 0, so it adds 9. Only a shifted value of 0 adds nothing.
        if (shifted != 0 && weighted == 0)
            weighted = 9;
        sum += weighted;
    }
    // The outer modulo turns a sum ending in 0 into check digit 0 rather than 10: a sum of 43
    // gives 7, and a sum of 40 gives 0.
    return body + QString::number((10 - sum % 10) % 10);
}

QString DemoText::identityNumber(DemoRandom& random)
{
    const QString body = leadingDigitAndMore(random, 8);
    int odd = 0;
    int even = 0;
    // odd takes the digits at indices 0,2,4,6,8 (the first, third and so on), and even takes those
    // at 1,3,5,7.
    for (int i = 0; i < 9; ++i)
        (i % 2 == 0 ? odd : even) += digitAt(body, i);
    // Adding 10 before the last modulo keeps the digit non-negative, because C++ % keeps the sign:
    // odd 1 and even 20 give -13 % 10 = -3, which becomes 7. Example: body "100000000" has odd 1
    // and even 0, so tenth is 7 and eleventh is (1+0+7)%10 = 8, giving "10000000078".
    const int tenth = ((odd * 7 - even) % 10 + 10) % 10;
    const int eleventh = (odd + even + tenth) % 10;
    return body + QString::number(tenth) + QString::number(eleventh);
}

QString DemoText::ean13(const QString& twelveDigits)
{
    // Weights alternate 1,3 starting from the leftmost digit, and twelveDigits must hold 12 ASCII
    // digits. Example: eleven zeros followed by 1 sum to 3, because the 1 at index 11 has weight
    // 3; the check digit is 7, giving "0000000000017".
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digitAt(twelveDigits, i) * (i % 2 == 0 ? 1 : 3);
    return twelveDigits + QString::number((10 - sum % 10) % 10);
}

} // namespace demo
