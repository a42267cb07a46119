/*
 * Turns the booked lines of one invoice into warning texts: one when the invoice has no lines,
 * otherwise one for each line whose ETA card was not found.
 */
#include "transfer/UnmatchedLines.h"

namespace transfer {

using namespace Qt::StringLiterals;

QStringList unmatchedLineWarnings(const QList<BookedLine>& lines)
{
    if (lines.isEmpty())
        return {u"Faturada satır yok"_s};
    QStringList warnings;
    // Line numbers in the text count from one, so index 2 gives "3. satır".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const BookedLine& line = lines.at(i);
        if (!line.item.cardFound)
            warnings.append(u"%1. satır: %2 için ETA kartı yok"_s.arg(i + 1).arg(line.source.STOKKODU.trimmed()));
    }
    return warnings;
}

} // namespace transfer
