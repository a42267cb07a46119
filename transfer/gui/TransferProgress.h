#pragma once

#include "transfer/RunSummary.h"
#include "transfer/TransferEngine.h"

#include <functional>

class QAbstractItemView;
class QProgressBar;

namespace transfer::gui {

// Shows a transfer run in the main window: the log lines, the invoice grid on the invoice reached and
// the line grid on its lines as the run read them (showLines; none for a row whose lines it did not read),
// "n / N" in the status bar's progress pane (from zero with every run), an invoice flagged in VEGA as such
// (showFlagged), and the window's events once per row, input included: the window keeps disabled whatever
// must not change the list under the run. Keeps the run's summary.
class TransferProgress : public transfer::TransferObserver
{
public:
    TransferProgress(std::function<void(const QString&)> log, QAbstractItemView* grid, QProgressBar* progress,
                     std::function<void(const db::RowSet&)> showLines, std::function<void(qint32)> showFlagged);

    void log(const QString& line) override;
    void invoiceReached(int row, int position, int count) override;
    void invoiceDone(const transfer::InvoiceOutcome& outcome) override;

    const transfer::RunSummary& summary() const { return m_summary; }

private:
    void repaint();

    std::function<void(const QString&)> m_log;
    QAbstractItemView* m_grid;
    QProgressBar* m_progress;
    std::function<void(const db::RowSet&)> m_showLines;
    std::function<void(qint32)> m_showFlagged;
    transfer::RunSummary m_summary;
    bool m_unpainted = false; // the row reached is not shown yet
};

} // namespace transfer::gui
