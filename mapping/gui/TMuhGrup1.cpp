/*
 * Edits the rows of an AccountingGroupTable in a modal dialog: MappingFrame::build lays it out,
 * then the Aktar, Geri Yükle and Drop buttons are added to frame.commands. Each posted insert,
 * update or delete goes straight to m_table through the model's writer, with rowOf turning the
 * VEGA_KOD and MUH_KOD cells into a row. exec and AktarClick refill the grid through showRows.
 * DropClick and GeriYukleClick reload it only when askAndDrop or restore reports that the table
 * changed.
 */
#include "mapping/gui/TMuhGrup1.h"

#include "mapping/gui/MappingCommands.h"
#include "mapping/gui/MappingFrame.h"
#include "widgets/BusyCursor.h"
#include "widgets/EditGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace mapping::gui {

namespace {

// Reads the two cells by field name; a missing key gives an empty string through QVariant's
// toString.
mapping::AccountingGroupRow rowOf(const QVariantMap& values)
{
    return {values.value(QStringLiteral("VEGA_KOD")).toString(), values.value(QStringLiteral("MUH_KOD")).toString()};
}

} // namespace

TMuhGrup1::TMuhGrup1(db::Connection& eta, QWidget* parent) : QDialog(parent), m_table(eta)
{
    setObjectName(QStringLiteral("MuhGrup1"));
    setWindowTitle(QStringLiteral("Muhasebe Grup Tanımları"));
    resize(560, 420);

    // Id is named as the key column and made read-only next; new rows take their id from the value
    // insert returns.
    m_qMuhGrup = new widgets::EditableRowsModel({{QStringLiteral("Id"), {}, -1, false},
                                                 {QStringLiteral("VEGA_KOD"), {}, 200},
                                                 {QStringLiteral("MUH_KOD"), {}, 200}},
                                                QStringLiteral("Id"), this);
    m_qMuhGrup->setObjectName(QStringLiteral("qMuhGrup"));
    m_qMuhGrup->setReadOnlyField(QStringLiteral("Id"));
    m_qMuhGrup->setEditOnType(false);
    // Insert hands the new id back to the model; update and remove receive the id of the row being
    // written.
    m_qMuhGrup->setWriter({[this](const QVariantMap& values) { return m_table.insert(rowOf(values)); },
                           [this](qint32 id, const QVariantMap& values) { m_table.update(id, rowOf(values)); },
                           [this](qint32 id) { m_table.remove(id); }});

    const mapping::gui::MappingFrame frame =
        mapping::gui::MappingFrame::build(this, QStringLiteral("Muhasebe Grupları"), m_qMuhGrup);
    m_grid = frame.grid;
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The question quotes both codes: VEGA_KOD X with MUH_KOD 600 gives a sentence naming X and
    // 600.
    m_grid->setDeleteQuestion([this](int row) {
        return QStringLiteral("'%1' için %2 muhasebe grubu tablodan silinecek. Emin misiniz?")
            .arg(m_qMuhGrup->value(row, QStringLiteral("VEGA_KOD")).toString(),
                 m_qMuhGrup->value(row, QStringLiteral("MUH_KOD")).toString());
    });

    QPushButton* aktar = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnAktar"), QStringLiteral("Aktar"));
    QPushButton* drop = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnDrop"), QStringLiteral("Drop"));
    QPushButton* restore = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnGeriYukle"),
                                                                     QStringLiteral("Yedekten Geri Yükle"));
    // The stretch comes right after Aktar, so Aktar stands apart from the restore and drop buttons
    // that follow it.
    frame.commands->addWidget(aktar);
    frame.commands->addStretch();
    frame.commands->addWidget(restore);
    frame.commands->addWidget(drop);

    widgets::onCommand(aktar, &QPushButton::clicked, this, &TMuhGrup1::AktarClick);
    widgets::onCommand(drop, &QPushButton::clicked, this, &TMuhGrup1::DropClick);
    widgets::onCommand(restore, &QPushButton::clicked, this, &TMuhGrup1::GeriYukleClick);
    widgets::onCommand(frame.kaydet, &QPushButton::clicked, this, &TMuhGrup1::KaydetClick);
    connect(frame.vazgec, &QPushButton::clicked, this, &TMuhGrup1::reject);
}

int TMuhGrup1::exec()
{
    bool found = false;
    {
        // The busy cursor's scope closes before the message box, so the box is answered with the
        // normal cursor.
        widgets::BusyCursor busy;
        found = showRows();
    }
    if (!found)
        widgets::MessageBox::information(this, missingTable());
    return QDialog::exec();
}

QString TMuhGrup1::missingTable()
{
    return mapping::missingTableMessage(mapping::sql::MasterTable::AccountingGroups);
}

bool TMuhGrup1::showRows()
{
    // A missing table skips rows() and gives the model an empty RowSet, so the grid shows the
    // missing-table text.
    const bool found = m_table.exists();
    m_grid->setEmptyText(found ? QStringLiteral("Kayıt yok") : missingTable());
    m_qMuhGrup->setRows(found ? m_table.rows() : db::RowSet());
    return found;
}

void TMuhGrup1::AktarClick()
{
    widgets::BusyCursor busy;
    m_table.create();
    showRows();
}

void TMuhGrup1::DropClick()
{
    // A pending edit is posted before the drop is offered; a failed post stops here, so no
    // unposted row goes down with the table.
    if (!m_grid->postRow())
        return;
    if (mapping::gui::askAndDrop(this, mapping::sql::MasterTable::AccountingGroups,
                                 [this] { return m_table.backupAndDrop(); }))
        showRows();
}

void TMuhGrup1::GeriYukleClick()
{
    if (!mapping::gui::restore(this, mapping::sql::MasterTable::AccountingGroups,
                               [this] { return m_table.restoreFromBackup(); }))
        return;
    widgets::BusyCursor busy;
    showRows();
}

void TMuhGrup1::KaydetClick()
{
    // A failed post keeps the window open with the row still in edit.
    if (m_grid->postRow())
        accept();
}

void TMuhGrup1::reject()
{
    // The unposted edit is dropped before closing; because reject is virtual, Escape also passes
    // through here.
    m_grid->cancelRow();
    QDialog::reject();
}

} // namespace mapping::gui
