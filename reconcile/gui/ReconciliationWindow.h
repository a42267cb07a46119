#pragma once

#include "reconcile/Reconciliation.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace reconcile::gui {

// "Mutabakat": a month's VEGA invoices against their ETA bookings. Where an invoice is booked in ETA
// but not flagged in VEGA the operator may set the flag, after the "Dikkat" question; nothing else
// here writes.
class ReconciliationWindow : public QDialog
{
    Q_OBJECT

public:
    // recorded gives the run journal's bookings of a month; without it only the databases are compared.
    ReconciliationWindow(db::Connection& eta, db::Connection& vega, const source::VegaPrefixes& prefixes,
                         QWidget* parent = nullptr, reconcile::RecordedBookingSource recorded = {});

    // 1 to 12; anything else leaves the month as it is.
    void setMonth(int month);

public slots:
    void compare();
    void setFlag();
    void exportRows();

private:
    QWidget* buildBar();
    void focusedChanged();
    const reconcile::Difference* focusedDifference() const;

    std::unique_ptr<reconcile::Reconciliation> m_reconciliation;
    reconcile::RecordedBookingSource m_recorded;
    reconcile::ReconciliationResult m_result;
    QComboBox* m_month = nullptr;
    QPushButton* m_flag = nullptr;
    QLabel* m_summary = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    widgets::RowSetModel* m_differences = nullptr;
};

} // namespace reconcile::gui
