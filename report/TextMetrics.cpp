#include "report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>

namespace report {

namespace {

QString keyOf(const FontSpec& fontSpec)
{
    return fontSpec.family + u'|' + QString::number(fontSpec.pointSize) + (fontSpec.bold ? u'b' : u'-') +
           (fontSpec.italic ? u'i' : u'-');
}

const QFontMetricsF& metrics(const FontSpec& fontSpec)
{
    static QHash<QString, QFontMetricsF> cache;
    const QString key = keyOf(fontSpec);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QFontMetricsF(TextMetrics::font(fontSpec)));
    return it.value();
}

QStringList wrapParagraph(const QString& paragraph, const QFont& font, double widthUnits)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthUnits);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (text.endsWith(u' '))
            text.chop(1);
        result.append(text);
    }
    layout.endLayout();
    return result;
}

} // namespace

QFont TextMetrics::font(const FontSpec& fontSpec)
{
    QFont font(fontSpec.family);
    font.setPixelSize(qMax(1, qRound(fontSpec.pointSize * 25.4 / 72.0 * kUnitsPerMm)));
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextMetrics::lineHeightMm(const FontSpec& fontSpec)
{
    return metrics(fontSpec).lineSpacing() / kUnitsPerMm;
}

double TextMetrics::ascentMm(const FontSpec& fontSpec)
{
    return metrics(fontSpec).ascent() / kUnitsPerMm;
}

double TextMetrics::textWidthMm(const QString& text, const FontSpec& fontSpec)
{
    return metrics(fontSpec).horizontalAdvance(text) / kUnitsPerMm;
}

QStringList TextMetrics::lines(const QString& text, const FontSpec& fontSpec, double widthMm, bool wordWrap)
{
    const QStringList paragraphs = QString(text).remove(u'\r').split(u'\n');
    if (!wordWrap)
        return paragraphs;
    QStringList result;
    const QFont f = font(fontSpec);
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty() || metrics(fontSpec).horizontalAdvance(paragraph) <= widthMm * kUnitsPerMm)
            result.append(paragraph);
        else
            result.append(wrapParagraph(paragraph, f, qMax(1.0, widthMm * kUnitsPerMm)));
    }
    return result;
}

} // namespace report
