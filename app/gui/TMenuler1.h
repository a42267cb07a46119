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
class TMenuler1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMenuler1(app::Session& session, QWidget* parent = nullptr);
    ~TMenuler1() override;

    // What the login hands over before it shows the window.
    void setWorkingValues(const QString& series, const QString& accountant, const QString& month);
    // Names the open ETA company and VEGA database in the title and the log, so that an office
    // with several firms sees which books it is about to write.
    void showOpenBooks(const QString& books);
    // Notices of the login: each goes to the log, and all of them to the status bar for a while.
    void tell(const QStringList& notices);
    void setPriceTypes(db::RowSet priceTypes) { m_qFiyatTip = std::move(priceTypes); }
    const db::RowSet& qFiyatTip() const { return m_qFiyatTip; }

    widgets::RowSetModel* qBilFat() const { return m_qBilFat; }
    widgets::RowSetModel* qBilKal() const { return m_qBilKal; }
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
    // The qBilFat row focused in the invoice grid, -1 without one.
    int currentInvoiceRow() const;
    // The line loader: the lines of one invoice into qBilKal. Does nothing while the window is
    // hidden or no invoice is listed.
    void loadLines(qint32 invoiceKey);

public slots:
    void RzToolButton1Click();
    void RzToolButton2Click();
    void OnizleClick();
    void GecmisClick();
    void MutabakatClick();
    void k1Click();
    void DosyaA1Click();
    void CariBul1Click();
    void StokBul1Click();
    void FaturaBul1Click();
    void BalantAyarlar1Click();
    void MuhGruplar1Click();
    void StokEtiketi1Click();
    void Fatura1Click();
    void Hakknda2Click();
    void cxGrid1DBTableView1CellClick();
    void cxGrid1DBTableView1KeyUp();
    void TransferYapld1Click();
    void TransferYaplamd1Click();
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
    QAction* addMenuAction(QMenu* menu, const QString& name, const QString& text, void (TMenuler1::*handler)());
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
    void loadFocusedLines();
    void markFocusedInvoice(qint32 sendCount);

    app::Session& m_session;
    // Top-level windows of their own, alive as long as the main window.
    std::unique_ptr<browse::gui::CustomerMovementsWindow> m_customerMovementsWindow;
    std::unique_ptr<browse::gui::CustomerBrowser> m_customerBrowser;
    std::unique_ptr<browse::gui::StockBrowser> m_stockBrowser;
    std::unique_ptr<browse::gui::InvoiceBrowser> m_invoiceBrowser;
    std::unique_ptr<mapping::gui::StockMappingDialog> m_stockMappingDialog;
    std::unique_ptr<mapping::gui::AccountingGroupDialog> m_accountingGroupDialog;
    QToolButton* m_rzToolButton1 = nullptr;
    QToolButton* m_rzToolButton2 = nullptr;
    QToolButton* m_previewButton = nullptr;
    QAction* m_previewAction = nullptr;
    QToolButton* m_rzToolButton3 = nullptr;
    QToolButton* m_rzToolButton6 = nullptr;
    QToolButton* m_stopButton = nullptr;
    QShortcut* m_stopKey = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QLineEdit* m_edit3 = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QCheckBox* m_cxCheckBox1 = nullptr;
    QTabWidget* m_pages = nullptr;
    widgets::DataGrid* m_invoiceGrid = nullptr;
    widgets::DataGrid* m_lineGrid = nullptr;
    widgets::RowSetModel* m_qBilFat = nullptr;
    widgets::RowSetModel* m_qBilKal = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    QProgressBar* m_progress = nullptr;
    db::RowSet m_qFiyatTip;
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
