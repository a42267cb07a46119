#include "app/IniText.h"

#include "app/Cp1254.h"

#include <QStringDecoder>

#include <algorithm>

namespace app::initext {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isSettingsText(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
               c != QLatin1Char('\n');
    });
}

std::optional<QString> validUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

Decoded decode(const QByteArray& bytes)
{
    Decoded decoded;
    if (bytes.startsWith(kUtf8Bom)) {
        const QByteArray body = bytes.mid(kUtf8Bom.size());
        const std::optional<QString> text = validUtf8(body);
        decoded.text = text.value_or(QString::fromUtf8(body));
        decoded.isText = text.has_value() && isSettingsText(decoded.text);
        return decoded;
    }
    std::optional<QString> text;
    if (!isAscii(bytes))
        text = validUtf8(bytes);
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
