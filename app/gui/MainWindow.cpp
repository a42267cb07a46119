/*
 * The main window opened after login: a toolbar that wraps onto more rows, above two tabs, one
 * with the invoice grid split over its lines grid and one with the log. A transfer copies the
 * listed rows, asks where to start, then runs with other input gated. stopTransfer sets a flag
 * that the run is handed, and afterwards the transfer commands are disabled until they are enabled
 * again. Browsers and mapping dialogs are created once on the session's ETA connection and kept,
 * while the journal, reconciliation and preview windows are built each time they are used. Closing
 * during a run waits for the current batch.
 */
#include "app/gui/MainWindow.h"

#include "app/RecordedBookings.h"
#include "app/Session.h"
#include "app/TransferRun.h"
#include "app/gui/ClockPane.h"
#include "app/gui/MainWindowColumns.h"
#include "app/gui/RunInputGate.h"
#include "browse/ReportSources.h"
#include "browse/gui/CustomerBrowser.h"
#include "browse/gui/CustomerMovementsWindow.h"
#include "browse/gui/InvoiceBrowser.h"
#include "browse/gui/StockBrowser.h"
#include "journal/RunJournal.h"
#include "journal/gui/JournalWindow.h"
#include "mapping/gui/AccountingGroupDialog.h"
#include "mapping/gui/StockMappingDialog.h"
#include "reconcile/gui/ReconciliationWindow.h"
#include "report/gui/ReportDesigner.h"
#include "transfer/RunStart.h"
#include "transfer/RunSummary.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferPreview.h"
#include "transfer/gui/TransferPreviewWindow.h"
#include "transfer/gui/TransferProgress.h"
#include "widgets/Branding.h"
#include "widgets/BusyCursor.h"
#include "widgets/ColumnFitter.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/FlowLayout.h"
#include "widgets/MarkRoomDelegate.h"
#include "widgets/MessageBox.h"
#include "widgets/PagedRowSetModel.h"
#include "widgets/RowSetModel.h"
#include "widgets/WindowFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::gui {

