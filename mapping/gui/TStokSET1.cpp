/*
 * Edits the stock code mapping in a modal dialog: m_lists reads the card lists and mapping rows
 * from the eta and vega connections, and m_table writes the mapping table. loadLists and showLists
 * rebuild the two lookup lists behind the code columns and refill the model, and posted rows
 * return through rowOf and a card check. The command buttons are added to frame.commands after
 * MappingFrame::build. Each command posts or changes data first, then brings the grid in line.
 */
#include "mapping/gui/TStokSET1.h"

#include "mapping/gui/MappingCommands.h"
#include "mapping/gui/MappingFrame.h"
#include "widgets/BusyCursor.h"
#include "widgets/CalcEdit.h"
#include "widgets/EditGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/LookupDelegate.h"
#include "widgets/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace mapping::gui {

namespace {

// Heights passed to the two LookupDelegates; the vega drop-down is the shorter.
constexpr int kVegaDropDownHeight = 100;
constexpr int kEtaDropDownHeight = 260;

QList<widgets::ColumnSpec> mappingColumns()
{
    // Delegates below are set by index, so this order must keep B_KOD at 1, E_KOD at 2, CARP at 4
    // and TIP at 5.
    return {{QStringLiteral("Id"), {}, -1, false},
            {QStringLiteral("B_KOD"), QStringLiteral("VEGA STOK"), 260},
            {QStringLiteral("E_KOD"), QStringLiteral("ETA STOK"), 260},
            {QStringLiteral("ACIKLAMA"), {}, -1, false},
            {QStringLiteral("CARP"), QStringLiteral("Çarpan"), 80},
            {QStringLiteral("TIP"), QStringLiteral("Stok/Hizmet"), 90}};
}

} // namespace

