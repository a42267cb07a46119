/*
 * Edits the rows of an AccountingGroupTable in a modal dialog whose layout comes from
 * MappingFrame::build. The model's writer sends each posted insert, update or delete straight to
 * m_table, turning the VEGA_KOD and MUH_KOD cells into a row through rowOf. exec and the create
 * command refill the grid through showRows, which checks whether the table exists and sets the
 * model and the grid's empty text to match. Drop and restore go through askAndDrop and restore,
 * which ask and report, and the grid is reloaded only when they return true.
 */
#include "mapping/gui/AccountingGroupDialog.h"

#include "mapping/gui/MappingCommands.h"
#include "mapping/gui/MappingFrame.h"
#include "widgets/BusyCursor.h"
#include "widgets/CommandRow.h"
#include "widgets/EditGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"

#include <QPushButton>

namespace mapping::gui {

namespace {

// Picks the two cells by field name, VEGA_KOD first and MUH_KOD second; a missing key gives an
// empty string through QVariant's toString.
mapping::AccountingGroupRow rowOf(const QVariantMap& values)
{
    return {values.value(QStringLiteral("VEGA_KOD")).toString(), values.value(QStringLiteral("MUH_KOD")).toString()};
}

} // namespace

AccountingGroupDialog::AccountingGroupDialog(db::Connection& eta, QWidget* parent) : QDialog(parent), m_table(eta)
{
    setObjectName(QStringLiteral("MuhGrup1"));
    setWindowTitle(QStringLiteral("Muhasebe Grup Tanımları"));
    resize(560, 420);

    // The second argument names Id as the key column; it is made read-only below, and a new row
    // gets its id from the value insert returns.
    m_groupModel = new widgets::EditableRowsModel({{QStringLiteral("Id"), {}, -1, false},
                                                   {QStringLiteral("VEGA_KOD"), {}, 200},
                                                   {QStringLiteral("MUH_KOD"), {}, 200}},
                                                  QStringLiteral("Id"), this);
    m_groupModel->setObjectName(QStringLiteral("qMuhGrup"));
    m_groupModel->setReadOnlyField(QStringLiteral("Id"));
    m_groupModel->setEditOnType(false);
    // Insert returns the new id for the model to keep; update and remove get the id of the row
    // being written.
    m_groupModel->setWriter({[this](const QVariantMap& values) { return m_table.insert(rowOf(values)); },
                             [this](qint32 id, const QVariantMap& values) { m_table.update(id, rowOf(values)); },
                             [this](qint32 id) { m_table.remove(id); }});

    QPushButton* createButton = widgets::commandButton(QStringLiteral("BtnAktar"), QStringLiteral("Aktar"));
    QPushButton* dropButton = widgets::commandButton(QStringLiteral("BtnDrop"), QStringLiteral("Drop"));
    QPushButton* restoreButton =
        widgets::commandButton(QStringLiteral("BtnGeriYukle"), QStringLiteral("Yedekten Geri Yükle"));
    // The null entry is where the stretch goes, between Aktar and the two backup commands.
    const mapping::gui::MappingFrame frame = mapping::gui::MappingFrame::build(
        this, QStringLiteral("Muhasebe Grupları"), m_groupModel, {createButton, nullptr, restoreButton, dropButton});
    m_grid = frame.grid;
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The question quotes both codes of the row: a row with VEGA_KOD X and MUH_KOD 600 gives a
    // sentence naming X and 600.
    m_grid->setDeleteQuestion([this](int row) {
        return QStringLiteral("'%1' için %2 muhasebe grubu tablodan silinecek. Emin misiniz?")
            .arg(m_groupModel->value(row, QStringLiteral("VEGA_KOD")).toString(),
                 m_groupModel->value(row, QStringLiteral("MUH_KOD")).toString());
    });

    widgets::onCommand(createButton, &QPushButton::clicked, this, &AccountingGroupDialog::createTable);
    widgets::onCommand(dropButton, &QPushButton::clicked, this, &AccountingGroupDialog::dropTable);
    widgets::onCommand(restoreButton, &QPushButton::clicked, this, &AccountingGroupDialog::restoreTable);
    widgets::onCommand(frame.saveButton, &QPushButton::clicked, this, &AccountingGroupDialog::save);
    connect(frame.cancelButton, &QPushButton::clicked, this, &AccountingGroupDialog::reject);
}

int AccountingGroupDialog::exec()
{
    bool found = false;
    {
        // The busy cursor's scope ends before the message box, so the user answers it with the
        // normal cursor.
        widgets::BusyCursor busy;
        found = showRows();
    }
    if (!found)
        widgets::MessageBox::information(this, missingTable());
    return QDialog::exec();
}

QString AccountingGroupDialog::missingTable()
{
    return mapping::missingTableMessage(mapping::sql::MasterTable::AccountingGroups);
}

bool AccountingGroupDialog::showRows()
{
    // When the table is missing, rows() is never called and the model gets an empty RowSet, so the
    // grid shows the missing-table text instead of Kayıt yok.
    const bool found = m_table.exists();
    m_grid->setEmptyText(found ? QStringLiteral("Kayıt yok") : missingTable());
    m_groupModel->setRows(found ? m_table.rows() : db::RowSet());
    return found;
}

void AccountingGroupDialog::createTable()
{
    widgets::BusyCursor busy;
    // The grid is reread right after create, so a new table shows as an empty grid with Kayıt yok.
    m_table.create();
    showRows();
}

void AccountingGroupDialog::dropTable()
{
    // A pending edit is posted first; if posting fails the drop is not offered, so no unposted row
    // is lost with the table.
    if (!m_grid->postRow())
        return;
    if (mapping::gui::askAndDrop(this, mapping::sql::MasterTable::AccountingGroups,
                                 [this] { return m_table.backupAndDrop(); }))
        showRows();
}

void AccountingGroupDialog::restoreTable()
{
    if (!mapping::gui::restore(this, mapping::sql::MasterTable::AccountingGroups,
                               [this] { return m_table.restoreFromBackup(); }))
        return;
    widgets::BusyCursor busy;
    showRows();
}

void AccountingGroupDialog::save()
{
    // A failed post keeps the window open with the row still in edit.
    if (m_grid->postRow())
        accept();
}

void AccountingGroupDialog::reject()
{
    // The pending edit is discarded before the window closes; since reject is virtual, Escape also
    // comes through here.
    m_grid->cancelRow();
    QDialog::reject();
}

} // namespace mapping::gui
