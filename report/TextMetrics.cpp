#include "report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>

namespace report {

namespace {

QString keyOf(const FontSpec& spec)
{
    return spec.family + u'|' + QString::number(spec.pointSize) + (spec.bold ? u'b' : u'-') +
           (spec.italic ? u'i' : u'-');
}

const QFontMetricsF& metrics(const FontSpec& spec)
{
    static QHash<QString, QFontMetricsF> cache;
    const QString key = keyOf(spec);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QFontMetricsF(TextMetrics::font(spec)));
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

QFont TextMetrics::font(const FontSpec& spec)
{
    QFont font(spec.family);
    font.setPixelSize(qMax(1, qRound(spec.pointSize * 25.4 / 72.0 * kUnitsPerMm)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextMetrics::lineHeightMm(const FontSpec& spec)
{
    return metrics(spec).lineSpacing() / kUnitsPerMm;
}

double TextMetrics::ascentMm(const FontSpec& spec)
{
    return metrics(spec).ascent() / kUnitsPerMm;
}

double TextMetrics::textWidthMm(const QString& text, const FontSpec& spec)
{
    return metrics(spec).horizontalAdvance(text) / kUnitsPerMm;
}

QStringList TextMetrics::lines(const QString& text, const FontSpec& spec, double widthMm, bool wordWrap)
{
    const QStringList paragraphs = QString(text).remove(u'\r').split(u'\n');
    if (!wordWrap)
        return paragraphs;
    QStringList result;
    const QFont f = font(spec);
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty() || metrics(spec).horizontalAdvance(paragraph) <= widthMm * kUnitsPerMm)
            result.append(paragraph);
        else
            result.append(wrapParagraph(paragraph, f, qMax(1.0, widthMm * kUnitsPerMm)));
    }
    return result;
}

} // namespace report
