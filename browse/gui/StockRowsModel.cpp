/*
 * A paged model of six stock columns in which only STKACIK5 can be edited. A committed edit is
 * passed to the note writer together with the row's STKKOD. Only after the writer succeeds is the
 * new text copied into every row that has that code.
 */
#include "browse/gui/StockRowsModel.h"

namespace browse::gui {

const QString StockRowsModel::kNoteField = QStringLiteral("STKACIK5");

namespace {

QList<widgets::GridColumn> stockColumns()
{
    return {{QStringLiteral("STKKOD"), {}, 100},   {QStringLiteral("STKCINSI"), {}, 260},
            {QStringLiteral("STKBIRIM"), {}, 80},  {QStringLiteral("STKKARTTIP1"), {}, 105},
            {QStringLiteral("STKBAKIYE"), {}, 80}, {QStringLiteral("STKACIK5"), {}, 180}};
}

} // namespace

StockRowsModel::StockRowsModel(QObject* parent) : widgets::PagedRowSetModel(stockColumns(), parent) {}

// The column is looked up by field name through columnOf, not by a fixed position.
bool StockRowsModel::isNote(const QModelIndex& index) const
{
    return index.isValid() && index.column() == columnOf(kNoteField);
}

Qt::ItemFlags StockRowsModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = widgets::PagedRowSetModel::flags(index);
    // Adds ItemIsEditable to the base flags only for the note column.
    return isNote(index) ? flags | Qt::ItemIsEditable : flags;
}

QVariant StockRowsModel::data(const QModelIndex& index, int role) const
{
    // The editor opens with the stored note text of that row.
    if (role == Qt::EditRole && isNote(index))
        return rowSet().row(index.row()).text(kNoteField);
    return widgets::PagedRowSetModel::data(index, role);
}

bool StockRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Refuses other roles, other columns, and edits made when no writer is set.
    if (role != Qt::EditRole || !isNote(index) || !m_writer)
        return false;
    const QString note = value.toString();
    const QString code = rowSet().row(index.row()).text(QStringLiteral("STKKOD"));
    // An unchanged note returns false without calling the writer. A failed write also returns
    // false and leaves the old text.
    if (note == rowSet().row(index.row()).text(kNoteField) || !m_writer(code, note))
        return false;
    // A card found through several barcode rows is listed once per row: all of them show the new note.
    for (int row = 0; row < rowCount(); ++row) {
        if (rowSet().row(row).text(QStringLiteral("STKKOD")) == code)
            setValue(row, kNoteField, note);
    }
    return true;
}

} // namespace browse::gui
