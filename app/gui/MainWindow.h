#pragma once

#include "db/LockWait.h"
#include "db/RowSet.h"
#include "report/ReportData.h"
#include "source/ListingFilter.h"

#include <QMainWindow>

#include <atomic>
#include <memory>
#include <optional>

class QAction;
class QCloseEvent;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QShortcut;
class QTabWidget;
class QToolButton;

namespace app {
class Session;
class TransferRun;
} // namespace app
namespace transfer {
class TransferEngine;
} // namespace transfer

namespace browse::gui {
class CustomerBrowser;
class InvoiceBrowser;
class CustomerMovementsWindow;
class StockBrowser;
} // namespace browse::gui
namespace mapping::gui {
class AccountingGroupDialog;
class StockMappingDialog;
} // namespace mapping::gui
namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace app::gui {

// The main window: the listing and transfer commands with their inputs, the VEGA invoices with
// the lines of the focused one, the log, and the menus that open the other windows, which it owns.
// It works on the session the login opened; closing it ends the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(app::Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the login hands over before it shows the window.
    void setWorkingValues(const QString& series, const QString& accountant, const QString& month);
    // Names the open ETA company and VEGA database in the title and the log, so that an office
    // with several firms sees which books it is about to write.
    void showOpenBooks(const QString& books);
    // Notices of the login: each goes to the log, and all of them to the status bar for a while.
    void tell(const QStringList& notices);
    void setPriceTypes(db::RowSet priceTypes) { m_priceTypes = std::move(priceTypes); }
    const db::RowSet& priceTypes() const { return m_priceTypes; }

    widgets::RowSetModel* invoiceModel() const { return m_invoiceModel; }
    widgets::RowSetModel* lineModel() const { return m_lineModel; }
    void log(const QString& line);
    // The transfer engine of the program: one for its whole run, over the login's connections.
    transfer::TransferEngine& transferEngine();

    // The windows the menus open.
    browse::gui::CustomerBrowser* customerBrowser() const { return m_customerBrowser.get(); }
    browse::gui::CustomerMovementsWindow* customerMovementsWindow() const { return m_customerMovementsWindow.get(); }
    browse::gui::StockBrowser* stockBrowser() const { return m_stockBrowser.get(); }
    browse::gui::InvoiceBrowser* invoiceBrowser() const { return m_invoiceBrowser.get(); }
    mapping::gui::StockMappingDialog* stockMappingDialog() const { return m_stockMappingDialog.get(); }
    mapping::gui::AccountingGroupDialog* accountingGroupDialog() const { return m_accountingGroupDialog.get(); }

    // Whether a listing has opened the invoice list (a failed invoice statement closes it again).
    bool isListed() const { return m_listed; }
    // The invoiceModel row focused in the invoice grid, -1 without one.
    int currentInvoiceRow() const;
    // The line loader: the lines of one invoice into lineModel. Does nothing while the window is
    // hidden or no invoice is listed.
    void loadLines(qint32 invoiceKey);

public slots:
    void listInvoices();
    void startTransfer();
    void previewTransfer();
    void showJournal();
    void showReconciliation();
    void quit();
    void designTemplateFile();
    void showCustomers();
    void showStocks();
    void showInvoices();
    void editStockMappings();
    void editAccountingGroups();
    void designLabels();
    void designInvoice();
    void showAbout();
    void markTransferred();
    void unmarkTransferred();
    // The lines of the focused invoice, when a row is clicked or the keyboard moved the focus.
    void loadFocusedLines();
    // "Durdur": the run stops after the batch in hand has committed.
    void stopTransfer();

protected:
    // During a run closing asks first: yes stops the run after the batch in hand and closes then.
    void closeEvent(QCloseEvent* event) override;

private:
    void createWindows();
    report::ReportData labelSamples() const;
    report::ReportData invoiceSamples() const;
    QWidget* buildToolBar();
    void buildPages();
    void buildCentralArea(QWidget* toolBar);
    void buildStatusBar();
    void buildMenus();
    void buildInvoiceMenu();
    static QToolButton* toolButton(const QString& name, const QString& text, const QString& icon, int width);
    QAction* addMenuAction(QMenu* menu, const QString& name, const QString& text, void (MainWindow::*handler)());
    // The run and the preview over the list shown, as it was listed.
    app::TransferRun transferRun() const;
    // "Aktarımı Başlat" and "Önizle" go together: both need a listing not yet transferred.
    void setTransferEnabled(bool enabled);
    // During a run the window takes no other command: nothing may change the list under it.
    void setRunning(bool running);
    // The row a run or preview over the list starts at, asking first when rows above it would be
    // left out; none when the operator cancels.
    std::optional<int> askStartRow(const db::RowSet& invoices);
    void runTransfer(const db::RowSet& invoices, int startRow);
    // Booked rows show the VEGA flag the run has set, without listing again.
    void showFlagged(qint32 invoiceKey);
    void showListing(db::RowSet invoices);
    void markFocusedInvoice(qint32 sendCount);

    app::Session& m_session;
    // Top-level windows of their own, alive as long as the main window.
    std::unique_ptr<browse::gui::CustomerMovementsWindow> m_customerMovementsWindow;
    std::unique_ptr<browse::gui::CustomerBrowser> m_customerBrowser;
    std::unique_ptr<browse::gui::StockBrowser> m_stockBrowser;
    std::unique_ptr<browse::gui::InvoiceBrowser> m_invoiceBrowser;
    std::unique_ptr<mapping::gui::StockMappingDialog> m_stockMappingDialog;
    std::unique_ptr<mapping::gui::AccountingGroupDialog> m_accountingGroupDialog;
    QToolButton* m_listButton = nullptr;
    QToolButton* m_transferButton = nullptr;
    QToolButton* m_previewButton = nullptr;
    QAction* m_previewAction = nullptr;
    QToolButton* m_countButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    QToolButton* m_stopButton = nullptr;
    QShortcut* m_stopKey = nullptr;
    QLineEdit* m_countEdit = nullptr;
    QLineEdit* m_seriesEdit = nullptr;
    QLineEdit* m_accountantEdit = nullptr;
    QComboBox* m_monthBox = nullptr;
    QCheckBox* m_transferCheck = nullptr;
    QTabWidget* m_pages = nullptr;
    widgets::DataGrid* m_invoiceGrid = nullptr;
    widgets::DataGrid* m_lineGrid = nullptr;
    widgets::RowSetModel* m_invoiceModel = nullptr;
    widgets::RowSetModel* m_lineModel = nullptr;
    QPlainTextEdit* m_logView = nullptr;
    QProgressBar* m_progress = nullptr;
    db::RowSet m_priceTypes;
    std::unique_ptr<transfer::TransferEngine> m_transferEngine;
    bool m_listed = false;
    // Set by "Durdur" or a yes to the question on closing; the run reads it between batches.
    std::atomic_bool m_stopRequested{false};
    bool m_running = false;
    bool m_closeAfterRun = false;
    // What the list shown was listed with.
    QString m_listedSeries;
    source::ListingFilter m_listedFilter;
    std::unique_ptr<db::LockWait::Listening> m_lockWait;
};

} // namespace app::gui
