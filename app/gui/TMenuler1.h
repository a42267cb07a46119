#pragma once

#include "db/RowSet.h"
#include "source/ListingFilter.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QEventLoop;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QToolButton;

namespace journal {
struct RunDescription;
}
namespace transfer {
class TransferEngine;
struct TransferSettings;
} // namespace transfer

namespace gui {
class DataGrid;
class RowSetModel;
} // namespace gui

// The main window: the listing and transfer commands with their inputs, the VEGA invoices with
// the lines of the focused one, the log, and the menus that open the other windows. The login
// window shows it modally over itself.
class TMenuler1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMenuler1(QWidget* parent = nullptr);
    ~TMenuler1() override;

    // Shows the window modally over its parent; returns when the window is closed or the
    // application is told to end.
    void exec();
    bool isExecuting() const { return m_loop != nullptr; }

    // What the login hands over before it shows the window.
    void setWorkingValues(const QString& series, const QString& accountant, const QString& month);
    // Names the open ETA company and VEGA database in the title and the log, so that an office
    // with several firms sees which books it is about to write.
    void showOpenBooks(const QString& books);
    // Notices of the login: each goes to the log, and all of them to the status bar for a while.
    void tell(const QStringList& notices);
    void setPriceTypes(db::RowSet priceTypes) { m_qFiyatTip = std::move(priceTypes); }
    const db::RowSet& qFiyatTip() const { return m_qFiyatTip; }

    gui::RowSetModel* qBilFat() const { return m_qBilFat; }
    gui::RowSetModel* qBilKal() const { return m_qBilKal; }
    void log(const QString& line);
    // The transfer engine of the program: one for its whole run, over the login's connections.
    transfer::TransferEngine& transferEngine();

    // Whether a listing has opened the invoice list (a failed invoice statement closes it again).
    bool isListed() const { return m_listed; }
    // The qBilFat row focused in the invoice grid, -1 without one.
    int currentInvoiceRow() const;
    // The line loader: the lines of one invoice into qBilKal. Does nothing while the window is
    // hidden or "Bağlan" is enabled (no listing since the start or since the last transfer).
    void loadLines(qint32 invoiceKey);

public slots:
    void RzToolButton1Click();
    void RzToolButton2Click();
    void OnizleClick();
    void GecmisClick();
    void MutabakatClick();
    void k1Click();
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

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildToolBar();
    void buildPages();
    void buildCentralArea(QWidget* toolBar);
    void buildStatusBar();
    void buildMenus();
    void buildInvoiceMenu();
    static QToolButton* toolButton(const QString& name, const QString& text, const QString& icon, int width);
    QAction* addMenuAction(QMenu* menu, const QString& name, const QString& text, void (TMenuler1::*handler)());
    transfer::TransferSettings transferSettings() const;
    // "Aktarımı Başlat" and "Önizle" go together: both need a listing not yet transferred.
    void setTransferEnabled(bool enabled);
    journal::RunDescription runDescription(const db::RowSet& invoices) const;
    void showListing(db::RowSet invoices);
    void loadFocusedLines();
    void markFocusedInvoice(qint32 sendCount);

    QToolButton* m_rzToolButton1 = nullptr;
    QToolButton* m_rzToolButton2 = nullptr;
    QToolButton* m_previewButton = nullptr;
    QAction* m_previewAction = nullptr;
    QToolButton* m_rzToolButton3 = nullptr;
    QToolButton* m_rzToolButton6 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QLineEdit* m_edit3 = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QCheckBox* m_cxCheckBox1 = nullptr;
    QTabWidget* m_pages = nullptr;
    gui::DataGrid* m_invoiceGrid = nullptr;
    gui::DataGrid* m_lineGrid = nullptr;
    gui::RowSetModel* m_qBilFat = nullptr;
    gui::RowSetModel* m_qBilKal = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    QProgressBar* m_progress = nullptr;
    db::RowSet m_qFiyatTip;
    std::unique_ptr<transfer::TransferEngine> m_transferEngine;
    QEventLoop* m_loop = nullptr;
    bool m_listed = false;
    // What the list shown was listed with.
    QString m_listedSeries;
    source::ListingFilter m_listedFilter;
};
