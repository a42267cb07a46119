/*
 * Implements the customer list window. Each edit in the code or title box runs a search through
 * showRows, which replaces the model's rows, focuses the first row and updates the record position
 * in the status pane. m_open records whether the last search ran; showMovements checks it before
 * opening the movements window. The movements window gets a callback that reads the focused row's
 * code and title at the moment it is called, so it always shows the account focused at reload
 * time.
 */
#include "browse/gui/CustomerBrowser.h"

#include "browse/gui/CustomerMovementsWindow.h"
#include "widgets/BusyCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/RowSetModel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace browse::gui {

namespace {

QList<widgets::GridColumn> customerColumns()
{
    using Format = widgets::GridColumn::Format;
    return {
        {QStringLiteral("CARKOD"), QStringLiteral("Kod"), 95},
        {QStringLiteral("CARUNVAN"), QStringLiteral("Ünvan"), 240},
        {QStringLiteral("CARVERDAIRE"), QStringLiteral("V.Dairesi"), 100},
        {QStringLiteral("CARVERHESNO"), QStringLiteral("V.No"), 95},
        {QStringLiteral("ADRTEL1"), QStringLiteral("Telefon"), 105},
        {QStringLiteral("ADRTEL2"), QStringLiteral("Telefon 2"), 105},
        {QStringLiteral("CARBORCTOP"), QStringLiteral("Borç"), 100, false, Format::Money},
        {QStringLiteral("CARALACAKTOP"), QStringLiteral("Alacak"), 100, false, Format::Money},
        {QStringLiteral("CARBAKIYE"), QStringLiteral("Bakiye"), 100, false, Format::Money},
        {QStringLiteral("ADRADRES1"), QStringLiteral("Adres 1"), 170},
        {QStringLiteral("ADRADRES2"), QStringLiteral("Adres 2"), 130},
        {QStringLiteral("ADRIL"), QStringLiteral("Şehir"), 80},
        {QStringLiteral("ADRILCE"), QStringLiteral("İlçe"), 80},
    };
}

} // namespace

CustomerBrowser::CustomerBrowser(db::Connection& eta, CustomerMovementsWindow* transactions, QWidget* parent)
    : BrowserWindow(QStringLiteral("CariForm1"), QStringLiteral("Cari Liste"), QSize(1120, 560), parent), m_search(eta),
      m_movementsWindow(transactions)
{
    addCloseBar(false);
    QToolBar* searchBar = addBar(QStringLiteral("ToolBar2"));
    m_codeEdit = addSearchBox(searchBar, QStringLiteral("EditKod"), 140);
    m_codeEdit->setPlaceholderText(QStringLiteral("Kod"));
    m_titleEdit = addSearchBox(searchBar, QStringLiteral("EditUnvan"), 320);
    m_titleEdit->setPlaceholderText(QStringLiteral("Ünvan"));
    // Searching follows every edit, including the clear button, so the grid matches the text as it
    // is typed.
    widgets::onCommand(m_codeEdit, &QLineEdit::textChanged, this, &CustomerBrowser::searchByCode);
    widgets::onCommand(m_titleEdit, &QLineEdit::textChanged, this, &CustomerBrowser::searchByTitle);

    m_customerModel = new widgets::RowSetModel(customerColumns(), this);
    m_customerModel->setObjectName(QStringLiteral("qCarKart"));
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_customerModel);
    setCentralWidget(m_grid);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CustomerBrowser::showRecordPosition);

    QAction* hareketler = addMenuCommand(QStringLiteral("Hareketler1"), QStringLiteral("Hareketler"));
    widgets::onCommand(hareketler, &QAction::triggered, this, &CustomerBrowser::showMovements);
    addInertMenus({QStringLiteral("Görünüm"), QStringLiteral("Sahalar"), QStringLiteral("Sorgu")});
    if (m_movementsWindow)
        m_movementsWindow->followAccount([this] {
            return CustomerMovementsWindow::Account{focusedCustomerCode(), focusedCustomerTitle()};
        });
    // The title box comes before the code box in tab order and has the focus when the window
    // opens.
    setTabOrder(m_titleEdit, m_codeEdit);
    setFirstFocus(m_titleEdit);
}

QString CustomerBrowser::focusedCustomerCode() const
{
    return focusedText(QStringLiteral("CARKOD"));
}

QString CustomerBrowser::focusedCustomerTitle() const
{
    return focusedText(QStringLiteral("CARUNVAN"));
}

QString CustomerBrowser::focusedText(const QString& field) const
{
    // The source row is checked against the model, so a stale or missing focus gives an empty
    // text.
    const int row = m_grid->currentSourceRow();
    if (row < 0 || row >= m_customerModel->rowCount())
        return {};
    return m_customerModel->rowSet().row(row).text(field);
}

void CustomerBrowser::searchByCode()
{
    showRows([this] { return m_search.byCode(m_codeEdit->text()); });
}

void CustomerBrowser::searchByTitle()
{
    showRows([this] { return m_search.byTitle(m_titleEdit->text()); });
}

void CustomerBrowser::showRows(const std::function<std::optional<db::RowSet>()>& search)
{
    const widgets::BusyCursor busy;
    std::optional<db::RowSet> rows;
    try {
        // search returns no value when the text is too short to search by.
        rows = search();
    } catch (...) {
        // As after a search that found nothing: no rows, and no account for "Hareketler".
        m_open = false;
        m_customerModel->clear();
        showRecordPosition();
        // The grid is emptied before the error is rethrown, so stale rows never sit beside an
        // error message.
        throw;
    }
    // A text too short to search by shows no rows rather than a result it no longer matches.
    m_open = rows.has_value();
    m_customerModel->setRowSet(rows ? std::move(*rows) : db::RowSet());
    if (m_customerModel->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    // This call also covers an empty result, where no row change fires.
    showRecordPosition();
}

void CustomerBrowser::showRecordPosition()
{
    // The position is 1-based and 0 when nothing is focused: the third of 40 rows shows
    // "Kayıt:[3/40]".
    const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() + 1 : 0;
    statusPane()->setText(QStringLiteral("Kayıt:[%1/%2]").arg(current).arg(m_customerModel->rowCount()));
}

void CustomerBrowser::showMovements()
{
    if (!m_open || !m_movementsWindow)
        return;
    // reload runs before show, so the window appears with the focused account's title and rows.
    m_movementsWindow->reload();
    m_movementsWindow->show();
    m_movementsWindow->raise();
    m_movementsWindow->activateWindow();
}

} // namespace browse::gui
