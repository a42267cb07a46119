/*
 * Builds the stock browser: a search bar, a paged stock grid, and three price grids beneath it in
 * a splitter. BtnAraClick hands the bar's criteria to m_search and opens the stock model on
 * m_search.page, so later pages are read with those same criteria as the grid scrolls. Moving to
 * another row refills the price grids with the price numbers currently chosen in the bar. Notes
 * edited in the grid are written back through writeNote. The menu item runs barcode renumbering
 * after asking the operator. Printing fetches every remaining page and builds labels in the grid's
 * shown order.
 */
#include "browse/gui/TStokList1.h"

#include "browse/ReportSources.h"
#include "browse/gui/StockRowsModel.h"
#include "report/gui/PrintCommands.h"
#include "report/gui/ReportPreview.h"
#include "widgets/BusyCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

namespace browse::gui {

namespace {

// Called once per price grid, so each of the three models gets its own column list.
QList<widgets::ColumnSpec> priceColumns()
{
    using Format = widgets::ColumnSpec::Format;
    return {{QStringLiteral("Fiyat No"), {}, 75},         {QStringLiteral("Fiyat Adı"), {}, 130},
            {QStringLiteral("Depo Kodu"), {}, 80, false}, {QStringLiteral("Fiyat"), {}, 90, true, Format::Amount},
            {QStringLiteral("Döviz Kodu"), {}, 85},       {QStringLiteral("Döviz Türü"), {}, 85}};
}

// Price numbers are offered as text and read back with toInt(), so each entry must stay a plain
// number.
QStringList priceNumbers()
{
    QStringList numbers;
    for (int n = 1; n <= browse::StockSearch::kPriceNumbers; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

} // namespace

TStokList1::TStokList1(db::Connection& eta, QWidget* parent)
    : BrowserWindow(QStringLiteral("StokList1"), QStringLiteral("Stok List"), QSize(1180, 600), parent), m_search(eta),
      m_renumbering(eta, browse::BarcodeRenumbering::defaultBackupFolder()), m_eta(eta)
{
    QToolButton* print = addCloseBar(true);
    print->setEnabled(true);
    widgets::onCommand(print, &QToolButton::clicked, this, &TStokList1::BtnYazdirClick);
    buildSearchBar();
    buildGrids();
    // The menu title only opens the menu: renumbering is an item of its own, which says what it does.
    QMenu* query = menuBar()->addMenu(QStringLiteral("Sorgu"));
    query->setObjectName(QStringLiteral("Sorgu1"));
    QAction* renumber = query->addAction(QStringLiteral("Barkodları Yeniden Numarala..."));
    renumber->setObjectName(QStringLiteral("BarkodNumarala1"));
    widgets::onCommand(renumber, &QAction::triggered, this, &TStokList1::BarkodNumarala1Click);
    addInertMenus({QStringLiteral("Görünüm"), QStringLiteral("Sahalar"), QStringLiteral("Hareketler")});
}

void TStokList1::buildSearchBar()
{
    namespace sql = browse::sql;
    QToolBar* bar = addBar(QStringLiteral("ToolBar2"));
    m_edit1 = addSearchBox(bar, QStringLiteral("Edit1"), 150);
    setFirstFocus(m_edit1);
    m_field1 =
        addDropDown(bar, QStringLiteral("ComboAlan1"), sql::stockSearchFirstFields(), QStringLiteral("STKCINSI"));
    m_combinator = addDropDown(bar, QStringLiteral("ComboBaglac"), {QStringLiteral("Ve"), QStringLiteral("Veya")},
                               QStringLiteral("Veya"));
    m_edit2 = addSearchBox(bar, QStringLiteral("Edit2"), 150);
    m_field2 =
        addDropDown(bar, QStringLiteral("ComboAlan2"), sql::stockSearchSecondFields(), QStringLiteral("STKOZKOD1"));
    QToolButton* search = addButton(bar, QStringLiteral("BtnAra"), QStringLiteral(">"));
    search->setToolTip(QStringLiteral("Ara"));
    // The i-th dropdown starts on price number i+1. ComboFiyat1 therefore starts on 1 and
    // ComboFiyat3 on 3.
    for (int i = 0; i < 3; ++i) {
        bar->addSeparator();
        bar->addWidget(new QLabel(QStringLiteral(" Fiyat%1 ").arg(i + 1)));
        m_priceNumber[i] =
            addDropDown(bar, QStringLiteral("ComboFiyat%1").arg(i + 1), priceNumbers(), QString::number(i + 1));
    }
    // The button and Enter in either search box all run the same search.
    widgets::onCommand(search, &QToolButton::clicked, this, &TStokList1::BtnAraClick);
    widgets::onCommand(m_edit1, &QLineEdit::returnPressed, this, &TStokList1::BtnAraClick);
    widgets::onCommand(m_edit2, &QLineEdit::returnPressed, this, &TStokList1::BtnAraClick);
}

void TStokList1::buildGrids()
{
    m_qStok1 = new StockRowsModel(this);
    m_qStok1->setObjectName(QStringLiteral("qStok1"));
    // The stock model calls back here to save an edited note. It receives writeNote's result:
    // false when the write raised an error.
    m_qStok1->setNoteWriter([this](const QString& code, const QString& note) { return writeNote(code, note); });
    // Pages fetched later, while scrolling, report their failures through this signal. This lambda
    // shows each one to the operator.
    connect(m_qStok1, &widgets::PagedRowSetModel::fetchFailed, this,
            [this](const QString& message) { widgets::ErrorHandler::show(this, message); });
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_qStok1);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // A change of focused row reloads the three price grids.
    widgets::onCommand(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       &TStokList1::cxGrid1RowChanged);

    auto* prices = new QWidget;
    auto* row = new QHBoxLayout(prices);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        m_qFiyat[i] = new widgets::RowSetModel(priceColumns(), this);
        m_qFiyat[i]->setObjectName(QStringLiteral("qFiyat%1").arg(i + 1));
        widgets::DataGrid* grid = makeGrid(QStringLiteral("cxGridFiyat%1").arg(i + 1), m_qFiyat[i]);
        // The empty text is cleared so the three small grids stay blank when they have no prices.
        grid->setEmptyText(QString());
        row->addWidget(grid);
    }
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_grid);
    splitter->addWidget(prices);
    // The stock grid gets two shares of the height and the price grids one.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
}

