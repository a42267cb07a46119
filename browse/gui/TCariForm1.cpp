/*
 * Builds the customer window: every keystroke in the code or title box runs a CustomerSearch and
 * shows the rows in a plain RowSetModel. The status pane shows "Kayıt:[current/total]". When a
 * movements window is given, it receives a callback that reads the focused code and title, and
 * "Hareketler" refreshes and raises that window, but only after a search has run.
 */
#include "browse/gui/TCariForm1.h"

#include "browse/gui/THareketForm1.h"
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

QList<widgets::ColumnSpec> customerColumns()
{
    using Format = widgets::ColumnSpec::Format;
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

// transactions may be null; then no account link is set and "Hareketler" does nothing.
TCariForm1::TCariForm1(db::Connection& eta, THareketForm1* transactions, QWidget* parent)
    : BrowserWindow(QStringLiteral("CariForm1"), QStringLiteral("Cari Liste"), QSize(1120, 560), parent), m_search(eta),
      m_transactions(transactions)
{
    addCloseBar(false);
    QToolBar* searchBar = addBar(QStringLiteral("ToolBar2"));
    m_editKod = addSearchBox(searchBar, QStringLiteral("EditKod"), 140);
    m_editKod->setPlaceholderText(QStringLiteral("Kod"));
    m_editUnvan = addSearchBox(searchBar, QStringLiteral("EditUnvan"), 320);
    m_editUnvan->setPlaceholderText(QStringLiteral("Ünvan"));
    // Each text change searches at once, by code or by title depending on the box.
    widgets::onCommand(m_editKod, &QLineEdit::textChanged, this, &TCariForm1::EditKodChange);
    widgets::onCommand(m_editUnvan, &QLineEdit::textChanged, this, &TCariForm1::EditUnvanChange);

    m_qCarKart = new widgets::RowSetModel(customerColumns(), this);
    m_qCarKart->setObjectName(QStringLiteral("qCarKart"));
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_qCarKart);
    setCentralWidget(m_grid);
    // Focus moves only update the record position, for example "Kayıt:[3/10]".
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TCariForm1::showRecordPosition);

    QAction* hareketler = addMenuCommand(QStringLiteral("Hareketler1"), QStringLiteral("Hareketler"));
    widgets::onCommand(hareketler, &QAction::triggered, this, &TCariForm1::Hareketler1Click);
    addInertMenus({QStringLiteral("Görünüm"), QStringLiteral("Sahalar"), QStringLiteral("Sorgu")});
    // The callback reads the focus each time it is called, so the movements window gets the row
    // focused at that moment.
    if (m_transactions)
        m_transactions->followAccount([this] {
            return THareketForm1::Account{focusedCustomerCode(), focusedCustomerTitle()};
        });
    // Tab moves from the title box to the code box, and the title box takes the focus first.
    setTabOrder(m_editUnvan, m_editKod);
    setFirstFocus(m_editUnvan);
}

QString TCariForm1::focusedCustomerCode() const
{
    return focusedText(QStringLiteral("CARKOD"));
}

QString TCariForm1::focusedCustomerTitle() const
{
    return focusedText(QStringLiteral("CARUNVAN"));
}

// Gives an empty string when no row is focused or the row lies outside the model.
QString TCariForm1::focusedText(const QString& field) const
{
    const int row = m_grid->currentSourceRow();
    if (row < 0 || row >= m_qCarKart->rowCount())
        return {};
    return m_qCarKart->rowSet().row(row).text(field);
}

void TCariForm1::EditKodChange()
{
    showRows([this] { return m_search.byCode(m_editKod->text()); });
}

void TCariForm1::EditUnvanChange()
{
    showRows([this] { return m_search.byTitle(m_editUnvan->text()); });
}

// Shared by both boxes: search returns the rows, or nullopt when it did not run.
void TCariForm1::showRows(const std::function<std::optional<db::RowSet>()>& search)
{
    const widgets::BusyCursor busy;
    std::optional<db::RowSet> rows;
    try {
        rows = search();
    } catch (...) {
        // As after a search that found nothing: no rows, and no account for "Hareketler".
        m_open = false;
        m_qCarKart->clear();
        showRecordPosition();
        // The grid and status are reset first, then the error goes on to the caller.
        throw;
    }
    // A text too short to search by shows no rows rather than a result it no longer matches.
    m_open = rows.has_value();
    // nullopt becomes an empty row set.
    m_qCarKart->setRowSet(rows ? std::move(*rows) : db::RowSet());
    // Focuses the first row so that "Hareketler" has an account straight away.
    if (m_qCarKart->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    showRecordPosition();
}

// Uses the view row plus one. For example, the third of 10 rows gives "Kayıt:[3/10]", and no focus
// gives "Kayıt:[0/10]".
void TCariForm1::showRecordPosition()
{
    const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() + 1 : 0;
    statusPane()->setText(QStringLiteral("Kayıt:[%1/%2]").arg(current).arg(m_qCarKart->rowCount()));
}

// Does nothing before a search has produced rows or without a movements window. Otherwise it
// refreshes that window and brings it to the front.
void TCariForm1::Hareketler1Click()
{
    if (!m_open || !m_transactions)
        return;
    m_transactions->YenileClick();
    m_transactions->show();
    m_transactions->raise();
    m_transactions->activateWindow();
}

} // namespace browse::gui