namespace {

// Height of every toolbar button, and the width of the square ones.
constexpr int kButtonSize = 50;
// Starting height of the invoice grid in the splitter; the lines grid gets the rest.
constexpr int kInvoiceGridHeight = 257;
// Notices stay in the status bar for 30 seconds.
constexpr int kNoticeMilliseconds = 30000;
constexpr int kLeastLineRows = 5;

// Raising and activating brings an already open modeless window to the front instead of leaving it
// behind.
void showWindow(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Bold Tahoma where it is installed; elsewhere a narrow sans-serif, so that the captions fit.
QFont buttonFont(QFont font)
{
    // Families are tried in this order, so the first one installed is used.
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow")});
    font.setBold(true);
    font.setPointSizeF(8);
    return font;
}

QString programCaption()
{
    return QStringLiteral("Velkoran ") + widgets::programVersion();
}

QLineEdit* lineEdit(const QString& name, int width)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

MainWindow::MainWindow(app::Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("Menuler1"));
    setWindowTitle(programCaption());
    resize(1077, 596);
    // Small enough to fit a 1366 x 900 screen at twice the normal scale, with the toolbar on two rows.
    setMinimumSize(560, 400);
    // Centred on the screen rather than on the login window that owns it.
    widgets::WindowFit::setOwner(this, nullptr);
    // buildPages must run before buildCentralArea, which places m_pages below the toolbar.
    QWidget* toolBar = buildToolBar();
    buildPages();
    buildCentralArea(toolBar);
    buildStatusBar();
    // Another program's lock is said in the status bar while it is waited for, painted at once:
    // the window does not reach its event loop meanwhile.
    m_lockWait = std::make_unique<db::LockWait::Listening>([this](const QString& text) {
        // Messages from other threads are dropped, since the status bar may only be touched on the
        // window's thread. An empty text clears the message.
        if (QThread::currentThread() != thread())
            return;
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
        statusBar()->repaint();
    });
    // buildMenus creates m_previewAction, which setTransferEnabled and setRunning use.
    buildMenus();
    createWindows();
}

MainWindow::~MainWindow() = default;

void MainWindow::createWindows()
{
    // The browsers read the ETA company database.
    db::Connection& eta = m_session.eta();
    // The movements window is made first because the customer browser takes a pointer to it.
    m_customerMovementsWindow = std::make_unique<browse::gui::CustomerMovementsWindow>(eta);
    m_customerBrowser = std::make_unique<browse::gui::CustomerBrowser>(eta, m_customerMovementsWindow.get());
    // The movements open over the customer list they belong to.
    widgets::WindowFit::setOwner(m_customerMovementsWindow.get(), m_customerBrowser.get());
    m_stockMappingDialog = std::make_unique<mapping::gui::StockMappingDialog>(eta, m_session.vega());
    // The prefix is read through the session each time it is asked for, not once at creation.
    m_stockMappingDialog->setVegaFirmPrefix([this] { return m_session.vegaPrefixes().firm; });
    // The dialog's lines go into the LOG tab.
    m_stockMappingDialog->setLog([this](const QString& line) { log(line); });
    m_stockBrowser = std::make_unique<browse::gui::StockBrowser>(eta);
    m_invoiceBrowser = std::make_unique<browse::gui::InvoiceBrowser>(eta);
    m_accountingGroupDialog = std::make_unique<mapping::gui::AccountingGroupDialog>(eta);
    const QList<QWidget*> windows{
        m_customerMovementsWindow.get(), m_customerBrowser.get(),    m_stockBrowser.get(),
        m_invoiceBrowser.get(),          m_stockMappingDialog.get(), m_accountingGroupDialog.get()};
    // Closing the main window ends the program, whichever of these is still open.
    for (QWidget* window : windows)
        window->setAttribute(Qt::WA_QuitOnClose, false);
    // These three open over the main window; the customer and invoice browsers get no owner here.
    widgets::WindowFit::setOwner(m_stockBrowser.get(), this);
    widgets::WindowFit::setOwner(m_stockMappingDialog.get(), this);
    widgets::WindowFit::setOwner(m_accountingGroupDialog.get(), this);
}

QToolButton* MainWindow::toolButton(const QString& name, const QString& text, const QString& icon, int width)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFont(buttonFont(button->font()));
    button->setIconSize(QSize(24, 24));
    // Captions such as "Yenile:" and "Seri:" are buttons with text only.
    if (icon.isEmpty()) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setIcon(QIcon(QStringLiteral(":/app/icons/%1.svg").arg(icon)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    // A width of 0 fixes only the height, and the width follows the text.
    if (width > 0)
        button->setFixedSize(width, kButtonSize);
    else
        button->setFixedHeight(kButtonSize);
    return button;
}

// The toolbar's items wrap onto a second row where the window is too narrow for one, so every
// input and command stays in reach at any width the window allows.
QWidget* MainWindow::buildToolBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto* flow = new widgets::FlowLayout(bar);
    flow->setContentsMargins(4, 2, 4, 2);
    flow->setSpacing(4);

    m_listButton =
        toolButton(QStringLiteral("RzToolButton1"), QStringLiteral("Bağlan"), QStringLiteral("baglan"), kButtonSize);
    m_transferButton =
        toolButton(QStringLiteral("RzToolButton2"), QStringLiteral("Aktarımı Başlat"), QStringLiteral("aktar"), 100);
    // Transfer, preview and stop start disabled; setTransferEnabled and setRunning switch them.
    m_transferButton->setEnabled(false);
    m_previewButton =
        toolButton(QStringLiteral("BtnOnizle"), QStringLiteral("Önizle"), QStringLiteral("onizle"), kButtonSize);
    m_previewButton->setToolTip(QStringLiteral("Aktarımda ne olacağını, hiçbir şey yazmadan gösterir"));
    m_previewButton->setEnabled(false);
    m_stopButton =
        toolButton(QStringLiteral("BtnDurdur"), QStringLiteral("Durdur"), QStringLiteral("durdur"), kButtonSize);
    m_stopButton->setToolTip(QStringLiteral("Aktarımı elimdeki parti bittikten sonra durdurur (Esc)"));
    m_stopButton->setEnabled(false);
    // Esc is enabled only while a run goes on, together with "Durdur".
    m_stopKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_stopKey->setEnabled(false);
    m_countButton = toolButton(QStringLiteral("RzToolButton3"), QStringLiteral("Yenile:"), {}, 0);
    m_countEdit = lineEdit(QStringLiteral("Edit1"), 74);
    m_countEdit->setText(QStringLiteral("100"));
    QToolButton* seriesCaption = toolButton(QStringLiteral("RzToolButton4"), QStringLiteral("Seri:"), {}, 0);
    m_seriesEdit = lineEdit(QStringLiteral("Edit2"), 164);
    m_monthBox = new QComboBox;
    m_monthBox->setObjectName(QStringLiteral("ComboBox1"));
    m_monthBox->setEditable(true);
    m_monthBox->setInsertPolicy(QComboBox::NoInsert);
    m_monthBox->addItems(source::ListingFilter::monthItems());
    m_monthBox->setItemDelegate(new widgets::MarkRoomDelegate(m_monthBox));
    m_monthBox->setFixedWidth(145);
    m_transferCheck = new QCheckBox(QStringLiteral("Transfer:"));
    m_transferCheck->setObjectName(QStringLiteral("cxCheckBox1"));
    m_accountantEdit = lineEdit(QStringLiteral("Edit3"), 121);
    m_closeButton =
        toolButton(QStringLiteral("RzToolButton6"), QStringLiteral("  Kapat  "), QStringLiteral("kapat"), 60);

    flow->addGroup({m_listButton, m_transferButton, m_previewButton, m_stopButton});
    flow->addGroup({m_countButton, m_countEdit});
    flow->addGroup({seriesCaption, m_seriesEdit, m_monthBox});
    flow->addGroup({m_transferCheck, m_accountantEdit, m_closeButton});

    // "Bağlan" and the "Yenile:" caption both list the invoices.
    widgets::onCommand(m_listButton, &QToolButton::clicked, this, &MainWindow::listInvoices);
    widgets::onCommand(m_transferButton, &QToolButton::clicked, this, &MainWindow::startTransfer);
    widgets::onCommand(m_previewButton, &QToolButton::clicked, this, &MainWindow::previewTransfer);
    widgets::onCommand(m_countButton, &QToolButton::clicked, this, &MainWindow::listInvoices);
    widgets::onCommand(m_closeButton, &QToolButton::clicked, this, &MainWindow::quit);
    widgets::onCommand(m_stopButton, &QToolButton::clicked, this, &MainWindow::stopTransfer);
    widgets::onCommand(m_stopKey, &QShortcut::activated, this, &MainWindow::stopTransfer);
    return bar;
}

void MainWindow::buildCentralArea(QWidget* toolBar)
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(line);
    // A stretch of 1 gives the tabs all the height left by the toolbar and the line.
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);
}

