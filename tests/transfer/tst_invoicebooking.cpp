/*
 * Tests the invoice booking planner and the line resolver on input built in memory. FakeCatalog
 * answers mapping and card lookups from plain maps, sourceLine and bookingInput build the source,
 * and InvoiceBooking::plan turns it into an ordered list of statement writes whose bound values
 * valueOf reads back by parameter name. The checks cover the discount chain and VAT of
 * LineAmounts::compute, how ResolveLineItem picks a card and reshapes quantity and price, the
 * order and numbering of the planned writes, and that each write binds exactly the placeholders of
 * its statement text with the expected types. They also cover how TextWidthCheck reports a text
 * wider than its column. Each test builds its own input, so none depends on another having run.
 */
#include "db/Query.h"
#include "transfer/ColumnWidths.h"
#include "transfer/InvoiceBooking.h"
#include "transfer/TooLongText.h"

#include <QMap>
#include <QTest>

using namespace transfer;
using namespace Qt::StringLiterals;

namespace {

// CardCatalog answered from three public maps keyed by code. Tests fill the maps directly, and a
// code missing from its map comes back as nullopt, which is how ResolveLineItem meets an unknown
// mapping or card.
class FakeCatalog : public CardCatalog
{
public:
    QMap<QString, MappingRow> mappings;
    QMap<QString, CardRow> stocks;
    QMap<QString, CardRow> services;

    std::optional<MappingRow> mapping(const QString& code) override { return find(mappings, code); }
    std::optional<CardRow> stockCard(const QString& code) override { return find(stocks, code); }
    std::optional<CardRow> serviceCard(const QString& code) override { return find(services, code); }

private:
    template <typename T> static std::optional<T> find(const QMap<QString, T>& map, const QString& code)
    {
        // contains is checked first so an absent code gives nullopt rather than a default-built
        // row that would look like a real card with empty fields.
        return map.contains(code) ? std::optional<T>(map.value(code)) : std::nullopt;
    }
};

// TOTAL is price times quantity, before any discount; the four discount percents default to zero
// and VAT to 18. For example, sourceLine("V-STOK", 2, 50, {10}) gives TOTAL 100 with ISK1 10 and
// the other three 0.
SourceLine sourceLine(const QString& code, double quantity, double price, std::array<double, 4> discounts = {},
                      qint32 vat = 18)
{
    SourceLine line;
    line.STOKKODU = code;
    line.MIKTAR = quantity;
    line.FIYATI = price;
    line.TOTAL = price * quantity;
    line.KDV = vat;
    line.ISK1 = discounts[0];
    line.ISK2 = discounts[1];
    line.ISK3 = discounts[2];
    line.ISK4 = discounts[3];
    return line;
}

// One mapping per case the resolution tests exercise: a type with blanks around it, an empty type,
// multipliers of 2.5, 1.5 and -2, an empty card code, a service with and without a card, and a
// lower-case type. Only STK-1 and HIZ-1 have cards, so the HIZ-9 mapping resolves as not found.
FakeCatalog catalog()
{
    FakeCatalog c;
    c.mappings.insert(u"V-STOK"_s, {u"STK-1"_s, u" S "_s, 0});
    c.mappings.insert(u"V-BOS"_s, {u"STK-1"_s, QString(), 0});
    c.mappings.insert(u"V-KOLI"_s, {u"STK-1"_s, u"S"_s, 2.5});
    c.mappings.insert(u"V-UCTE"_s, {u"STK-1"_s, u"S"_s, 1.5});
    c.mappings.insert(u"V-EKSI"_s, {u"STK-1"_s, u"S"_s, -2});
    c.mappings.insert(u"V-KODSUZ"_s, {QString(), u"S"_s, 0});
    c.mappings.insert(u"V-HIZ"_s, {u"HIZ-1"_s, u"H"_s, 0});
    c.mappings.insert(u"V-HIZYOK"_s, {u"HIZ-9"_s, u"H"_s, 0});
    c.mappings.insert(u"V-KUCUK"_s, {u"STK-1"_s, u"s"_s, 0});
    c.stocks.insert(u"STK-1"_s, {u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s, QString()});
    c.services.insert(u"HIZ-1"_s, {u"HIZ-1"_s, u"Nakliye"_s, u"ADET"_s, u"4071"_s});
    return c;
}

// Throws instead of returning a default when the name was never bound or was bound as another
// alternative of the variant, so asking for the wrong type ends the test rather than silently
// comparing a zero.
template <typename T> T valueOf(const StatementWrite* write, const QString& name)
{
    const BoundValue* value = write->values.find(name);
    if (!value)
        throw std::runtime_error(QString(u"not bound: "_s + name).toStdString());
    if (!std::holds_alternative<T>(*value))
        throw std::runtime_error(QString(u"bound with another type: "_s + name).toStdString());
    return std::get<T>(*value);
}

// One invoice of three lines: V-STOK 2 x 50 with a 10% discount, the service V-HIZ 1 x 20, and
// V-UCTE 2 x 5 at 8% VAT, whose 1.5 multiplier turns it into 3 at 3.3333. The three numbers come
// back as the header's pRefNo, pStkRefNo and pCarRefNo.
BookingInput bookingInput()
{
    BookingInput in;
    in.invoice.LOGICALREF = 7;
    in.invoice.FICHENO = u"A-17"_s;
    in.invoice.DATE_ = QDateTime(QDate(2026, 3, 4), QTime(15, 20, 5));
    in.invoice.DEFINITION_ = u"Özgür Ticaret"_s;
    // Eleven characters here, so headerValues finds identityNumber in pKimNo; with ten it finds
    // pKimNo empty.
    in.invoice.TAXNR = u"12345678901"_s;
    in.invoice.GROSSTOTAL = 118;
    in.invoice.NETTOTAL = 100;
    in.invoice.TOTALVAT = 18;
    in.invoice.TOTALDISCOUNTED = 100;
    in.account.CARKOD = u"120.01.001"_s;
    in.account.CARUNVAN = u"ÖZGÜR TİCARET"_s;
    in.account.ADRADRES1 = u"Atatürk Cad. 5"_s;
    in.numbers = {42, 71, 12};
    in.accountant = u"Ayşe Yılmaz"_s;
    in.today = QDate(2026, 4, 1);
    in.identityNumber = u"10000000146"_s;
    FakeCatalog cards = catalog();
    for (const SourceLine& s :
         {sourceLine(u"V-STOK"_s, 2, 50, {10}), sourceLine(u"V-HIZ"_s, 1, 20), sourceLine(u"V-UCTE"_s, 2, 5, {}, 8)}) {
        // The item is resolved before the amounts are computed, because compute takes the item's
        // movementPrice, which already carries any multiplier.
        BookedLine line{s, ResolveLineItem(s, cards, u"600 01"_s), {}};
        line.amounts = LineAmounts::compute(s, line.item.movementPrice);
        in.lines.append(line);
    }
    return in;
}

} // namespace

