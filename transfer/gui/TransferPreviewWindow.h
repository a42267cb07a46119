#pragma once

#include "transfer/TransferPreview.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace transfer::gui {

// "Önizleme": what a run over the main window's list would do, invoice by invoice, with the lines of
// the focused invoice below. Nothing here writes to a database; "Aktarımı Başlat" closes the window
// with Accepted, and the main window then starts the real run over the same list.
class TransferPreviewWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TransferPreviewWindow(QWidget* parent = nullptr);

    void setResult(transfer::PreviewResult result);
    const transfer::PreviewResult& result() const { return m_result; }

public slots:
    void problemsOnlyToggled();
    void copyRows();
    void exportRows();
    void startRun();

private:
    QWidget* buildButtons();
    void showInvoices();
    void showFocusedLines();

    transfer::PreviewResult m_result;
    QLabel* m_summary = nullptr;
    QCheckBox* m_problemsOnly = nullptr;
    widgets::DataGrid* m_invoiceGrid = nullptr;
    widgets::DataGrid* m_lineGrid = nullptr;
    widgets::RowSetModel* m_invoices = nullptr;
    widgets::RowSetModel* m_lines = nullptr;
};

} // namespace transfer::gui
