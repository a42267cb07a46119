#include "transfer/gui/TransferProgress.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QProgressBar>

namespace gui {

TransferProgress::TransferProgress(std::function<void(const QString&)> log, QAbstractItemView* grid,
                                   QProgressBar* progress, std::function<void()> showLines)
    : m_log(std::move(log)), m_grid(grid), m_progress(progress), m_showLines(std::move(showLines))
{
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
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace gui