class TestInvoiceBooking : public QObject
{
    Q_OBJECT

private slots:
    void discountChain_data();
    void discountChain();
    void costTakesTheWholeDiscountOffThePrice();
    void resolution_data();
    void resolution();
    void unknownMappingTypeRefusesTheLine();
    void singlePrecisionQuantities();
    void statementOrderAndLineNumbers();
    void everyParameterIsBoundWithItsType();
    void headerValues();
    void ledgerValues();
    void lineValues();
    void textLongerThanItsColumn();
};

// Each row gives the four percents, the float amount of each step, their float total, the VAT base
// (total minus that sum) and VAT at 18%. For "two discounts", 10% of 100 is 10, then 5% of the
// remaining 90 is 4.5, so the sum is 14.5, the base 85.5 and the VAT 15.39.
void TestInvoiceBooking::discountChain_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QList<double>>("percents");
    QTest::addColumn<QList<float>>("amounts");
    QTest::addColumn<float>("discountTotal");
    QTest::addColumn<double>("vatBase");
    QTest::addColumn<double>("vat");
    QTest::newRow("two discounts") << 100.0 << QList<double>{10, 5, 0, 0} << QList<float>{10, 4.5f, 0, 0} << 14.5f
                                   << 85.5 << 18 * 0.01 * 85.5;
    // Each discount on what the earlier ones left: 81, not 91.
    const double fourTimesTen = 100 + 90 + 81 + double(float(72.9));
    QTest::newRow("four times ten") << 1000.0 << QList<double>{10, 10, 10, 10} << QList<float>{100, 90, 81, 72.9f}
                                    << float(fourTimesTen) << 1000 - double(float(fourTimesTen))
                                    << 18 * 0.01 * (1000 - double(float(fourTimesTen)));
    const double threeTimesTen = 330 + 297 + double(float(267.3));
    QTest::newRow("three times ten") << 3300.0 << QList<double>{10, 10, 10, 0} << QList<float>{330, 297, 267.3f, 0}
                                     << float(threeTimesTen) << 3300 - double(float(threeTimesTen))
                                     << 18 * 0.01 * (3300 - double(float(threeTimesTen)));
    // A zero first step takes nothing, so the second 10% falls on the full 200 and gives 20.
    QTest::newRow("first zero") << 200.0 << QList<double>{0, 10, 0, 0} << QList<float>{0, 20, 0, 0} << 20.0f << 180.0
                                << 18 * 0.01 * 180;
    // A negative percent counts as no discount: every step is 0 and the base stays 200.
    QTest::newRow("negative is none") << 200.0 << QList<double>{-5, 0, 0, 0} << QList<float>{0, 0, 0, 0} << 0.0f
                                      << 200.0 << 18 * 0.01 * 200;
}

