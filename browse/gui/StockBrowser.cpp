/*
 * Builds the stock browser window: a search bar with two criteria, a Ve/Veya combinator and three
 * price-number drop-downs, over a paged stock grid with three price grids beneath it. Searching
 * hands the criteria to m_search and opens the stock model with a page callback, so rows are read
 * as the grid scrolls. Each change of the focused row reloads the price grids from m_search. Note
 * edits travel from StockRowsModel through writeNote back to m_search. Renumbering runs
 * m_renumbering behind a confirmation and repeats the search afterwards. Label printing reads
 * every remaining page first and prints the rows in the grid's order.
 */
#include "browse/gui/StockBrowser.h"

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

// The same six columns are used by each of the three price grids; only the "Fiyat" column carries
// the Amount format.
QList<widgets::GridColumn> priceColumns()
{
    using Format = widgets::GridColumn::Format;
    return {{QStringLiteral("Fiyat No"), {}, 75},         {QStringLiteral("Fiyat Adı"), {}, 130},
            {QStringLiteral("Depo Kodu"), {}, 80, false}, {QStringLiteral("Fiyat"), {}, 90, true, Format::Amount},
            {QStringLiteral("Döviz Kodu"), {}, 85},       {QStringLiteral("Döviz Türü"), {}, 85}};
}

