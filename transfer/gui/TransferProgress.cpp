#include "transfer/gui/TransferProgress.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QProgressBar>

namespace transfer::gui {

TransferProgress::TransferProgress(std::function<void(const QString&)> log, QAbstractItemView* grid,
                                   QProgressBar* progress, std::function<void()> showLines,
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

void TransferProgress::invoiceReached(int row, int position, int count)
{
    m_progress->setRange(0, count);
    m_progress->setValue(position);
    m_progress->setFormat(QStringLiteral("%1 / %2").arg(position).arg(count));
    const QModelIndex index = m_grid->model()->index(row, qMax(0, m_grid->currentIndex().column()));
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
    m_showLines();
    // Input too: the window lets through only what may act during a run (its stop command, closing).
    QCoreApplication::processEvents();
}

void TransferProgress::invoiceDone(const transfer::InvoiceOutcome& outcome)
{
    m_summary.add(outcome);
    if (outcome.flaggedInVega())
        m_showFlagged(outcome.invoice.LOGICALREF);
}

} // namespace transfer::gui