void TestInvoiceBooking::discountChain()
{
    QFETCH(double, total);
    QFETCH(QList<double>, percents);
    QFETCH(QList<float>, amounts);
    QFETCH(float, discountTotal);
    QFETCH(double, vatBase);
    QFETCH(double, vat);
    // One unit priced at the whole total, so the total is also the movement price passed to
    // compute.
    SourceLine line = sourceLine(u"X"_s, 1, total, {percents[0], percents[1], percents[2], percents[3]});
    const LineAmounts computed = LineAmounts::compute(line, float(total));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(computed.discounts.at(i), amounts.at(i));
    // The fifth discount slot is not fed by sourceLine's four percents and stays 0.
    QCOMPARE(computed.discounts.at(4), 0.0f);
    QCOMPARE(computed.discountTotal, discountTotal);
    QCOMPARE(computed.vatBase, vatBase);
    QCOMPARE(computed.vatAmount, vat);
}

// The cost is the unit price less the discount of the whole line: 2 x 50 at 10% gives a discount
// of 10 and a cost of 40, not the 45 a per-unit discount would leave.
void TestInvoiceBooking::costTakesTheWholeDiscountOffThePrice()
{
    const SourceLine line = sourceLine(u"X"_s, 2, 50, {10});
    const LineAmounts amounts = LineAmounts::compute(line, 50.0f);
    QCOMPARE(amounts.discountTotal, 10.0f);
    QCOMPARE(amounts.cost, 40.0f);
    // 10% then 5% of 100 leaves a base of 85.5, and 18% of it is 15.39, compared at float
    // precision.
    QCOMPARE(float(LineAmounts::compute(sourceLine(u"X"_s, 1, 100, {10, 5}), 100).vatAmount), 15.39f);
}