// Gives the choices "1", "2", … up to StockSearch::kPriceNumbers, and an empty list if that
// constant is below 1.
QStringList priceNumbers()
{
    QStringList numbers;
    for (int n = 1; n <= browse::StockSearch::kPriceNumbers; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

} // namespace

StockBrowser::StockBrowser(db::Connection& eta, QWidget* parent)
    : BrowserWindow(QStringLiteral("StokList1"), QStringLiteral("Stok List"), QSize(1180, 600), parent), m_search(eta),
      m_renumbering(eta, browse::BarcodeRenumbering::defaultBackupFolder()), m_eta(eta)
{
    // The close bar's extra button is the print button; this window enables it and wires it to
    // label printing.
    QToolButton* print = addCloseBar(true);
    print->setEnabled(true);
    widgets::onCommand(print, &QToolButton::clicked, this, &StockBrowser::printLabels);
    buildSearchBar();
    buildGrids();
    // The menu title only opens the menu: renumbering is an item of its own, which says what it does.
    QMenu* query = menuBar()->addMenu(QStringLiteral("Sorgu"));
    query->setObjectName(QStringLiteral("Sorgu1"));
    QAction* renumber = query->addAction(QStringLiteral("Barkodları Yeniden Numarala..."));
    renumber->setObjectName(QStringLiteral("BarkodNumarala1"));
    widgets::onCommand(renumber, &QAction::triggered, this, &StockBrowser::renumberBarcodes);
    addInertMenus({QStringLiteral("Görünüm"), QStringLiteral("Sahalar"), QStringLiteral("Hareketler")});
}

void StockBrowser::buildSearchBar()
{
    namespace sql = browse::sql;
    QToolBar* bar = addBar(QStringLiteral("ToolBar2"));
    m_firstCriterionEdit = addSearchBox(bar, QStringLiteral("Edit1"), 150);
    setFirstFocus(m_firstCriterionEdit);
    // The first criterion searches STKCINSI by default and the second STKOZKOD1, each chosen from
    // its own field list in browse::sql.
    m_firstField =
        addDropDown(bar, QStringLiteral("ComboAlan1"), sql::stockSearchFirstFields(), QStringLiteral("STKCINSI"));
    // Defaults to "Veya". criteria() turns the chosen text into a combinator through
    // sql::combinatorFromText.
    m_combinator = addDropDown(bar, QStringLiteral("ComboBaglac"), {QStringLiteral("Ve"), QStringLiteral("Veya")},
                               QStringLiteral("Veya"));
    m_secondCriterionEdit = addSearchBox(bar, QStringLiteral("Edit2"), 150);
    m_secondField =
        addDropDown(bar, QStringLiteral("ComboAlan2"), sql::stockSearchSecondFields(), QStringLiteral("STKOZKOD1"));
    QToolButton* search = addButton(bar, QStringLiteral("BtnAra"), QStringLiteral(">"));
    search->setToolTip(QStringLiteral("Ara"));
    // Drop-down i starts on price number i+1, so the grids open on prices 1, 2 and 3. The values
    // are read when the focused row changes and when labels print.
    for (int i = 0; i < 3; ++i) {
        bar->addSeparator();
        bar->addWidget(new QLabel(QStringLiteral(" Fiyat%1 ").arg(i + 1)));
        m_priceNumber[i] =
            addDropDown(bar, QStringLiteral("ComboFiyat%1").arg(i + 1), priceNumbers(), QString::number(i + 1));
    }
    // The button and Enter in either criterion box all run the same search.
    widgets::onCommand(search, &QToolButton::clicked, this, &StockBrowser::search);
    widgets::onCommand(m_firstCriterionEdit, &QLineEdit::returnPressed, this, &StockBrowser::search);
    widgets::onCommand(m_secondCriterionEdit, &QLineEdit::returnPressed, this, &StockBrowser::search);
}

void StockBrowser::buildGrids()
{
    m_stockModel = new StockRowsModel(this);
    m_stockModel->setObjectName(QStringLiteral("qStok1"));
    // The model calls this when a note cell is committed. It shows the new note only if writeNote
    // returns true.
    m_stockModel->setNoteWriter([this](const QString& code, const QString& note) { return writeNote(code, note); });
    // A page that fails to load while the grid scrolls is reported in a message here, because no
    // command call is active to catch the error.
    connect(m_stockModel, &widgets::PagedRowSetModel::fetchFailed, this,
            [this](const QString& message) { widgets::ErrorHandler::show(this, message); });
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_stockModel);
    // Typing on a cell starts an edit, but flags() in StockRowsModel makes only the note column
    // editable.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Each move of the focused row reloads the three price grids.
    widgets::onCommand(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       &StockBrowser::showFocusedCardPrices);

    auto* prices = new QWidget;
    auto* row = new QHBoxLayout(prices);
    row->setContentsMargins(0, 0, 0, 0);
    // Places three independent price grids side by side, each with its own model and no
    // placeholder text when empty.
    for (int i = 0; i < 3; ++i) {
        m_priceModels[i] = new widgets::RowSetModel(priceColumns(), this);
        m_priceModels[i]->setObjectName(QStringLiteral("qFiyat%1").arg(i + 1));
        widgets::DataGrid* grid = makeGrid(QStringLiteral("cxGridFiyat%1").arg(i + 1), m_priceModels[i]);
        grid->setEmptyText(QString());
        row->addWidget(grid);
    }
    // Neither pane can be dragged shut. Extra height is split 2:1 in favour of the stock grid.
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_grid);
    splitter->addWidget(prices);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
}

widgets::PagedRowSetModel* StockBrowser::stockModel() const
{
    return m_stockModel;
}

browse::StockCriteria StockBrowser::criteria() const
{
    return {m_firstCriterionEdit->text(), m_firstField->currentText(),
            browse::sql::combinatorFromText(m_combinator->currentText()), m_secondCriterionEdit->text(),
            m_secondField->currentText()};
}

