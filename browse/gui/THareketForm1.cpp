/*
 * Shows the ledger movements of one account in a single grid, with a toolbar to reload and to
 * close. The account comes from m_focusedAccount, and m_search fetches its movements. YenileClick
 * clears the grid and sets the grid's empty text before loading anything, so the grid never shows
 * an earlier account's rows under a new account's message.
 */
#include "browse/gui/THareketForm1.h"

#include "widgets/BusyCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/RowSetModel.h"

#include <QToolBar>
#include <QToolButton>

namespace {

// The last five fields have an empty title. They are part of the row set like the five titled
// columns above them.
QList<gui::ColumnSpec> transactionColumns()
{
    using Format = gui::ColumnSpec::Format;
    QList<gui::ColumnSpec> columns{
        {QStringLiteral("CARHARTAR"), QStringLiteral("Tarih"), 125},
        {QStringLiteral("CARHARISTIPKOD"), QStringLiteral("Evrak Tipi")},
        {QStringLiteral("CARHAREVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("CARHARACIKLAMA"), QStringLiteral("Açıklama"), 280},
        {QStringLiteral("CARHARTUTAR"), QStringLiteral("Tutar"), -1, true, Format::Money},
    };
    for (const char* field : {"CARHARCSKENDI", "CARHARODENDI", "CARHARACIKLAMA1", "CARHARACIKLAMA2", "CARHARACIKLAMA3"})
        columns.append({QString::fromLatin1(field), {}});
    return columns;
}

} // namespace

THareketForm1::THareketForm1(db::Connection& eta, QWidget* parent)
    : BrowserWindow(QStringLiteral("HareketForm1"), QStringLiteral("Hareketler"), QSize(1000, 460), parent),
      m_search(eta)
{
    QToolBar* bar = addBar(QStringLiteral("ToolBar1"));
    QToolButton* reload = addButton(bar, QStringLiteral("BtnYenile"), QStringLiteral("Yenile"));
    QToolButton* close = addButton(bar, QStringLiteral("BtnKapat"), QStringLiteral("Kapat"));
    gui::onCommand(reload, &QToolButton::clicked, this, &THareketForm1::YenileClick);
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    m_adoQuery1 = new gui::RowSetModel(transactionColumns(), this);
    m_adoQuery1->setObjectName(QStringLiteral("ADOQuery1"));
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_adoQuery1);
    setCentralWidget(m_grid);
}

void THareketForm1::YenileClick()
{
    const gui::BusyCursor busy;
    // Cleared first, so a failing transactions() call leaves an empty grid rather than the
    // previous account's movements.
    m_adoQuery1->clear();
    // When no account source is set, the result is the same as having no account focused: an empty
    // account.
    const QString account = m_focusedAccount ? m_focusedAccount() : QString();
    // An empty grid says why, so an account without movements does not look like a failure.
    m_grid->setEmptyText(account.isEmpty() ? QStringLiteral("Cari Liste'de bir hesap seçilmedi.")
                                           : QStringLiteral("%1 hesabının hareketi yok.").arg(account));
    // No query is run without an account. The empty text set above then explains why the grid is
    // empty.
    if (!account.isEmpty())
        m_adoQuery1->setRowSet(m_search.transactions(account));
}