// Expected columns after the source code, quantity and price: kind code (1 in every stock-mapped
// row, 2 in the service rows), card code, line quantity and price, whether a multiplier applied,
// the additional tax text, and whether a movement is made.
void TestInvoiceBooking::resolution_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("card");
    QTest::addColumn<double>("lineQuantity");
    QTest::addColumn<double>("linePrice");
    QTest::addColumn<bool>("multiplied");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<bool>("movement");
    // A code with no mapping keeps its quantity and price, gets no card and makes no movement.
    QTest::newRow("no mapping row") << u"V-YOK"_s << 3.0 << 7.0 << 1 << QString() << 3.0 << 7.0 << false << QString()
                                    << false;
    // " S " still counts as S once its blanks are dropped, so it makes a movement.
    QTest::newRow("type S, blanks around")
        << u"V-STOK"_s << 3.0 << 7.0 << 1 << u"STK-1"_s << 3.0 << 7.0 << false << QString() << true;
    // An empty type still finds the stock card but makes no movement, unlike S.
    QTest::newRow("empty type is a stock card")
        << u"V-BOS"_s << 3.0 << 7.0 << 1 << u"STK-1"_s << 3.0 << 7.0 << false << QString() << false;
    // Type S makes a movement even when the mapping names no card.
    QTest::newRow("S with empty code") << u"V-KODSUZ"_s << 3.0 << 7.0 << 1 << QString() << 3.0 << 7.0 << false
                                       << QString() << true;
    // Multiplier 2.5 turns 4 units at 10 into 10 units at 4, keeping the line total at 40.
    QTest::newRow("multiplier 2.5") << u"V-KOLI"_s << 4.0 << 10.0 << 1 << u"STK-1"_s << 10.0 << 4.0 << true << QString()
                                    << true;
    // 2 x 1.5 gives 3 units, and 5 x 2 / 3 gives a price of 3.3333 kept at float precision,
    // 3.3333332538604736 when widened to double.
    QTest::newRow("multiplier, not even")
        << u"V-UCTE"_s << 2.0 << 5.0 << 1 << u"STK-1"_s << 3.0 << 3.3333332538604736 << true << QString() << true;
    // A quantity of 0 stays 0, yet the price is still divided: 10 / 2.5 = 4.
    QTest::newRow("multiplier, quantity 0")
        << u"V-KOLI"_s << 0.0 << 10.0 << 1 << u"STK-1"_s << 0.0 << 4.0 << true << QString() << true;
    // A negative multiplier is ignored: quantity and price stay as given.
    QTest::newRow("negative multiplier") << u"V-EKSI"_s << 4.0 << 10.0 << 1 << u"STK-1"_s << 4.0 << 10.0 << false
                                         << QString() << true;
    // The service card's tax code comes back in brackets, and a service line makes no movement.
    QTest::newRow("service with tax") << u"V-HIZ"_s << 1.0 << 20.0 << 2 << u"HIZ-1"_s << 1.0 << 20.0 << false
                                      << u"[4071]"_s << false;
    // An unknown service card leaves both the card and the tax empty.
    QTest::newRow("service not found") << u"V-HIZYOK"_s << 1.0 << 20.0 << 2 << QString() << 1.0 << 20.0 << false
                                       << QString() << false;
}

void TestInvoiceBooking::resolution()
{
    QFETCH(QString, code);
    QFETCH(double, quantity);
    QFETCH(double, price);
    FakeCatalog cards = catalog();
    const LineItem item = ResolveLineItem(sourceLine(code, quantity, price), cards, u"600"_s);
    QTEST(item.kindCode, "kind");
    QTEST(item.cardCode, "card");
    // The card name is empty exactly when the card code is.
    QCOMPARE(item.cardName.isEmpty(), item.cardCode.isEmpty());
    QTEST(item.lineQuantity, "lineQuantity");
    QTEST(item.linePrice, "linePrice");
    QTEST(item.multiplied, "multiplied");
    QTEST(item.additionalTax, "tax");
    QTEST(item.movement, "movement");
    QCOMPARE(item.accountingCode, u"600"_s);
    // movementPrice is the line price rounded to single precision.
    QCOMPARE(double(item.movementPrice), double(float(item.linePrice)));
}

void TestInvoiceBooking::unknownMappingTypeRefusesTheLine()
{
    FakeCatalog cards = catalog();
    try {
        // A lower-case type is not accepted: the call throws UnknownMappingType carrying the
        // source code and the type as given. The QFAIL is reached only if nothing is thrown.
        ResolveLineItem(sourceLine(u"V-KUCUK"_s, 1, 1), cards, {});
        QFAIL("a lower-case type was taken");
    } catch (const UnknownMappingType& unknown) {
        QCOMPARE(unknown.stockCode, u"V-KUCUK"_s);
        QCOMPARE(unknown.type, u"s"_s);
    }
}

void TestInvoiceBooking::singlePrecisionQuantities()
{
    FakeCatalog cards = catalog();
    const LineItem item = ResolveLineItem(sourceLine(u"V-STOK"_s, 1234567.891, 1), cards, {});
    QCOMPARE(item.lineQuantity, 1234567.891);
    // lineQuantity keeps the double, while movementQuantity is a float: 1234567.891 becomes
    // 1234567.875.
    QCOMPARE(double(item.movementQuantity), 1234567.875);
}

