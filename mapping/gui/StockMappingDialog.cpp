/*
 * Edits the stock code mapping in a modal dialog built on two connections: m_lists holds the card
 * lists and the mapping rows, and m_table writes to the mapping table. Loading goes through
 * loadLists and showLists, which rebuild the two lookup lists the code columns pick from and
 * refill the model. Posted rows come back through rowOf, which takes the description from the vega
 * lookup, and each insert or update is followed by a card check. Create, refresh, drop and restore
 * change the table or lists and then bring the grid in line.
 */
#include "mapping/gui/StockMappingDialog.h"

#include "mapping/gui/MappingCommands.h"
#include "mapping/gui/MappingFrame.h"
#include "widgets/BusyCursor.h"
#include "widgets/CalcEdit.h"
#include "widgets/CommandRow.h"
#include "widgets/EditGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/LookupDelegate.h"
#include "widgets/MessageBox.h"

#include <QPushButton>

namespace mapping::gui {

namespace {

// Heights passed to the two LookupDelegates; the vega drop-down is the shorter one.
constexpr int kVegaDropDownHeight = 100;
constexpr int kEtaDropDownHeight = 260;

QList<widgets::GridColumn> mappingColumns()
{
    // This order fixes the indices the delegates below use, B_KOD 1, E_KOD 2, CARP 4 and TIP 5, so
    // inserting a column here shifts them all.
    return {{QStringLiteral("Id"), {}, -1, false},
            {QStringLiteral("B_KOD"), QStringLiteral("VEGA STOK"), 260},
            {QStringLiteral("E_KOD"), QStringLiteral("ETA STOK"), 260},
            {QStringLiteral("ACIKLAMA"), {}, -1, false},
            {QStringLiteral("CARP"), QStringLiteral("Çarpan"), 80},
            {QStringLiteral("TIP"), QStringLiteral("Stok/Hizmet"), 90}};
}

} // namespace

// The firm prefix and the log start as defaults, a constant prefix and a log that ignores its
// text, until setVegaFirmPrefix and setLog replace them.
StockMappingDialog::StockMappingDialog(db::Connection& eta, db::Connection& vega, QWidget* parent)
    : QDialog(parent), m_lists(eta, vega), m_table(eta), m_firmPrefix([] { return QStringLiteral("F0101"); }),
      m_log([](const QString&) {})
{
    setObjectName(QStringLiteral("StokSET1"));
    setWindowTitle(QStringLiteral("Bağlantılar"));
    resize(800, 540);

    m_mappingModel = new widgets::EditableRowsModel(mappingColumns(), QStringLiteral("Id"), this);
    m_mappingModel->setObjectName(QStringLiteral("qStokSet1"));
    m_mappingModel->setReadOnlyField(QStringLiteral("Id"));
    // The card check comes after insert, so the new id reaches the model even when a warning is
    // shown.
    m_mappingModel->setWriter({[this](const QVariantMap& values) {
                                   const mapping::StockMappingRow row = rowOf(values);
                                   const qint32 id = m_table.insert(row);
                                   warnOfMissingCard(row);
                                   return id;
                               },
                               [this](qint32 id, const QVariantMap& values) {
                                   const mapping::StockMappingRow row = rowOf(values);
                                   m_table.update(id, row);
                                   warnOfMissingCard(row);
                               },
                               [this](qint32 id) { m_table.remove(id); }});

    QPushButton* createButton = widgets::commandButton(QStringLiteral("BtnAktar"), QStringLiteral("Aktar"));
    QPushButton* refreshButton = widgets::commandButton(QStringLiteral("BtnYenile"), QStringLiteral("Yenile"));
    QPushButton* dropButton = widgets::commandButton(QStringLiteral("BtnDrop"), QStringLiteral("Drop"));
    QPushButton* restoreButton =
        widgets::commandButton(QStringLiteral("BtnGeriYukle"), QStringLiteral("Yedekten Geri Yükle"));
    const mapping::gui::MappingFrame frame =
        mapping::gui::MappingFrame::build(this, QStringLiteral("Stok Kart Bağlantısı"), m_mappingModel,
                                          {createButton, refreshButton, nullptr, restoreButton, dropButton});
    m_grid = frame.grid;
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setDeleteQuestion([this](int row) {
        return QStringLiteral("VEGA STOK '%1' eşlemesi tablodan silinecek. Emin misiniz?")
            .arg(m_mappingModel->value(row, QStringLiteral("B_KOD")).toString());
    });
    // The delegates get the addresses of m_vegaList and m_etaList, which stay the same when
    // showLists assigns new lists to them.
    m_grid->setItemDelegateForColumn(1, new widgets::LookupDelegate(&m_vegaList, kVegaDropDownHeight, this));
    m_grid->setItemDelegateForColumn(2, new widgets::LookupDelegate(&m_etaList, kEtaDropDownHeight, this));
    m_grid->setItemDelegateForColumn(4, new widgets::CalcDelegate(this));
    // TIP offers S, H or an empty value.
    m_grid->setItemDelegateForColumn(
        5, new widgets::PickListDelegate({QStringLiteral("S"), QStringLiteral("H"), QString()}, this));

    widgets::onCommand(createButton, &QPushButton::clicked, this, &StockMappingDialog::createTable);
    widgets::onCommand(refreshButton, &QPushButton::clicked, this, &StockMappingDialog::refreshLists);
    widgets::onCommand(dropButton, &QPushButton::clicked, this, &StockMappingDialog::dropTable);
    widgets::onCommand(restoreButton, &QPushButton::clicked, this, &StockMappingDialog::restoreTable);
    widgets::onCommand(frame.saveButton, &QPushButton::clicked, this, &StockMappingDialog::save);
    connect(frame.cancelButton, &QPushButton::clicked, this, &StockMappingDialog::reject);
}

int StockMappingDialog::exec()
{
    // loadLists has ended its busy cursor by the time the message box shows.
    if (!loadLists())
        widgets::MessageBox::information(this, missingTable());
    return QDialog::exec();
}

bool StockMappingDialog::loadLists()
{
    widgets::BusyCursor busy;
    // found only tells whether the mapping table exists; showLists rebuilds the lookup lists
    // either way.
    const bool found = m_lists.openForWindow(m_firmPrefix(), m_log);
    showLists(found);
    return found;
}

QString StockMappingDialog::missingTable()
{
    return mapping::missingTableMessage(mapping::sql::MasterTable::StockMapping);
}

void StockMappingDialog::showLists(bool tableFound)
{
    // The lookup lists are rebuilt even when the table is missing, and the model takes whatever
    // mappingRows holds.
    m_grid->setEmptyText(tableFound ? QStringLiteral("Kayıt yok") : missingTable());
    m_vegaList = widgets::LookupList(m_lists.vegaCards(), QStringLiteral("CODE"),
                                     {QStringLiteral("NAME"), QStringLiteral("CODE")});
    m_etaList = widgets::LookupList(m_lists.etaCards(), QStringLiteral("STKKOD"),
                                    {QStringLiteral("STKCINSI"), QStringLiteral("STKKOD")});
    m_mappingModel->setRows(m_lists.mappingRows());
}

// The description follows the chosen VEGA card; a code VEGA no longer lists keeps the old one.
mapping::StockMappingRow StockMappingDialog::rowOf(const QVariantMap& values) const
{
    mapping::StockMappingRow row;
    row.vegaCode = values.value(QStringLiteral("B_KOD")).toString();
    row.etaCode = values.value(QStringLiteral("E_KOD")).toString();
    // find gives -1 for a code not in the list. A code found at row 3 takes that row's column-0
    // text as description, while -1 keeps ACIKLAMA from the edited values.
    const int vegaRow = m_vegaList.find(row.vegaCode);
    row.description = vegaRow >= 0 ? m_vegaList.text(vegaRow, 0) : values.value(QStringLiteral("ACIKLAMA")).toString();
    row.type = values.value(QStringLiteral("TIP")).toString();
    row.multiplier = values.value(QStringLiteral("CARP")).toDouble();
    return row;
}

void StockMappingDialog::warnOfMissingCard(const mapping::StockMappingRow& row)
{
    const QString warning = m_table.cardWarning(row);
    if (!warning.isEmpty())
        widgets::MessageBox::warning(this, warning);
}

void StockMappingDialog::showMappingRows()
{
    // The rows are read again before the model is refilled. The empty text is reset because both
    // callers run this once the table exists again.
    m_lists.reloadMappingRows();
    m_grid->setEmptyText(QStringLiteral("Kayıt yok"));
    m_mappingModel->setRows(m_lists.mappingRows());
}

void StockMappingDialog::createTable()
{
    widgets::BusyCursor busy;
    // The new table is filled from the vega cards loaded with the lists.
    m_table.createAndFill(m_lists.vegaCards());
    showMappingRows();
}

void StockMappingDialog::refreshLists()
{
    // A pending row is posted first; if that fails, nothing is refreshed.
    if (!m_grid->postRow())
        return;
    bool found = false;
    {
        widgets::BusyCursor busy;
        found = m_lists.refresh(m_firmPrefix());
        // showLists runs under the busy cursor, but the message boxes after the block show without
        // it.
        showLists(found);
    }
    if (found)
        widgets::MessageBox::information(this, QStringLiteral("Hizmet Kartları ekleme işlemi tamamlandı."));
    else
        widgets::MessageBox::warning(this, missingTable());
}

void StockMappingDialog::dropTable()
{
    if (!m_grid->postRow())
        return;
    if (!mapping::gui::askAndDrop(this, mapping::sql::MasterTable::StockMapping,
                                  [this] { return m_table.backupAndDrop(); }))
        return;
    // The drop is reflected without rereading: the model is emptied and the grid names the missing
    // table.
    m_mappingModel->setRows({});
    m_grid->setEmptyText(missingTable());
}

void StockMappingDialog::restoreTable()
{
    if (!mapping::gui::restore(this, mapping::sql::MasterTable::StockMapping,
                               [this] { return m_table.restoreFromBackup(); }))
        return;
    widgets::BusyCursor busy;
    // Only the mapping rows are reread; the lookup lists from the last load stay.
    showMappingRows();
}

void StockMappingDialog::save()
{
    if (m_grid->postRow())
        accept();
}

void StockMappingDialog::reject()
{
    // Discards the pending edit before closing, so Escape and Vazgeç both leave the unposted row
    // out of the table.
    m_grid->cancelRow();
    QDialog::reject();
}

} // namespace mapping::gui