// Until setVegaFirmPrefix and setLog replace them, the prefix is a constant and the log drops its
// text.
TStokSET1::TStokSET1(db::Connection& eta, db::Connection& vega, QWidget* parent)
    : QDialog(parent), m_lists(eta, vega), m_table(eta), m_firmPrefix([] { return QStringLiteral("F0101"); }),
      m_log([](const QString&) {})
{
    setObjectName(QStringLiteral("StokSET1"));
    setWindowTitle(QStringLiteral("Bağlantılar"));
    resize(800, 540);

    m_qStokSet1 = new widgets::EditableRowsModel(mappingColumns(), QStringLiteral("Id"), this);
    m_qStokSet1->setObjectName(QStringLiteral("qStokSet1"));
    m_qStokSet1->setReadOnlyField(QStringLiteral("Id"));
    // The card check runs after insert, so the new id still returns to the model when a warning
    // appears.
    m_qStokSet1->setWriter({[this](const QVariantMap& values) {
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

    const mapping::gui::MappingFrame frame =
        mapping::gui::MappingFrame::build(this, QStringLiteral("Stok Kart Bağlantısı"), m_qStokSet1);
    m_grid = frame.grid;
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setDeleteQuestion([this](int row) {
        return QStringLiteral("VEGA STOK '%1' eşlemesi tablodan silinecek. Emin misiniz?")
            .arg(m_qStokSet1->value(row, QStringLiteral("B_KOD")).toString());
    });
    // The delegates keep the addresses of m_vegaList and m_etaList, which do not change when
    // showLists reassigns the lists.
    m_grid->setItemDelegateForColumn(1, new widgets::LookupDelegate(&m_vegaList, kVegaDropDownHeight, this));
    m_grid->setItemDelegateForColumn(2, new widgets::LookupDelegate(&m_etaList, kEtaDropDownHeight, this));
    m_grid->setItemDelegateForColumn(4, new widgets::CalcDelegate(this));
    m_grid->setItemDelegateForColumn(
        5, new widgets::PickListDelegate({QStringLiteral("S"), QStringLiteral("H"), QString()}, this));

    QPushButton* aktar = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnAktar"), QStringLiteral("Aktar"));
    QPushButton* yenile =
        mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnYenile"), QStringLiteral("Yenile"));
    QPushButton* drop = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnDrop"), QStringLiteral("Drop"));
    QPushButton* restore = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnGeriYukle"),
                                                                     QStringLiteral("Yedekten Geri Yükle"));
    // The stretch splits Aktar and Yenile on one side from the restore and drop buttons on the
    // other.
    frame.commands->addWidget(aktar);
    frame.commands->addWidget(yenile);
    frame.commands->addStretch();
    frame.commands->addWidget(restore);
    frame.commands->addWidget(drop);

    widgets::onCommand(aktar, &QPushButton::clicked, this, &TStokSET1::AktarClick);
    widgets::onCommand(yenile, &QPushButton::clicked, this, &TStokSET1::YenileClick);
    widgets::onCommand(drop, &QPushButton::clicked, this, &TStokSET1::DropClick);
    widgets::onCommand(restore, &QPushButton::clicked, this, &TStokSET1::GeriYukleClick);
    widgets::onCommand(frame.kaydet, &QPushButton::clicked, this, &TStokSET1::KaydetClick);
    connect(frame.vazgec, &QPushButton::clicked, this, &TStokSET1::reject);
}

int TStokSET1::exec()
{
    // The busy cursor inside loadLists is gone by the time the message box shows.
    if (!loadLists())
        widgets::MessageBox::information(this, missingTable());
    return QDialog::exec();
}

bool TStokSET1::loadLists()
{
    widgets::BusyCursor busy;
    // found covers only the mapping table; the lookup lists are rebuilt whatever it says.
    const bool found = m_lists.openForWindow(m_firmPrefix(), m_log);
    showLists(found);
    return found;
}

QString TStokSET1::missingTable()
{
    return mapping::missingTableMessage(mapping::sql::MasterTable::StockMapping);
}

void TStokSET1::showLists(bool tableFound)
{
    m_grid->setEmptyText(tableFound ? QStringLiteral("Kayıt yok") : missingTable());
    m_vegaList = widgets::LookupList(m_lists.qBXSTOK(), QStringLiteral("CODE"),
                                     {QStringLiteral("NAME"), QStringLiteral("CODE")});
    m_etaList = widgets::LookupList(m_lists.qETASTK(), QStringLiteral("STKKOD"),
                                    {QStringLiteral("STKCINSI"), QStringLiteral("STKKOD")});
    m_qStokSet1->setRows(m_lists.qStokSet1());
}

// The description follows the chosen VEGA card; a code VEGA no longer lists keeps the old one.
mapping::StockMappingRow TStokSET1::rowOf(const QVariantMap& values) const
{
    mapping::StockMappingRow row;
    row.vegaCode = values.value(QStringLiteral("B_KOD")).toString();
    row.etaCode = values.value(QStringLiteral("E_KOD")).toString();
    // -1 means the code is not listed and ACIKLAMA from the values is kept. A code at row 3 takes
    // that row's column-0 text instead.
    const int vegaRow = m_vegaList.find(row.vegaCode);
    row.description = vegaRow >= 0 ? m_vegaList.text(vegaRow, 0) : values.value(QStringLiteral("ACIKLAMA")).toString();
    row.type = values.value(QStringLiteral("TIP")).toString();
    row.multiplier = values.value(QStringLiteral("CARP")).toDouble();
    return row;
}

void TStokSET1::warnOfMissingCard(const mapping::StockMappingRow& row)
{
    // No box appears when cardWarning returns an empty string.
    const QString warning = m_table.cardWarning(row);
    if (!warning.isEmpty())
        widgets::MessageBox::warning(this, warning);
}

void TStokSET1::showMappingRows()
{
    // Rereads the rows before refilling the model; the empty text is reset since both callers run
    // this once the table exists again.
    m_lists.reloadMappingRows();
    m_grid->setEmptyText(QStringLiteral("Kayıt yok"));
    m_qStokSet1->setRows(m_lists.qStokSet1());
}

void TStokSET1::AktarClick()
{
    widgets::BusyCursor busy;
    // The new table is filled from the vega cards loaded with the lists.
    m_table.createAndFill(m_lists.qBXSTOK());
    showMappingRows();
}

void TStokSET1::YenileClick()
{
    // Nothing is refreshed if the pending row fails to post.
    if (!m_grid->postRow())
        return;
    bool found = false;
    {
        widgets::BusyCursor busy;
        found = m_lists.refresh(m_firmPrefix());
        // The lists are shown under the busy cursor, and the outcome message after the block is
        // shown without it.
        showLists(found);
    }
    if (found)
        widgets::MessageBox::information(this, QStringLiteral("Hizmet Kartları ekleme işlemi tamamlandı."));
    else
        widgets::MessageBox::warning(this, missingTable());
}

void TStokSET1::DropClick()
{
    if (!m_grid->postRow())
        return;
    if (!mapping::gui::askAndDrop(this, mapping::sql::MasterTable::StockMapping,
                                  [this] { return m_table.backupAndDrop(); }))
        return;
    // The grid is emptied without rereading and names the missing table.
    m_qStokSet1->setRows({});
    m_grid->setEmptyText(missingTable());
}

void TStokSET1::GeriYukleClick()
{
    if (!mapping::gui::restore(this, mapping::sql::MasterTable::StockMapping,
                               [this] { return m_table.restoreFromBackup(); }))
        return;
    widgets::BusyCursor busy;
    // Only the mapping rows are reread; the lookup lists stay as last loaded.
    showMappingRows();
}

void TStokSET1::KaydetClick()
{
    if (m_grid->postRow())
        accept();
}

void TStokSET1::reject()
{
    // The unposted edit is discarded before closing, whether the window is left by Vazgeç or by
    // Escape.
    m_grid->cancelRow();
    QDialog::reject();
}

} // namespace mapping::gui
