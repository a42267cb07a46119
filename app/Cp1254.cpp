/*
 * Converts between code page 1254 bytes and UTF-16 text. A 128-entry table for the bytes
 * 0x80..0xFF is built once, on first use, from the C1 row table and the six Turkish exceptions.
 * decode indexes that table directly, while encode and canEncode search it for each character.
 * Bytes below 0x80 map to themselves in both directions, and a character with no entry is written
 * as '?'.
 */
#include "app/Cp1254.h"

#include <array>

namespace app::cp1254 {

namespace {

// 0x80..0x9F; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 32> kHigh80 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
                                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// 0xA0..0xFF is Latin-1 except for the six Turkish letters.
char16_t fromHighByte(unsigned char byte)
{
    // Only high bytes reach here, so this branch covers 0x80..0x9F. An undefined slot (0) falls
    // back to the byte itself: 0x81 gives U+0081.
    if (byte < 0xA0) {
        const char16_t mapped = kHigh80[byte - 0x80];
        return mapped != 0 ? mapped : char16_t(byte);
    }
    switch (byte) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return char16_t(byte);
    }
}

std::array<char16_t, 128> buildTable()
{
    std::array<char16_t, 128> table{};
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        table[byte - 0x80] = fromHighByte(static_cast<unsigned char>(byte));
    return table;
}

const std::array<char16_t, 128>& table()
{
    // A function-local static is built once, on the first call, and the language makes that
    // initialisation thread-safe.
    static const std::array<char16_t, 128> built = buildTable();
    return built;
}

char toByte(char16_t unit)
{
    if (unit < 0x80)
        return char(unit);
    const auto& high = table();
    // This is a linear search. Undefined bytes map to their own C1 value, so U+0081 finds 0x81 and
    // decoding then encoding gives back the same bytes.
    for (int i = 0; i < 128; ++i) {
        if (high[i] == unit)
            return char(0x80 + i);
    }
    // The '?' byte is 0x3F, which is below 0x80. canEncode therefore can tell this "no place"
    // result apart from a real '?' character, which it never looks up.
    return '?';
}

} // namespace

QString decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto& high = table();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Each byte becomes exactly one UTF-16 unit, so the reserved size is the final length.
        text.append(QChar(byte < 0x80 ? char16_t(byte) : high[byte - 0x80]));
    }
    return text;
}

bool canEncode(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && toByte(c.unicode()) == '?')
            return false;
    }
    return true;
}

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one '?' (as Windows writes it), not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        // A lone surrogate, or the high half of a pair, has no table entry and becomes '?'.
        // Because the low half was skipped, the output can be shorter than text.size().
        bytes.append(toByte(c.unicode()));
    }
    return bytes;
}

} // namespace app::cp1254
