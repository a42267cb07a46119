/*
 * Turns a TextFont into a pixel-sized, unhinted QFont measured in hundredths of a millimetre, and
 * measures and line-breaks text in those units, giving results back in millimetres. Font metrics
 * are built once for each combination of family, size, bold and italic, and are kept in a
 * function-local cache that is never cleared. lines splits text at its own line breaks and sends
 * only the paragraphs wider than the box to QTextLayout.
 */
#include "report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>

namespace report {

namespace {

// The key covers every field that changes the metrics. For example, Arial at 10 points, bold and
// not italic, gives "Arial|10b-".
QString keyOf(const TextFont& textFont)
{
    return textFont.family + u'|' + QString::number(textFont.pointSize) + (textFont.bold ? u'b' : u'-') +
           (textFont.italic ? u'i' : u'-');
}

const QFontMetricsF& metrics(const TextFont& textFont)
{
    static QHash<QString, QFontMetricsF> cache;
    const QString key = keyOf(textFont);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QFontMetricsF(TextMetrics::font(textFont)));
    return it.value();
}

QStringList wrapParagraph(const QString& paragraph, const QFont& font, double widthUnits)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // Breaks at spaces where it can, but splits a word mid-word when that word alone is wider than
    // the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthUnits);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        // Spaces that QTextLayout leaves at a break are dropped, so a line holds only the text
        // that is seen.
        while (text.endsWith(u' '))
            text.chop(1);
        result.append(text);
    }
    layout.endLayout();
    return result;
}

} // namespace

QFont TextMetrics::font(const TextFont& textFont)
{
    QFont font(textFont.family);
    // Points become millimetres (×25.4/72) and then units (×100). For example, 10 pt gives 3.5278
    // mm, then 352.78, which rounds to a 353 px font. qMax keeps a size of zero or less at 1 px.
    font.setPixelSize(qMax(1, qRound(textFont.pointSize * 25.4 / 72.0 * kUnitsPerMm)));
    font.setBold(textFont.bold);
    font.setItalic(textFont.italic);
    // Without hinting, widths scale in proportion to size, so the same text breaks the same way on
    // every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextMetrics::lineHeightMm(const TextFont& textFont)
{
    return metrics(textFont).lineSpacing() / kUnitsPerMm;
}

double TextMetrics::ascentMm(const TextFont& textFont)
{
    return metrics(textFont).ascent() / kUnitsPerMm;
}

double TextMetrics::textWidthMm(const QString& text, const TextFont& textFont)
{
    return metrics(textFont).horizontalAdvance(text) / kUnitsPerMm;
}

QStringList TextMetrics::lines(const QString& text, const TextFont& textFont, double widthMm, bool wordWrap)
{
    // Removing '\r' lets CRLF text give the same lines as LF text. An empty text gives one empty
    // line. Without wordWrap, lines are not limited to the width.
    const QStringList paragraphs = QString(text).remove(u'\r').split(u'\n');
    if (!wordWrap)
        return paragraphs;
    QStringList result;
    const QFont f = font(textFont);
    for (const QString& paragraph : paragraphs) {
        // A paragraph that already fits skips the layout. For wrapping, the width is clamped to at
        // least one unit, so a zero or negative width still gives a positive line width.
        if (paragraph.isEmpty() || metrics(textFont).horizontalAdvance(paragraph) <= widthMm * kUnitsPerMm)
            result.append(paragraph);
        else
            result.append(wrapParagraph(paragraph, f, qMax(1.0, widthMm * kUnitsPerMm)));
    }
    return result;
}

} // namespace report