void MainWindow::buildPages()
{
    // Both models are children of the window; the grids show them through setRowSetModel.
    m_invoiceModel = new widgets::RowSetModel(invoiceGridColumns(), this);
    m_invoiceModel->setObjectName(QStringLiteral("qBilFat"));
    m_lineModel = new widgets::RowSetModel(lineGridColumns(), this);
    m_lineModel->setObjectName(QStringLiteral("qBilKal"));

    m_invoiceGrid = new widgets::DataGrid;
    m_invoiceGrid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    m_invoiceGrid->setRowSetModel(m_invoiceModel);
    m_lineGrid = new widgets::DataGrid;
    m_lineGrid->setObjectName(QStringLiteral("cxGrid2DBTableView1"));
    m_lineGrid->setRowSetModel(m_lineModel);
    m_lineGrid->setVerticalLinesOnly(true);
    // The columns fill the grids at any window size, a maximised window included.
    new widgets::ColumnFitter(m_invoiceGrid);
    new widgets::ColumnFitter(m_lineGrid);
    // At least five lines stay in view however small the window, so that a whole invoice of
    // several lines can be read without scrolling (on a 1366 x 900 screen at twice the scale too).
    m_lineGrid->setMinimumHeight(m_lineGrid->heightForRows(kLeastLineRows));

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("TabFatura"));
    // Neither grid can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_invoiceGrid);
    splitter->addWidget(m_lineGrid);
    // The invoice grid keeps its height as the window grows, and the lines grid takes the growth.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kInvoiceGridHeight, height()});

    m_logView = new QPlainTextEdit;
    m_logView->setObjectName(QStringLiteral("Memo1"));
    m_logView->setReadOnly(true);
    // The log starts with a heading line, and later lines are appended below it.
    m_logView->setPlainText(QStringLiteral("İşlem Logları"));

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setDocumentMode(true);
    m_pages->addTab(splitter, QStringLiteral("VEGA  FATURA"));
    m_pages->addTab(m_logView, QStringLiteral("LOG"));
    // Built here because it needs m_invoiceGrid.
    buildInvoiceMenu();
}

