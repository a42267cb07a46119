#include "transfer/gui/TransferProgress.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QProgressBar>

namespace transfer::gui {

TransferProgress::TransferProgress(std::function<void(const QString&)> log, QAbstractItemView* grid,
                                   QProgressBar* progress, std::function<void(const db::RowSet&)> showLines,
                                   std::function<void(qint32)> showFlagged)
    : m_log(std::move(log)), m_grid(grid), m_progress(progress), m_showLines(std::move(showLines)),
      m_showFlagged(std::move(showFlagged))
{
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%p%"));
}

void TransferProgress::log(const QString& line)
{
    m_log(line);
}

// A row the run only passes (flagged before, listed twice) is shown when the next one is reached; a row it
// examines once its outcome, with its lines, is known.
void TransferProgress::invoiceReached(int row, int position, int count)
{
    if (m_unpainted)
        repaint();
    m_progress->setRange(0, count);
    m_progress->setValue(position);
    m_progress->setFormat(QStringLiteral("%1 / %2").arg(position).arg(count));
    const QModelIndex index = m_grid->model()->index(row, qMax(0, m_grid->currentIndex().column()));
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
    m_showLines(db::RowSet());
    m_unpainted = true;
}

void TransferProgress::invoiceDone(const transfer::InvoiceOutcome& outcome)
{
    m_summary.add(outcome);
    if (outcome.flaggedInVega())
        m_showFlagged(outcome.invoice.LOGICALREF);
    m_showLines(outcome.lines);
    repaint();
}

void TransferProgress::repaint()
{
    m_unpainted = false;
    // Input too: the window lets through only what may act during a run (its stop command, closing).
    QCoreApplication::processEvents();
}

} // namespace transfer::gui
