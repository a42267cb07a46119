#pragma once

#include "journal/JournalReader.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace journal::gui {

// "Geçmiş": the run journal of a month, newest run first, with the invoices of the focused run below,
// searchable by document number and saved as CSV. It only reads the journal.
class JournalWindow : public QDialog
{
    Q_OBJECT

public:
    explicit JournalWindow(const QString& folder, QWidget* parent = nullptr);

    // Lists the months the folder holds and shows the newest.
    void reload();

public slots:
    void monthChosen();
    void searchChanged();
    void exportRows();

private:
    QWidget* buildBar();
    void showRuns();
    void showFocusedInvoices();

    QString m_folder;
    journal::JournalContents m_contents;
    QList<journal::JournalRun> m_shown;
    QComboBox* m_month = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_status = nullptr;
    widgets::DataGrid* m_runGrid = nullptr;
    widgets::DataGrid* m_invoiceGrid = nullptr;
    widgets::RowSetModel* m_runs = nullptr;
    widgets::RowSetModel* m_invoices = nullptr;
};

} // namespace journal::gui