void MainWindow::buildInvoiceMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    addMenuAction(menu, QStringLiteral("TransferYapld1"), QStringLiteral("İşaretle"), &MainWindow::markTransferred);
    addMenuAction(menu, QStringLiteral("TransferYaplamd1"), QStringLiteral("Kaldır"), &MainWindow::unmarkTransferred);
    m_invoiceGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_invoiceGrid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& position) {
        // The menu works on the row under the pointer: that row is focused first, with its lines shown.
        const QModelIndex clicked = m_invoiceGrid->indexAt(position);
        // Lines are reloaded only when the row changes, and their errors go through
        // ErrorHandler::guarded.
        if (clicked.isValid() && clicked.row() != m_invoiceGrid->currentIndex().row()) {
            m_invoiceGrid->setCurrentIndex(clicked);
            widgets::ErrorHandler::guarded(this, [this] { loadFocusedLines(); });
        }
        menu->popup(m_invoiceGrid->viewport()->mapToGlobal(position));
    });
    // A click or a released key reloads the lines of the focused invoice, so arrow keys keep the
    // lines grid in step.
    widgets::onCommand(m_invoiceGrid, &QAbstractItemView::clicked, this, &MainWindow::loadFocusedLines);
    widgets::onCommand(m_invoiceGrid, &widgets::DataGrid::keyReleased, this, &MainWindow::loadFocusedLines);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(19);

    auto* text = new QLabel;
    text->setObjectName(QStringLiteral("StatusPane"));
    text->setFixedWidth(153);
    bar->addWidget(text);

    // The percentage bar that runTransfer hands to TransferProgress.
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("ProgressPane"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%p%"));
    m_progress->setTextVisible(true);
    m_progress->setFixedSize(264, 15);
    bar->addWidget(m_progress);

    auto* clock = new ClockPane;
    clock->setObjectName(QStringLiteral("ClockPane"));
    clock->setFixedWidth(296);
    bar->addPermanentWidget(clock);
}

// With a null handler the action gets no connection and the caller wires it.
QAction* MainWindow::addMenuAction(QMenu* menu, const QString& name, const QString& text, void (MainWindow::*handler)())
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (handler)
        widgets::onCommand(action, &QAction::triggered, this, handler);
    return action;
}

void MainWindow::buildMenus()
{
    // Every menu and item has its Alt letter, so the program can be used from the keyboard alone.
    QMenu* operations = menuBar()->addMenu(QStringLiteral("İş&lemler"));
    operations->setObjectName(QStringLiteral("Islemler1"));
    addMenuAction(operations, QStringLiteral("DosyaA1"), QStringLiteral("&Dosya Aç"), &MainWindow::designTemplateFile);
    addMenuAction(operations, QStringLiteral("CariBul1"), QStringLiteral("&Cari Bul"), &MainWindow::showCustomers);
    addMenuAction(operations, QStringLiteral("StokBul1"), QStringLiteral("&Stok Bul"), &MainWindow::showStocks);
    addMenuAction(operations, QStringLiteral("FaturaBul1"), QStringLiteral("&Fatura Bul"), &MainWindow::showInvoices);
    operations->addSeparator();
    m_previewAction =
        addMenuAction(operations, QStringLiteral("Onizle1"), QStringLiteral("Ö&nizle"), &MainWindow::previewTransfer);
    m_previewAction->setEnabled(false);
    addMenuAction(operations, QStringLiteral("Gecmis1"), QStringLiteral("&Geçmiş"), &MainWindow::showJournal);
    addMenuAction(operations, QStringLiteral("Mutabakat1"), QStringLiteral("&Mutabakat"),
                  &MainWindow::showReconciliation);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Ayarlar"));
    settings->setObjectName(QStringLiteral("Ayarlar1"));
    addMenuAction(settings, QStringLiteral("BalantAyarlar1"), QStringLiteral("Stok &Grupları"),
                  &MainWindow::editStockMappings);
    addMenuAction(settings, QStringLiteral("MuhGruplar1"), QStringLiteral("M&uh. Grupları"),
                  &MainWindow::editAccountingGroups);
    QMenu* designs = settings->addMenu(QStringLiteral("&Dizaynlar"));
    designs->setObjectName(QStringLiteral("Dizaynlar1"));
    addMenuAction(designs, QStringLiteral("StokEtiketi1"), QStringLiteral("&Stok Etiketi"), &MainWindow::designLabels);
    addMenuAction(designs, QStringLiteral("Fatura1"), QStringLiteral("&Fatura"), &MainWindow::designInvoice);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Yardım"));
    help->setObjectName(QStringLiteral("Yardim1"));
    addMenuAction(help, QStringLiteral("Hakknda2"), QStringLiteral("&Hakkında"), &MainWindow::showAbout);

    // "Çıkış" is an item on the menu bar itself, not a menu.
    QAction* exit = menuBar()->addAction(QStringLiteral("Çı&kış"));
    exit->setObjectName(QStringLiteral("k1"));
    widgets::onCommand(exit, &QAction::triggered, this, &MainWindow::quit);
}