void TestInvoiceBooking::statementOrderAndLineNumbers()
{
    using S = BookingStatement;
    const InvoiceBooking booking = InvoiceBooking::plan(bookingInput());
    QList<S> order;
    for (const StatementWrite& write : booking.writes)
        order.append(write.statement);
    // The header and the advanced invoice counter come first, then the stock slip and its counter,
    // then each line's FatHar followed by a StkHar only for lines that make a movement (not the
    // service), and the customer slip, its entry, counter and totals last.
    QCOMPARE(order, (QList<S>{S::FatFis, S::AdvanceInvoiceCounter, S::StkFis, S::SetStockSlipCounter, S::FatHar,
                              S::StkHar, S::FatHar, S::FatHar, S::StkHar, S::CarFis, S::CarHar,
                              S::SetCustomerSlipCounter, S::AddToCustomerTotals}));
    QList<qint32> lineNumbers;
    for (const StatementWrite* write : booking.writesOf(S::FatHar))
        lineNumbers.append(valueOf<qint32>(write, u"pHarSira"_s));
    QCOMPARE(lineNumbers, (QList<qint32>{1, 2, 3}));
    QList<qint32> movementNumbers;
    // Movements reuse the invoice line number, so skipping the service line gives 1 and 3, not 1
    // and 2.
    for (const StatementWrite* write : booking.writesOf(S::StkHar))
        movementNumbers.append(valueOf<qint32>(write, u"pHarSira"_s));
    QCOMPARE(movementNumbers, (QList<qint32>{1, 3}));
    // The last line is 2 x 5 = 10 at 8%, so its VAT is 0.8.
    QCOMPARE(booking.lastLineVat, float(8 * 0.01 * 10));
}

void TestInvoiceBooking::everyParameterIsBoundWithItsType()
{
    // Each list fixes the variant alternative for the names in it. A name in none of the lists is
    // checked only for being bound.
    static const QStringList integers{u"pRefNo"_s,   u"pStkRefNo"_s, u"pCarRefNo"_s, u"pFATevFLAG"_s, u"pEFATFLAG"_s,
                                      u"pIndTop"_s,  u"pAlacak"_s,   u"pHarSira"_s,  u"pKodTipi"_s,   u"pKdv"_s,
                                      u"pInd1"_s,    u"pInd5"_s,     u"pIndTut5"_s,  u"pOtvOran"_s,   u"pOtvTut"_s,
                                      u"pTEVORAN"_s, u"pREFNO"_s};
    static const QStringList singles{u"pIndTut1"_s, u"pIndTut4"_s, u"pTopInd"_s, u"pNetFiyat"_s, u"pMaliyet"_s};
    static const QStringList dates{u"pTar"_s, u"pDovTar"_s, u"pHazTar"_s, u"pKontTar"_s, u"pOnayTar"_s};
    const InvoiceBooking booking = InvoiceBooking::plan(bookingInput());
    for (const StatementWrite& write : booking.writes) {
        QStringList bound;
        for (const Binding& binding : write.values.items()) {
            bound.append(binding.name);
            if (integers.contains(binding.name))
                QVERIFY2(std::holds_alternative<qint32>(binding.value), qPrintable(binding.name));
            if (singles.contains(binding.name))
                QVERIFY2(std::holds_alternative<float>(binding.value), qPrintable(binding.name));
            if (dates.contains(binding.name))
                QVERIFY2(std::holds_alternative<QDateTime>(binding.value), qPrintable(binding.name));
        }
        // Sorted lists are compared, so every placeholder must be bound, nothing extra may be
        // bound, and a duplicate on either side also fails.
        QStringList named = db::Query::placeholders(bookingStatementText(write.statement));
        named.sort();
        bound.sort();
        QCOMPARE(bound, named);
    }
}

