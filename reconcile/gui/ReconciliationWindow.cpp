/*
 * Builds the month-reconciliation dialog: a month combo and command bar above a grid of
 * differences and a summary line. compare() runs the Reconciliation for the chosen month, keeps
 * the result in m_result and loads its table into the RowSetModel. The grid's current row is
 * mapped back to an entry of m_result.differences through the SIRA column. The flag button is
 * enabled only while the focused difference is BookedNotFlagged. setFlag() writes through the
 * Reconciliation and then compares again, so focusedChanged runs after every new result and every
 * change of current row.
 */
#include "reconcile/gui/ReconciliationWindow.h"

#include "source/ListingFilter.h"
#include "widgets/BusyCursor.h"
#include "widgets/CommandRow.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/GridExport.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reconcile::gui {

using namespace Qt::StringLiterals;
using Kind = reconcile::Difference::Kind;

namespace {

// SIRA has no caption and width -1, but it must stay in the list: focusedDifference reads it to
// find the difference behind a grid row.
QList<widgets::GridColumn> differenceColumns()
{
    return {{u"SIRA"_s, {}, -1, false},  {u"TUR"_s, u"Fark"_s, 290},         {u"BELGENO"_s, u"Belge No"_s, 130},
            {u"CARI"_s, u"Cari"_s, 220}, {u"VEGA"_s, u"VEGA Değeri"_s, 150}, {u"ETA"_s, u"ETA Değeri"_s, 150}};
}

} // namespace

ReconciliationWindow::ReconciliationWindow(db::Connection& eta, db::Connection& vega,
                                           const source::VegaPrefixes& prefixes, QWidget* parent,
                                           reconcile::RecordedBookingSource recorded)
    : QDialog(parent), m_reconciliation(std::make_unique<reconcile::Reconciliation>(eta, vega, prefixes)),
      m_recorded(std::move(recorded))
{
    setObjectName(u"MutabakatForm"_s);
    setWindowTitle(u"Mutabakat: VEGA ve ETA"_s);
    resize(1000, 560);

    // The model is parented to the dialog; the grid and label get their parent when the layout
    // below takes them.
    m_differences = new widgets::RowSetModel(differenceColumns(), this);
    m_differences->setObjectName(u"qFarklar"_s);
    m_grid = new widgets::DataGrid;
    m_grid->setObjectName(u"GridFarklar"_s);
    m_grid->setRowSetModel(m_differences);
    m_grid->setEmptyText(u"Karşılaştırmak için ayı seçip Karşılaştır'a basın"_s);
    m_summary = new QLabel;
    m_summary->setObjectName(u"LabelOzet"_s);
    m_summary->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildBar());
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_summary);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ReconciliationWindow::focusedChanged);
    // Run once now so the flag button starts disabled: there is no result yet, so
    // focusedDifference finds no row.
    focusedChanged();
}

QWidget* ReconciliationWindow::buildBar()
{
    m_month = new QComboBox;
    m_month->setObjectName(u"ComboAy"_s);
    // setMonth and compare both treat combo index i as month i + 1, so monthItems must list the
    // months in order, January first.
    m_month->addItems(source::ListingFilter::monthItems());
    QPushButton* compareButton = widgets::commandButton(u"BtnKarsilastir"_s, u"&Karşılaştır"_s);
    compareButton->setDefault(true);
    m_flag = widgets::commandButton(u"BtnIsaretle"_s, u"VEGA'da &İşaretle..."_s);
    m_flag->setToolTip(u"ETA'da kayıtlı faturayı VEGA'da aktarıldı olarak işaretler"_s);
    QPushButton* csv = widgets::commandButton(u"BtnCsv"_s, u"&CSV'ye Aktar..."_s);
    widgets::onCommand(compareButton, &QPushButton::clicked, this, &ReconciliationWindow::compare);
    widgets::onCommand(m_flag, &QPushButton::clicked, this, &ReconciliationWindow::setFlag);
    widgets::onCommand(csv, &QPushButton::clicked, this, &ReconciliationWindow::exportRows);
    return widgets::commandRow({widgets::buddyLabel(u"&Ay:"_s, m_month), m_month, compareButton, nullptr, m_flag, csv,
                                widgets::closeButton(this)});
}

void ReconciliationWindow::setMonth(int month)
{
    // For example setMonth(3) selects index 2; 0 or 13 changes nothing.
    if (month >= 1 && month <= 12)
        m_month->setCurrentIndex(month - 1);
}

void ReconciliationWindow::compare()
{
    {
        // The busy cursor is scoped to this block, so it is restored before the summary and button
        // updates; the old rows are cleared before the comparison runs.
        widgets::BusyCursor busy;
        m_differences->clear();
        const int month = m_month->currentIndex() + 1;
        // Without a recorded-booking source an empty list is passed, so only the two databases are
        // compared.
        m_result =
            m_reconciliation->compare(month, m_recorded ? m_recorded(month) : QList<reconcile::RecordedBooking>());
        m_differences->setRowSet(m_result.table());
    }
    // From the first comparison on, an empty grid means no differences rather than nothing
    // compared yet.
    m_grid->setEmptyText(u"Fark yok: kayıtlar tutuyor"_s);
    if (m_differences->rowCount() > 0)
        m_grid->setCurrentSourceRow(0);
    m_summary->setText(m_result.summaryLine());
    focusedChanged();
}

const reconcile::Difference* ReconciliationWindow::focusedDifference() const
{
    // Checking against the model's row count makes a -1 or stale current row give null instead of
    // reading past the table.
    const int row = m_grid->currentSourceRow();
    if (row < 0 || row >= m_differences->rowCount())
        return nullptr;
    // m_result and the model are replaced together in compare, so a row's SIRA value is an index
    // into this same result's differences.
    return &m_result.differences.at(m_differences->rowSet().row(row).integer(u"SIRA"_s));
}

void ReconciliationWindow::focusedChanged()
{
    const reconcile::Difference* difference = focusedDifference();
    m_flag->setEnabled(difference && difference->kind == Kind::BookedNotFlagged);
}

void ReconciliationWindow::setFlag()
{
    const reconcile::Difference* difference = focusedDifference();
    // The kind is checked again here rather than relying only on the button's enabled state.
    if (!difference || difference->kind != Kind::BookedNotFlagged)
        return;
    if (!widgets::MessageBox::confirm(this, u"%1 nolu fatura ETA'da kayıtlı, VEGA'da aktarıldı işareti yok.\n"
                                            u"VEGA'da aktarıldı olarak işaretlensin mi?"_s.arg(difference->document)))
        return;
    bool set = false;
    {
        widgets::BusyCursor busy;
        // A false return means nothing was changed; the message below tells the operator the
        // invoice had already been flagged meanwhile.
        set = m_reconciliation->setFlag(difference->logicalRef);
    }
    if (!set)
        widgets::MessageBox::information(this, u"Fatura bu arada işaretlenmiş; bir şey değiştirilmedi."_s);
    // Compare again in both cases, so the grid and summary show the databases as they are now.
    compare();
}

void ReconciliationWindow::exportRows()
{
    // The month is zero-padded to two digits: March gives "mutabakat-03.csv".
    widgets::exportCsv(this, *m_differences,
                       u"mutabakat-%1.csv"_s.arg(m_month->currentIndex() + 1, 2, 10, QLatin1Char('0')));
}

} // namespace reconcile::gui