// The month goes in as edit text, so a value that is not among the items still shows.
void MainWindow::setWorkingValues(const QString& series, const QString& accountant, const QString& month)
{
    m_seriesEdit->setText(series);
    m_accountantEdit->setText(accountant);
    m_monthBox->setEditText(month);
}

void MainWindow::showOpenBooks(const QString& books)
{
    setWindowTitle(programCaption() + QStringLiteral(" - ") + books);
    log(QStringLiteral("Bağlantı: ") + books);
}

// An empty list does nothing. Otherwise each notice is logged and all are joined by spaces for the
// status bar: {"a", "b"} shows "a b".
void MainWindow::tell(const QStringList& notices)
{
    if (notices.isEmpty())
        return;
    for (const QString& notice : notices)
        log(notice);
    statusBar()->showMessage(notices.join(QLatin1Char(' ')), kNoticeMilliseconds);
}

void MainWindow::log(const QString& line)
{
    m_logView->appendPlainText(line);
}

transfer::TransferEngine& MainWindow::transferEngine()
{
    // Created at the first run and kept for later runs.
    if (!m_transferEngine)
        m_transferEngine = std::make_unique<transfer::TransferEngine>(m_session.eta(), m_session.vega());
    return *m_transferEngine;
}

app::TransferRun MainWindow::transferRun() const
{
    // Series and filter are those of the last listing, not the fields as edited since; the
    // accountant is taken as typed now.
    return app::TransferRun(m_session, {m_listedSeries, m_listedFilter}, m_accountantEdit->text());
}

void MainWindow::startTransfer()
{
    // A copy: the run walks the list as it was when it started.
    const db::RowSet invoices = m_invoiceModel->rowSet();
    // An empty result means the operator cancelled, and nothing runs.
    if (const std::optional<int> start = askStartRow(invoices))
        runTransfer(invoices, *start);
}

std::optional<int> MainWindow::askStartRow(const db::RowSet& invoices)
{
    // RunStart decides from the rows and the focused row whether the operator must be asked.
    const transfer::RunStart start = transfer::RunStart::of(invoices, currentInvoiceRow());
    if (!start.needsQuestion())
        return start.focusedRow();
    // Yes starts at the focused row, No starts from row 0, and Cancel runs nothing.
    switch (widgets::MessageBox::choose(this, start.question(), QStringLiteral("Dikkat"),
                                        QStringLiteral("Seçili Satırdan"), QStringLiteral("Baştan"))) {
    case widgets::MessageBox::Choice::Yes:
        return start.focusedRow();
    case widgets::MessageBox::Choice::No:
        return 0;
    case widgets::MessageBox::Choice::Cancel:
        break;
    }
    return std::nullopt;
}