void TestInvoiceBooking::headerValues()
{
    BookingInput in = bookingInput();
    InvoiceBooking booking = InvoiceBooking::plan(in);
    const StatementWrite* header = booking.writesOf(BookingStatement::FatFis).at(0);
    QCOMPARE(valueOf<qint32>(header, u"pRefNo"_s), 42);
    QCOMPARE(valueOf<qint32>(header, u"pStkRefNo"_s), 71);
    QCOMPARE(valueOf<qint32>(header, u"pCarRefNo"_s), 12);
    for (const char* name : {"pMalTop", "pAraTop", "pFatTut", "pFatOTut"})
        QCOMPARE(valueOf<double>(header, QLatin1String(name)), 118.0);
    // 100 here is what both NETTOTAL and TOTALDISCOUNTED hold in bookingInput.
    QCOMPARE(valueOf<double>(header, u"pBrutTop"_s), 100.0);
    QCOMPARE(valueOf<double>(header, u"pKdvMat"_s), 100.0);
    QCOMPARE(valueOf<double>(header, u"pKdvTop"_s), 18.0);
    QCOMPARE(valueOf<QDateTime>(header, u"pTar"_s), in.invoice.DATE_);
    // pDovTar is the input's today at midnight, not the invoice date.
    QCOMPARE(valueOf<QDateTime>(header, u"pDovTar"_s), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    for (const char* role : {"Haz", "Kont", "Onay"}) {
        QCOMPARE(valueOf<QString>(header, u"p%1Kod"_s.arg(QLatin1String(role))), u"Ayşe Yılmaz"_s);
        // Each role's code is the accountant, and each role's date is 1 January 1900.
        QCOMPARE(valueOf<QDateTime>(header, u"p%1Tar"_s.arg(QLatin1String(role))), QDateTime(QDate(1900, 1, 1), {}));
    }
    QCOMPARE(valueOf<QString>(header, u"pEvrakNo1"_s), u"A-17"_s);
    QCOMPARE(valueOf<QString>(header, u"pEvrakNo2"_s), QString());
    QCOMPARE(valueOf<QString>(header, u"pKimNo"_s), u"10000000146"_s);
    in.invoice.TAXNR = u"1234567890"_s;
    booking = InvoiceBooking::plan(in);
    header = booking.writesOf(BookingStatement::FatFis).at(0);
    QCOMPARE(valueOf<QString>(header, u"pKimNo"_s), QString());
}

void TestInvoiceBooking::ledgerValues()
{
    using S = BookingStatement;
    const InvoiceBooking booking = InvoiceBooking::plan(bookingInput());
    const StatementWrite* slip = booking.writesOf(S::CarFis).at(0);
    const StatementWrite* entry = booking.writesOf(S::CarHar).at(0);
    // The customer slip takes the third of the three numbers.
    QCOMPARE(valueOf<qint32>(slip, u"pRefNo"_s), 12);
    QCOMPARE(valueOf<double>(slip, u"pBorc"_s), 100.0);
    QCOMPARE(valueOf<QString>(slip, u"pEvrakNo3"_s), u"A-17"_s);
    QCOMPARE(valueOf<QString>(entry, u"pAcik"_s), u"A-17 NO LU FATURA SAT.FAT İLE"_s);
    QCOMPARE(valueOf<double>(entry, u"pTutar"_s), 100.0);
    QCOMPARE(valueOf<double>(entry, u"pKalan"_s), 100.0);
    QCOMPARE(valueOf<double>(entry, u"pKdvTut"_s), 18.0); // the invoice's VAT total, not the last line's
    // Each counter statement is set to the number its slip used: 12 for the customer slip and 71
    // for the stock slip.
    QCOMPARE(valueOf<qint32>(booking.writesOf(S::SetCustomerSlipCounter).at(0), u"pREFNO"_s), 12);
    QCOMPARE(valueOf<qint32>(booking.writesOf(S::SetStockSlipCounter).at(0), u"pREFNO"_s), 71);
    const StatementWrite* totals = booking.writesOf(S::AddToCustomerTotals).at(0);
    QCOMPARE(valueOf<double>(totals, u"pTutar"_s), 118.0); // GROSSTOTAL, while the slip shows TOTALDISCOUNTED
    QCOMPARE(valueOf<QString>(totals, u"pKod"_s), u"120.01.001"_s);
}

void TestInvoiceBooking::lineValues()
{
    using S = BookingStatement;
    const InvoiceBooking booking = InvoiceBooking::plan(bookingInput());
    const StatementWrite* first = booking.writesOf(S::FatHar).at(0);
    QCOMPARE(valueOf<qint32>(first, u"pRefNo"_s), 42);
    QCOMPARE(valueOf<double>(first, u"pMiktar"_s), 2.0);
    QCOMPARE(valueOf<double>(first, u"pFiyat"_s), 50.0);
    QCOMPARE(valueOf<float>(first, u"pIndTut1"_s), 10.0f);
    // The same 40 as in costTakesTheWholeDiscountOffThePrice.
    QCOMPARE(valueOf<float>(first, u"pMaliyet"_s), 40.0f);
    // pOtvMatrah is the line's TOTAL, 2 x 50, before the discount.
    QCOMPARE(valueOf<double>(first, u"pOtvMatrah"_s), 100.0);
    // The barcode is the source code, not the card it maps to.
    QCOMPARE(valueOf<QString>(first, u"pBarkod"_s), u"V-STOK"_s);
    QCOMPARE(valueOf<QString>(first, u"pMUHKOD"_s), u"600 01"_s);
    const StatementWrite* service = booking.writesOf(S::FatHar).at(1);
    QCOMPARE(valueOf<qint32>(service, u"pKodTipi"_s), 2);
    QCOMPARE(valueOf<QString>(service, u"pEKVERGI"_s), u"[4071]"_s);
    const StatementWrite* multiplied = booking.writesOf(S::FatHar).at(2);
    QCOMPARE(valueOf<double>(multiplied, u"pMiktar"_s), 3.0);
    QCOMPARE(double(valueOf<float>(multiplied, u"pFiyat"_s)), 3.3333332538604736);
    // The second movement belongs to the third line, because the service line makes none. Its
    // pOtvMatrah is bound as an integer 0, while FatHar binds a double.
    const StatementWrite* movement = booking.writesOf(S::StkHar).at(1);
    QCOMPARE(valueOf<qint32>(movement, u"pRefNo"_s), 71);
    QCOMPARE(valueOf<float>(movement, u"pMiktar"_s), 3.0f);
    QCOMPARE(double(valueOf<float>(movement, u"pFiyat"_s)), 3.3333332538604736);
    QCOMPARE(valueOf<qint32>(movement, u"pOtvMatrah"_s), 0);
    QCOMPARE(valueOf<QString>(movement, u"pStkKod"_s), u"STK-1"_s);
}

void TestInvoiceBooking::textLongerThanItsColumn()
{
    BookingInput in = bookingInput();
    ColumnWidths widths;
    widths.setWidth(u"FATFIS"_s, u"FATFISEVRAKNO1"_s, 15);
    widths.setWidth(u"FATHAR"_s, u"FATHARBARKOD"_s, 40);
    const TextWidthCheck check(widths);
    // Widths are known only for the two columns set above. "A-17" fits in 15, so nothing is found.
    QVERIFY(!check.find(InvoiceBooking::plan(in)));
    in.invoice.FICHENO = u"ABC20260000000017"_s;
    // 17 characters against a width of 15 is reported with the table, the column and both lengths.
    const std::optional<TooLongText> found = check.find(InvoiceBooking::plan(in));
    QVERIFY(found);
    QCOMPARE(found->table, u"FATFIS"_s);
    QCOMPARE(found->column, u"FATFISEVRAKNO1"_s);
    QCOMPARE(found->length, 17);
    QCOMPARE(found->width, 15);
    in.invoice.FICHENO = u"A-17"_s;
    in.lines[1].source.STOKKODU = QString(41, u'K');
    FakeCatalog cards = catalog();
    // The line is resolved again so that its item follows the 41-character code, which exceeds
    // FATHARBARKOD's 40. FICHENO is back to "A-17", so the barcode is the only text too long.
    in.lines[1].item = ResolveLineItem(in.lines[1].source, cards, {});
    const std::optional<TooLongText> barcode = check.find(InvoiceBooking::plan(in));
    QVERIFY(barcode);
    QCOMPARE(barcode->column, u"FATHARBARKOD"_s);
    QCOMPARE(barcode->length, 41);
}

QTEST_GUILESS_MAIN(TestInvoiceBooking)
#include "tst_invoicebooking.moc"