widgets::PagedRowSetModel* TStokList1::qStok1() const
{
    return m_qStok1;
}

browse::StockCriteria TStokList1::criteria() const
{
    // The fields follow StockCriteria's order: first text and field, then the combinator, then
    // second text and field. The combinator's text ("Ve" or "Veya") is turned into a value by
    // combinatorFromText.
    return {m_edit1->text(), m_field1->currentText(), browse::sql::combinatorFromText(m_combinator->currentText()),
            m_edit2->text(), m_field2->currentText()};
}

void TStokList1::BtnAraClick()
{
    const widgets::BusyCursor busy;
    for (widgets::RowSetModel* prices : m_qFiyat)
        prices->clear();
    m_search.setCriteria(criteria());
    // The page callback reads m_search later, so the criteria set on the line above govern every
    // page.
    m_qStok1->open([this](int offset, int count) { return m_search.page(offset, count); });
    // Focusing the first row gives cxGrid1RowChanged a card whose prices it can load. An empty
    // result leaves the price grids cleared.
    if (m_qStok1->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    statusPane()->clear();
}

QString TStokList1::focusedStockCode() const
{
    // Gives an empty code when no row is current or the row lies outside the model.
    const int row = m_grid->currentSourceRow();
    if (row < 0 || row >= m_qStok1->rowCount())
        return {};
    return m_qStok1->rowSet().row(row).text(QStringLiteral("STKKOD"));
}

void TStokList1::cxGrid1RowChanged()
{
    const widgets::BusyCursor busy;
    const QString code = focusedStockCode();
    for (int i = 0; i < 3; ++i) {
        // Each price number is read at the moment the row changes. A dropdown change therefore
        // shows only on the next row change.
        m_qFiyat[i]->clear();
        if (!code.isEmpty())
            m_qFiyat[i]->setRowSet(m_search.prices(code, m_priceNumber[i]->currentText().toInt()));
    }
}

bool TStokList1::writeNote(const QString& stockCode, const QString& note)
{
    // guarded reports any error to the operator and returns false. Otherwise it returns true.
    return widgets::ErrorHandler::guarded(this, [&] {
        const widgets::BusyCursor busy;
        m_search.setNote(stockCode, note);
    });
}

bool TStokList1::confirmRenumbering(int barcodes)
{
    return widgets::MessageBox::confirm(
        this, QStringLiteral("Şirketteki %1 barkodun tamamı otomatik numaralarla (78000000, 78000001, ...) "
                             "değiştirilecek; eski barkodlar artık okutulamaz. Eski ve yeni barkodlar önce veri "
                             "klasöründe bir CSV dosyasına yazılır. Devam edilsin mi?")
                  .arg(barcodes));
}

void TStokList1::BarkodNumarala1Click()
{
    // When run gives no outcome, the method ends without any message.
    std::optional<browse::BarcodeRenumbering::Outcome> outcome;
    {
        // The barcodes stay locked while the question is up; the cursor shows the normal arrow for it.
        std::optional<widgets::BusyCursor> busy(std::in_place);
        // The optional lets the busy cursor be dropped while the question is asked and restored
        // afterwards. Its scope ends before the message boxes below.
        outcome = m_renumbering.run([&](int barcodes) {
            busy.reset();
            const bool yes = confirmRenumbering(barcodes);
            busy.emplace();
            return yes;
        });
    }
    if (!outcome)
        return;
    if (outcome->renumbered == 0) {
        widgets::MessageBox::information(this, QStringLiteral("Numaralanacak barkod yok."));
        return;
    }
    // The listed cards carry their barcodes for the labels: they are read again.
    if (m_search.hasCriteria())
        BtnAraClick();
    const QString done = QStringLiteral("%1 barkod yeniden numaralandı.").arg(outcome->renumbered);
    statusPane()->setText(done);
    widgets::MessageBox::information(
        this, done + QStringLiteral(" Eski ve yeni barkodlar şu dosyada: %1").arg(outcome->backupFile));
}

void TStokList1::BtnYazdirClick()
{
    // The template is chosen before the busy cursor starts. A cancelled choice prints nothing.
    const std::optional<report::ReportTemplate> labels = report::gui::chooseLabelTemplate(this);
    if (!labels)
        return;
    const widgets::BusyCursor busy;
    // Pages not yet scrolled to are loaded, so every matching card gets a label, not only those
    // already fetched.
    m_qStok1->fetchAll();
    QList<int> priceNumbers;
    for (const QComboBox* number : m_priceNumber)
        priceNumbers.append(number->currentText().toInt());
    // Rows are taken in the order the grid shows them, so any sort in the grid is kept on the
    // labels.
    const db::RowSet rows = browse::sources::rowsInOrder(m_qStok1->rowSet(), report::gui::rowsAsShown(*m_grid));
    report::ReportData cards;
    cards.add(browse::sources::stockLabels(m_eta, rows, priceNumbers));
    report::gui::ReportPreview::showReport(this, *labels, std::move(cards));
}

} // namespace browse::gui