void MainWindow::runTransfer(const db::RowSet& invoices, int startRow)
{
    transfer::TransferEngine& engine = transferEngine();
    // The run walks the list in its own order; a sorted grid would not follow it.
    m_invoiceGrid->showModelOrder();
    // The progress object writes to the log, grid and bar, shows each invoice's lines in the lines
    // grid, and marks invoices as sent.
    transfer::gui::TransferProgress progress([this](const QString& line) { log(line); }, m_invoiceGrid, m_progress,
                                             [this](const db::RowSet& lines) { m_lineModel->setRowSet(lines); },
                                             [this](qint32 invoiceKey) { showFlagged(invoiceKey); });
    {
        widgets::BusyCursor busy;
        // Only "Durdur" and the question on closing take input while the run goes on.
        const app::gui::RunInputGate gate({m_stopButton});
        setRunning(true);
        // Finished or stopped by an error, the run needs a new listing before the next one.
        const auto buttons = qScopeGuard([this] {
            setRunning(false);
            setTransferEnabled(false);
        });
        // The run reads m_stopRequested, which stopTransfer sets from the button or from Esc.
        transferRun().transfer(engine, invoices, startRow, progress, &m_stopRequested);
    }
    log(transfer::TransferEngine::summaryLine(engine.context()));
    const transfer::RunSummary& summary = progress.summary();
    // A clean summary is told as information; any other as a warning.
    if (summary.clean())
        widgets::MessageBox::information(this, summary.message(engine.context()));
    else
        widgets::MessageBox::warning(this, summary.message(engine.context()));
    log(transfer::TransferEngine::doneLine());
    // The close asked for during the run happens here, after the summary. By then m_running is
    // false, so closeEvent lets it through.
    if (m_closeAfterRun)
        close();
}

void MainWindow::stopTransfer()
{
    // No run, or a stop already asked for, does nothing, so pressing Esc again logs only once.
    if (!m_running || m_stopRequested)
        return;
    m_stopRequested = true;
    m_stopButton->setEnabled(false);
    log(QStringLiteral("Durdurma istendi: aktarım elimdeki parti bitince duracak."));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_running) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The run goes on unless the operator says otherwise: a batch is never cut short.
    event->ignore();
    // Once closing has been agreed, further close attempts are ignored without asking again.
    if (m_closeAfterRun)
        return;
    if (widgets::MessageBox::confirm(this, QStringLiteral("Aktarım sürüyor. Elimdeki parti bittikten sonra durdurulup "
                                                          "pencere kapatılsın mı?"))) {
        m_closeAfterRun = true;
        stopTransfer();
    }
}

// Every row whose LOGICALREF equals the key gets SENDCNT 1, so duplicate rows are all marked; each
// call scans the whole list.
void MainWindow::showFlagged(qint32 invoiceKey)
{
    const db::RowSet& invoices = m_invoiceModel->rowSet();
    for (int row = 0; row < invoices.rowCount(); ++row) {
        if (invoices.row(row).integer(QStringLiteral("LOGICALREF")) == invoiceKey)
            m_invoiceModel->setValue(row, QStringLiteral("SENDCNT"), 1);
    }
}

// The button and the menu item for preview always switch together with "Aktarımı Başlat".
void MainWindow::setTransferEnabled(bool enabled)
{
    m_transferButton->setEnabled(enabled);
    m_previewButton->setEnabled(enabled);
    m_previewAction->setEnabled(enabled);
}

void MainWindow::setRunning(bool running)
{
    // Starting a run clears the stop and close flags left by the last one. Stop and Esc follow the
    // run, while the other inputs and the menu bar do the opposite.
    m_running = running;
    if (running) {
        m_stopRequested = false;
        m_closeAfterRun = false;
    }
    m_stopButton->setEnabled(running);
    m_stopKey->setEnabled(running);
    for (QWidget* input :
         std::initializer_list<QWidget*>{m_listButton, m_countButton, m_closeButton, m_countEdit, m_seriesEdit,
                                         m_accountantEdit, m_monthBox, m_transferCheck, menuBar()})
        input->setEnabled(!running);
    // No context menu during a run, so invoices cannot be marked or unmarked mid-run.
    m_invoiceGrid->setContextMenuPolicy(running ? Qt::NoContextMenu : Qt::CustomContextMenu);
    // Ending a run leaves the transfer commands as they are; runTransfer's guard turns them off.
    if (running)
        setTransferEnabled(false);
}

