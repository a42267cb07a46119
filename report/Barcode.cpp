/*
 * Turns a barcode kind and value into dark-bar runs through libzint. encode first resolves the
 * open kind from the value, then prechecks the value so bad input yields a Turkish error instead
 * of a different code. Only then does zint encode it; the first row of its module bitmap is read
 * into runs of set modules, and quiet-zone widths are added by kind.
 */
#include "report/Barcode.h"

#include <zint.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// For "400638133393" the weighted sum from the right is 89, so the check digit is (10 - 9) % 10 =
// 1; the outer % 10 turns a sum ending in 0 into 0 rather than 10.
int eanCheckDigit(const QString& digits)
{
    // Weights 3 and 1 from the rightmost digit before the check digit.
    int sum = 0;
    // weight = 4 - weight alternates 3 and 1.
    for (qsizetype i = digits.size() - 1, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += digits.at(i).digitValue() * int(weight);
    return (10 - sum % 10) % 10;
}

QString eanError(const QString& value, int length, const QString& name)
{
    const bool digitsOnly = std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The length test also rejects an empty value, which the digit test lets through, so
    // value.back() below always has a character.
    if (!digitsOnly || value.size() != length)
        return u"%1 barkodu %2 rakam olmalı: '%3'"_s.arg(name).arg(length).arg(value);
    // The check digit is computed over the first length - 1 digits and compared with the last.
    const int expected = eanCheckDigit(value.left(length - 1));
    if (value.back().digitValue() != expected)
        return u"%1 kontrol hanesi yanlış: '%2' (son hane %3 olmalı)"_s.arg(name, value).arg(expected);
    return {};
}

QString code128Error(const QString& value)
{
    for (QChar c : value) {
        // Rejects C0 controls, DEL and the range 0x7F to 0x9F, and anything above 0xFF, so the
        // toLatin1 in encode loses no character.
        if (c.unicode() > 0xFF || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return u"Code 128 bu karakteri taşıyamaz: '%1'"_s.arg(c);
    }
    return {};
}

// The kind a value is drawn as: an open kind takes the EAN its value is, else Code 128.
BarcodeKind resolved(BarcodeKind kind, const QString& value)
{
    if (kind != BarcodeKind::EanOrCode128)
        return kind;
    // Tries EAN-13 before EAN-8; the empty name only shapes a message that is thrown away here.
    if (eanError(value, 13, {}).isEmpty())
        return BarcodeKind::Ean13;
    if (eanError(value, 8, {}).isEmpty())
        return BarcodeKind::Ean8;
    return BarcodeKind::Code128;
}

QString precheck(BarcodeKind kind, const QString& value)
{
    // An empty value is reported before any kind-specific rule; encode passes the resolved kind,
    // so the open kind only ever meets the Code 128 rules.
    if (value.isEmpty())
        return u"Barkod değeri boş"_s;
    switch (kind) {
    case BarcodeKind::Ean13:
        return eanError(value, 13, u"EAN-13"_s);
    case BarcodeKind::Ean8:
        return eanError(value, 8, u"EAN-8"_s);
    case BarcodeKind::Code128:
    case BarcodeKind::EanOrCode128:
        return code128Error(value);
    }
    return {};
}

bool moduleIsSet(const zint_symbol& symbol, int column)
{
    // Reads bit column & 7 of byte column >> 3 in row 0: module 10 is bit 2 of byte 1.
    return (symbol.encoded_data[0][column >> 3] >> (column & 7)) & 1;
}

// Frees the zint symbol when the unique_ptr goes out of scope, including on the early error
// return.
struct SymbolDeleter
{
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

QString Barcode::kindName(BarcodeKind kind)
{
    switch (kind) {
    case BarcodeKind::Ean13:
        return u"EAN-13"_s;
    case BarcodeKind::Ean8:
        return u"EAN-8"_s;
    case BarcodeKind::Code128:
        return u"Code 128"_s;
    case BarcodeKind::EanOrCode128:
        return u"EAN, değilse Code 128"_s;
    }
    return {};
}

BarcodeSymbol Barcode::encode(BarcodeKind asked, const QString& value)
{
    const BarcodeKind kind = resolved(asked, value);
    BarcodeSymbol result;
    result.text = value;
    result.error = precheck(kind, value);
    if (!result.isValid())
        return result;

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    // Both EAN kinds pass the same symbology; the value given is the whole number, already checked
    // to 13 or 8 digits with its check digit.
    symbol->symbology = kind == BarcodeKind::Code128 ? BARCODE_CODE128 : BARCODE_EANX_CHK;
    symbol->input_mode = DATA_MODE;
    const QByteArray bytes = value.toLatin1();
    const int status =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // A status below ZINT_ERROR still counts as success; the row check guards the read of row 0.
    if (status >= ZINT_ERROR || symbol->rows < 1) {
        result.error = u"Barkod oluşturulamadı: %1"_s.arg(QString::fromLatin1(symbol->errtxt));
        return result;
    }
    result.modules = symbol->width;
    for (int column = 0; column < symbol->width; ++column) {
        if (!moduleIsSet(*symbol, column))
            continue;
        // A set module right after the last run extends it: modules 1 1 0 1 give runs {0, 2} and
        // {3, 1}.
        if (!result.bars.isEmpty() && result.bars.back().start + result.bars.back().width == column)
            ++result.bars.back().width;
        else
            result.bars.append({column, 1});
    }
    // Quiet zones in modules: EAN-13 11 left and 7 right, EAN-8 7 each side, Code 128 10 each
    // side.
    result.quietLeft = kind == BarcodeKind::Ean13 ? 11 : kind == BarcodeKind::Ean8 ? 7 : 10;
    result.quietRight = kind == BarcodeKind::Code128 ? 10 : 7;
    return result;
}

} // namespace report
