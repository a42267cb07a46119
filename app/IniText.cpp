/*
 * Works out a settings file's encoding and flags bytes that are not settings text. decode first
 * looks for a byte-order mark (UTF-8, UTF-16LE, UTF-16BE). Without one, it tries strict UTF-8 only
 * when some byte is non-ASCII. Otherwise it uses code page 1254, which maps every byte. Any result
 * holding control characters other than tab, CR and LF is marked as not text. encode writes code
 * page 1254 when it can, else marked UTF-8, and decode reads that back through the mark path.
 */
#include "app/IniText.h"

#include "app/Cp1254.h"

#include <QStringDecoder>

#include <algorithm>

namespace app::initext {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isSettingsText(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        // Other_Control covers NUL and the C1 range. Undefined code page 1254 bytes decode to C1
        // controls, so a file holding them is refused.
        return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
               c != QLatin1Char('\n');
    });
}

std::optional<QString> valid(QStringDecoder::Encoding encoding, const QByteArray& bytes)
{
    // hasError reports any malformed sequence, so a file that is only partly valid is not
    // accepted.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The text behind a byte-order mark; nothing when the bytes carry no mark.
std::optional<Decoded> decodeMarked(const QByteArray& bytes)
{
    const std::pair<const QByteArray&, QStringDecoder::Encoding> marks[] = {{kUtf8Bom, QStringDecoder::Utf8},
                                                                            {kUtf16LeBom, QStringDecoder::Utf16LE},
                                                                            {kUtf16BeBom, QStringDecoder::Utf16BE}};
    for (const auto& [mark, encoding] : marks) {
        if (!bytes.startsWith(mark))
            continue;
        const std::optional<QString> text = valid(encoding, bytes.mid(mark.size()));
        Decoded decoded;
        decoded.text = text.value_or(QString());
        // A body that fails its marked encoding gives empty text with isText false, so the file is
        // refused rather than read as empty.
        decoded.isText = text.has_value() && isSettingsText(decoded.text);
        return decoded;
    }
    return std::nullopt;
}

} // namespace

Decoded decode(const QByteArray& bytes)
{
    if (std::optional<Decoded> marked = decodeMarked(bytes))
        return *marked;
    Decoded decoded;
    std::optional<QString> text;
    // Pure ASCII skips the UTF-8 check because both decodings agree on it.
    if (!isAscii(bytes))
        text = valid(QStringDecoder::Utf8, bytes);
    // Invalid UTF-8 falls back to code page 1254, which accepts every byte.
    decoded.text = text ? *text : cp1254::decode(bytes);
    decoded.isText = isSettingsText(decoded.text);
    return decoded;
}

QByteArray encode(const QString& text)
{
    if (cp1254::canEncode(text))
        return cp1254::encode(text);
    return kUtf8Bom + text.toUtf8();
}

} // namespace app::initext