// "Önizle": the run "Aktarımı Başlat" would make over the same list from the same row, nothing written.
void MainWindow::previewTransfer()
{
    // A copy, so the run after the preview walks the same rows.
    const db::RowSet invoices = m_invoiceModel->rowSet();
    const std::optional<int> askedStart = askStartRow(invoices);
    if (!askedStart)
        return;
    const int start = *askedStart;
    transfer::PreviewResult preview;
    {
        widgets::BusyCursor busy;
        // Nothing is reported while the preview is computed.
        transfer::SilentObserver silent;
        preview = transferRun().preview(invoices, start, silent);
    }
    log(QStringLiteral("Önizleme: ") + transfer::TransferEngine::summaryLine(preview.context));
    transfer::gui::TransferPreviewWindow window(this);
    window.setResult(std::move(preview));
    // The run is the run that was previewed: the same list from the same row, without asking again.
    if (window.exec() == QDialog::Accepted && m_transferButton->isEnabled())
        runTransfer(invoices, start);
}

void MainWindow::showJournal()
{
    // Built and reloaded from the default folder each time it is opened.
    journal::gui::JournalWindow window(journal::RunJournal::defaultFolder(), this);
    window.reload();
    window.exec();
}

void MainWindow::showReconciliation()
{
    // The settings are copied into the callback, which reads recorded bookings for whichever month
    // the window asks.
    const app::LoginSettings books = m_session.books();
    reconcile::gui::ReconciliationWindow window(
        m_session.eta(), m_session.vega(), m_session.vegaPrefixes(), this,
        [books](int month) { return app::recordedBookings(journal::RunJournal::defaultFolder(), books, month); });
    // The listed month when it is non-zero, otherwise the combo's position plus one: the third
    // item gives month 3.
    window.setMonth(m_listedFilter.month ? m_listedFilter.month : m_monthBox->currentIndex() + 1);
    window.exec();
}

void MainWindow::quit()
{
    // Ends the event loop directly; closeEvent and its question during a run are not involved.
    QApplication::exit(0);
}

void MainWindow::showCustomers()
{
    showWindow(m_customerBrowser.get());
}

void MainWindow::showStocks()
{
    showWindow(m_stockBrowser.get());
}

void MainWindow::showInvoices()
{
    // Shown first, so that a failing statement is reported over the window it belongs to.
    showWindow(m_invoiceBrowser.get());
    // Reopened on every showing, so the list is read again.
    m_invoiceBrowser->reopen();
}

void MainWindow::editStockMappings()
{
    // The dialog is kept between openings and shown modally each time.
    m_stockMappingDialog->exec();
}

void MainWindow::editAccountingGroups()
{
    m_accountingGroupDialog->exec();
}

// The designers preview with the browsers' rows where they are listed, else with the tables' first rows.
report::ReportData MainWindow::labelSamples() const
{
    // Uses the rows the stock browser has listed.
    return browse::sources::sampleStockLabels(m_session.eta(), m_stockBrowser->stockModel()->rowSet());
}

report::ReportData MainWindow::invoiceSamples() const
{
    return browse::sources::sampleInvoice(m_session.eta(), m_invoiceBrowser->invoiceModel()->rowSet(),
                                          m_invoiceBrowser->lineModel()->rowSet());
}

// "Dosya Aç": any template of the working folder in the designer, labels or invoices alike, so it
// can bind to either's datasets.
void MainWindow::designTemplateFile()
{
    report::gui::ReportDesigner::designChosenFile(this, QStringLiteral("Şablon Aç"), [this] {
        // The invoice sources are added to the label samples, so a template of either kind finds
        // its datasets.
        report::ReportData samples = labelSamples();
        const report::ReportData invoice = invoiceSamples();
        for (const report::DataSource& source : invoice.sources())
            samples.add(source);
        return samples;
    });
}

void MainWindow::designLabels()
{
    report::gui::ReportDesigner::designLabels(this, [this] { return labelSamples(); });
}

void MainWindow::designInvoice()
{
    report::gui::ReportDesigner::designInvoice(this, [this] { return invoiceSamples(); });
}

void MainWindow::showAbout()
{
    // The caption on the first line, then the about lines, one per line.
    widgets::MessageBox::information(
        this, programCaption() + QLatin1Char('\n') + widgets::aboutLines().join(QLatin1Char('\n')),
        QStringLiteral("Hakkında"));
}

} // namespace app::gui