// Clears the price grids first, so no prices from the old result stay on screen. Opening the model
// reads the first page through m_search.page(offset, count). Focusing row 0 then fires
// currentRowChanged, which loads that card's prices.
void StockBrowser::search()
{
    const widgets::BusyCursor busy;
    for (widgets::RowSetModel* prices : m_priceModels)
        prices->clear();
    m_search.setCriteria(criteria());
    m_stockModel->open([this](int offset, int count) { return m_search.page(offset, count); });
    if (m_stockModel->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    // Removes any earlier message, such as the renumbering result.
    statusPane()->clear();
}

// Gives an empty code when no row is focused or the source row lies outside the loaded rows.
// Callers treat an empty code as "no card".
QString StockBrowser::focusedStockCode() const
{
    const int row = m_grid->currentSourceRow();
    if (row < 0 || row >= m_stockModel->rowCount())
        return {};
    return m_stockModel->rowSet().row(row).text(QStringLiteral("STKKOD"));
}

// For each grid i: clears it, then, if a card is focused, loads that card's prices for the number
// in drop-down i. Non-numeric text converts to 0 through toInt.
void StockBrowser::showFocusedCardPrices()
{
    const widgets::BusyCursor busy;
    const QString code = focusedStockCode();
    for (int i = 0; i < 3; ++i) {
        m_priceModels[i]->clear();
        if (!code.isEmpty())
            m_priceModels[i]->setRowSet(m_search.prices(code, m_priceNumber[i]->currentText().toInt()));
    }
}

// ErrorHandler::guarded runs the store and returns its success. A failed store therefore leaves
// the grid showing the old note.
bool StockBrowser::writeNote(const QString& stockCode, const QString& note)
{
    return widgets::ErrorHandler::guarded(this, [&] {
        const widgets::BusyCursor busy;
        m_search.setNote(stockCode, note);
    });
}

bool StockBrowser::confirmRenumbering(int barcodes)
{
    // The message fills %1 with the number of barcodes that m_renumbering reports.
    return widgets::MessageBox::confirm(
        this, QStringLiteral("Şirketteki %1 barkodun tamamı otomatik numaralarla (78000000, 78000001, ...) "
                             "değiştirilecek; eski barkodlar artık okutulamaz. Eski ve yeni barkodlar önce veri "
                             "klasöründe bir CSV dosyasına yazılır. Devam edilsin mi?")
                  .arg(barcodes));
}

void StockBrowser::renumberBarcodes()
{
    // Declared outside the block so that the busy cursor ends at the closing brace, before any
    // result message appears.
    std::optional<browse::BarcodeRenumbering::Outcome> outcome;
    {
        // The barcodes stay locked while the question is up; the cursor shows the normal arrow for it.
        std::optional<widgets::BusyCursor> busy(std::in_place);
        // Drops the busy cursor while the confirmation is on screen and restores it for the rest
        // of the run. The optional is needed because a BusyCursor has no other way to end early.
        outcome = m_renumbering.run([&](int barcodes) {
            busy.reset();
            const bool yes = confirmRenumbering(barcodes);
            busy.emplace();
            return yes;
        });
    }
    // An empty outcome ends here with no message.
    if (!outcome)
        return;
    // Zero renumbered barcodes gives an information message and skips the search and the status
    // text.
    if (outcome->renumbered == 0) {
        widgets::MessageBox::information(this, QStringLiteral("Numaralanacak barkod yok."));
        return;
    }
    // The listed cards carry their barcodes for the labels: they are read again.
    if (m_search.hasCriteria())
        search();
    const QString done = QStringLiteral("%1 barkod yeniden numaralandı.").arg(outcome->renumbered);
    statusPane()->setText(done);
    widgets::MessageBox::information(
        this, done + QStringLiteral(" Eski ve yeni barkodlar şu dosyada: %1").arg(outcome->backupFile));
}

// A cancelled template choice prints nothing. fetchAll reads the pages not yet loaded, so cards
// below the scrolled part are included. The three drop-downs give the price numbers, in grid order
// 1 to 3.
void StockBrowser::printLabels()
{
    const std::optional<report::ReportTemplate> labels = report::gui::chooseLabelTemplate(this);
    if (!labels)
        return;
    const widgets::BusyCursor busy;
    m_stockModel->fetchAll();
    QList<int> priceNumbers;
    for (const QComboBox* number : m_priceNumber)
        priceNumbers.append(number->currentText().toInt());
    // Reorders the model's rows into the order the grid shows, for example after the operator
    // sorts by a column.
    const db::RowSet rows = browse::sources::rowsInOrder(m_stockModel->rowSet(), report::gui::rowsAsShown(*m_grid));
    report::ReportData cards;
    cards.add(browse::sources::stockLabels(m_eta, rows, priceNumbers));
    report::gui::ReportPreview::showReport(this, *labels, std::move(cards));
}

} // namespace browse::gui
