/*
 * Keeps the rows of a db::RowSet as value lists and gives each declared column, and the key field,
 * a place in them. A three-state machine of Browse, Edit and Insert, with one m_editRow, decides
 * which row may change. beginEdit or insertNew leave Browse, setData writes only into the row in
 * edit, and post or cancel return to Browse. Writes go through the RowWriter callbacks; setState
 * runs only after a write returns, so a throw leaves the row in edit. Every change of the current
 * row or the edit row repaints the indicators.
 */
#include "widgets/EditableRowsModel.h"

#include "widgets/GridColumns.h"

namespace widgets {

EditableRowsModel::EditableRowsModel(QList<GridColumn> columns, QString keyField, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_keyField(std::move(keyField))
{
}

void EditableRowsModel::setReadOnlyField(const QString& field)
{
    m_readOnlyFields.append(field);
}

void EditableRowsModel::setRows(const db::RowSet& rows)
{
    beginResetModel();
    m_rows = rows.values();
    m_width = rows.columnCount();
    // A field the row set lacks gets a new place after the read columns. For example, with 5 read
    // columns and two missing fields, the places are 5 and 6 and m_width becomes 7.
    const auto placeOf = [&](const QString& field) {
        const int column = rows.columnIndex(field);
        return column >= 0 ? column : m_width++;
    };
    m_place.clear();
    for (const GridColumn& column : std::as_const(m_columns))
        m_place.append(placeOf(column.field));
    m_keyPlace = placeOf(m_keyField);
    m_state = State::Browse;
    m_editRow = -1;
    m_currentRow = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
    emit stateChanged(m_state);
}

QVariant EditableRowsModel::cell(int row, int place) const
{
    const QVariantList& values = m_rows.at(row);
    // Rows read from the set are shorter than m_width, so a place past their length reads as a
    // null QVariant.
    return place < values.size() ? values.at(place) : QVariant();
}

QVariant& EditableRowsModel::cellRef(int row, int place)
{
    QVariantList& values = m_rows[row];
    // The first write to an added place grows the row to m_width.
    if (values.size() <= place)
        values.resize(m_width);
    return values[place];
}

int EditableRowsModel::columnOf(const QString& field) const
{
    return widgets::columnOf(m_columns, field);
}

QVariant EditableRowsModel::value(int row, const QString& field) const
{
    const int column = columnOf(field);
    return column < 0 || row < 0 || row >= m_rows.size() ? QVariant() : cell(row, m_place.at(column));
}

qint32 EditableRowsModel::key(int row) const
{
    return cell(row, m_keyPlace).toInt();
}

void EditableRowsModel::setCurrentRow(int row)
{
    const int previous = m_currentRow;
    m_currentRow = row;
    // Both the old and the new row repaint, so the mark moves.
    refreshIndicator(previous);
    refreshIndicator(row);
}

void EditableRowsModel::refreshIndicator(int row)
{
    if (row >= 0 && row < m_rows.size())
        emit headerDataChanged(Qt::Vertical, row, row);
}

void EditableRowsModel::setState(State state, int row)
{
    const int previous = m_editRow;
    m_state = state;
    m_editRow = row;
    refreshIndicator(previous);
    refreshIndicator(row);
    emit stateChanged(state);
}

void EditableRowsModel::beginEdit(int row)
{
    // An edit begins only from Browse and only on an existing row.
    if (m_state != State::Browse || row < 0 || row >= m_rows.size())
        return;
    // The row is copied here so that cancel can put it back.
    m_original = m_rows.at(row);
    setState(State::Edit, row);
}

int EditableRowsModel::insertNew(int row)
{
    // While a row is pending, no new row is added and the pending row is returned.
    if (m_state != State::Browse)
        return m_editRow;
    // A row of -1 or past the end appends. With 4 rows, insertNew(-1) gives 4, and insertNew(2)
    // puts the new row before the old row 2.
    const int at = row < 0 || row > m_rows.size() ? int(m_rows.size()) : row;
    beginInsertRows({}, at, at);
    m_rows.insert(at, QVariantList(m_width));
    endInsertRows();
    setState(State::Insert, at);
    return at;
}

QVariantMap EditableRowsModel::record(int row) const
{
    QVariantMap values;
    for (int i = 0; i < m_columns.size(); ++i)
        values.insert(m_columns.at(i).field, cell(row, m_place.at(i)));
    return values;
}

void EditableRowsModel::post()
{
    if (m_state == State::Browse)
        return;
    const int row = m_editRow;
    if (m_state == State::Insert)
        cellRef(row, m_keyPlace) = m_writer.insert(record(row));
    else
        m_writer.update(key(row), record(row));
    setState(State::Browse, -1);
}

void EditableRowsModel::cancel()
{
    if (m_state == State::Insert) {
        const int row = m_editRow;
        // The edit row is cleared before the removal, so it never points at a row that is gone.
        setState(State::Browse, -1);
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    } else if (m_state == State::Edit) {
        const int row = m_editRow;
        m_rows[row] = m_original;
        setState(State::Browse, -1);
        // The whole row repaints, because the restored copy may differ in any column.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void EditableRowsModel::removeRecord(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // An unposted row has no key yet, so it is only dropped and the writer is not called.
    if (m_state == State::Insert && row == m_editRow) {
        cancel();
        return;
    }
    // The table delete comes first; a throw leaves the grid row in place.
    m_writer.remove(key(row));
    if (row == m_editRow)
        setState(State::Browse, -1);
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // A row in edit that lay after the removed one moves up one. For example, edit row 5 after
    // removing row 2 becomes 4.
    if (m_editRow > row)
        --m_editRow;
}

int EditableRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EditableRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EditableRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.row(), m_place.at(index.column()));
}

bool EditableRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // In Browse a typed value starts the edit itself. beginEdit refuses while another row is
    // pending, so the check below rejects the write.
    if (m_state == State::Browse)
        beginEdit(index.row());
    if (index.row() != m_editRow)
        return false;
    cellRef(index.row(), m_place.at(index.column())) = value;
    emit dataChanged(index, index);
    return true;
}

QVariant EditableRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? QVariant(m_columns.at(section).header()) : QVariant();
    // The row indicator: the focused row, and the row in edit or being inserted.
    if (section == m_editRow)
        return m_state == State::Insert ? QStringLiteral("*") : QStringLiteral("✎");
    return section == m_currentRow ? QStringLiteral("▶") : QString();
}

Qt::ItemFlags EditableRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable in the row in edit, or in any row while browsing with edit-on-type,
    // unless its field is read-only. Read-only fields are matched without regard to case.
    const bool open = index.row() == m_editRow || (m_state == State::Browse && m_editOnType);
    if (open && !m_readOnlyFields.contains(m_columns.at(index.column()).field, Qt::CaseInsensitive))
        flags |= Qt::ItemIsEditable;
    return flags;
}

} // namespace widgets
