/*
 * Implements the movements window for the account that the followAccount callback returns. Each
 * reload, from "Yenile" or from the customer browser, clears the grid and sets the title and empty
 * text for that account. Only then does it read the account's transactions.
 */
#include "browse/gui/CustomerMovementsWindow.h"

#include "browse/LedgerBalance.h"
#include "widgets/BusyCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/RowSetModel.h"

#include <QToolBar>
#include <QToolButton>

namespace browse::gui {

namespace {

QList<widgets::GridColumn> transactionColumns()
{
    using Format = widgets::GridColumn::Format;
    // The debit, credit and balance columns use LedgerBalance's names, so they match the fields
    // that class adds.
    QList<widgets::GridColumn> columns{
        {QStringLiteral("CARHARTAR"), {}, 125},
        {QStringLiteral("CARHARISTIPKOD"), {}},
        {QStringLiteral("CARHAREVRAKNO"), {}},
        {QStringLiteral("CARHARACIKLAMA"), {}, 260},
        {browse::LedgerBalance::kDebit, {}, 110, true, Format::Money},
        {browse::LedgerBalance::kCredit, {}, 110, true, Format::Money},
        {browse::LedgerBalance::kBalance, {}, 120, true, Format::Money},
        // Debit and credit show the amount; it stays one header click away.
        {QStringLiteral("CARHARTUTAR"), {}, -1, false, Format::Money},
    };
    // These further fields are added with no width.
    for (const char* field : {"CARHARCSKENDI", "CARHARODENDI", "CARHARACIKLAMA1", "CARHARACIKLAMA2", "CARHARACIKLAMA3"})
        columns.append({QString::fromLatin1(field), {}});
    return columns;
}

const QString kCaption = QStringLiteral("Hareketler");

} // namespace

CustomerMovementsWindow::CustomerMovementsWindow(db::Connection& eta, QWidget* parent)
    : BrowserWindow(QStringLiteral("HareketForm1"), kCaption, QSize(1000, 460), parent), m_search(eta)
{
    QToolBar* bar = addBar(QStringLiteral("ToolBar1"));
    QToolButton* reload = addButton(bar, QStringLiteral("BtnYenile"), QStringLiteral("Yenile"));
    QToolButton* close = addButton(bar, QStringLiteral("BtnKapat"), QStringLiteral("Kapat"));
    widgets::onCommand(reload, &QToolButton::clicked, this, &CustomerMovementsWindow::reload);
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    m_movementModel = new widgets::RowSetModel(transactionColumns(), this);
    m_movementModel->setObjectName(QStringLiteral("ADOQuery1"));
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_movementModel);
    setCentralWidget(m_grid);
}

void CustomerMovementsWindow::reload()
{
    const widgets::BusyCursor busy;
    // The rows are cleared first, so a failed read leaves an empty grid and not another account's
    // rows.
    m_movementModel->clear();
    // Without a callback, the empty Account is treated as if no account had been chosen.
    const Account account = m_focusedAccount ? m_focusedAccount() : Account();
    // The title names the account, so that two customers' movements are never taken for each other.
    setWindowTitle(account.code.isEmpty() ? kCaption
                                          : QStringLiteral("%1 - %2 %3").arg(kCaption, account.code, account.title));
    // An empty grid says why, so an account without movements does not look like a failure.
    m_grid->setEmptyText(account.code.isEmpty() ? QStringLiteral("Cari Liste'de bir hesap seçilmedi.")
                                                : QStringLiteral("%1 hesabının hareketi yok.").arg(account.code));
    if (!account.code.isEmpty())
        m_movementModel->setRowSet(m_search.transactions(account.code));
}

} // namespace browse::gui
