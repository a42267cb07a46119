/*
 * Shows a db::RowSet as a read-only Qt table. The shown columns come from the descriptions given
 * at construction or, when none were given, from whatever row set is set, and mapColumns ties each
 * shown column to its row set index so that rawValue and kindAt can read cells. data turns raw
 * values into text, check states and alignment through displayText, while kSortRole hands out the
 * raw value. Rows are replaced as a whole by setRowSet and extended by appendRowSet.
 */
#include "widgets/RowSetModel.h"

#include "widgets/GridColumns.h"

#include <QLocale>

namespace widgets {

namespace {

bool isNumeric(db::ColumnKind kind)
{
    return kind == db::ColumnKind::Integer || kind == db::ColumnKind::Float;
}

QDateTime toDateTime(const QVariant& value)
{
    QDateTime dateTime = value.toDateTime();
    // A value that does not convert to a date time is parsed from its text; text in another layout
    // gives an invalid date time, which then shows as an empty cell.
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dateTime;
}

QString dateTimeText(const QDateTime& dateTime)
{
    const QLocale locale;
    if (!dateTime.isValid())
        return {};
    // A value at exactly midnight shows only its date, so values that carry no time show no zero
    // time.
    if (dateTime.time() == QTime(0, 0))
        return locale.toString(dateTime.date(), QLocale::ShortFormat);
    return locale.toString(dateTime, QLocale::ShortFormat);
}

} // namespace

// Whether to mirror is settled once, here: a model built without descriptions takes its columns
// from every later row set.
RowSetModel::RowSetModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_mirrorRowSet(m_columns.isEmpty())
{
    mapColumns();
}

int RowSetModel::columnOf(const QString& field) const
{
    return widgets::columnOf(m_columns, field);
}

void RowSetModel::setRowSet(db::RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Mirrored columns are rebuilt in the row set's own order and with its own names, so every one
    // of them maps to a source column.
    if (m_mirrorRowSet) {
        m_columns.clear();
        for (const db::Column& column : m_rows.columns()) {
            GridColumn shown;
            shown.field = column.name;
            m_columns.append(shown);
        }
    }
    // The mapping must follow the new rows and columns and come before endResetModel, or views
    // would read cells through the old indices.
    mapColumns();
    endResetModel();
}

void RowSetModel::setValue(int row, const QString& field, const QVariant& value)
{
    // The row set is written even when the field is not a shown column; only a shown column
    // signals dataChanged.
    m_rows.setValue(row, m_rows.requireColumn(field), value);
    const int column = columnOf(field);
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

void RowSetModel::appendRowSet(const db::RowSet& more)
{
    if (more.isEmpty())
        return;
    // A model without columns (after clear, for instance) takes the page as its whole row set
    // through a reset, not as inserted rows.
    if (m_rows.columns().isEmpty()) {
        setRowSet(more);
        return;
    }
    // With 200 rows present and 200 more arriving, rows 200 through 399 are inserted.
    beginInsertRows({}, m_rows.rowCount(), m_rows.rowCount() + more.rowCount() - 1);
    m_rows.append(more);
    endInsertRows();
}

void RowSetModel::mapColumns()
{
    m_sourceColumn.clear();
    for (const GridColumn& column : std::as_const(m_columns))
        m_sourceColumn.append(m_rows.columnIndex(column.field));
}

int RowSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RowSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowSetModel::rawValue(const QModelIndex& index) const
{
    // QList::value also gives -1 for a column past the end, so such a cell reads as empty.
    const int source = m_sourceColumn.value(index.column(), -1);
    return source < 0 ? QVariant() : m_rows.value(index.row(), source);
}

db::ColumnKind RowSetModel::kindAt(int column) const
{
    const int source = m_sourceColumn.value(column, -1);
    return source < 0 ? db::ColumnKind::Unknown : m_rows.columns().at(source).kind;
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const db::ColumnKind kind = kindAt(index.column());
    const GridColumn::Format format = m_columns.at(index.column()).format;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Boolean cells give no text, so the view shows only the check box from CheckStateRole.
        return kind == db::ColumnKind::Boolean ? QVariant() : QVariant(displayText(rawValue(index), kind, format));
    case kSortRole:
        return rawValue(index);
    case Qt::CheckStateRole:
        if (kind == db::ColumnKind::Boolean)
            return rawValue(index).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        // Money and Amount columns are right aligned even when their kind is not numeric.
        if (isNumeric(kind) || format == GridColumn::Format::Money || format == GridColumn::Format::Amount)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range keep the base class's numbering.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).header();
    return {};
}

Qt::ItemFlags RowSetModel::flags(const QModelIndex& index) const
{
    // No ItemIsEditable flag is set, so views cannot edit cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString RowSetModel::displayText(const QVariant& value, db::ColumnKind kind, GridColumn::Format format)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QLocale locale;
    // A column's format wins over its kind; only Plain falls through to formatting by kind.
    switch (format) {
    case GridColumn::Format::Money:
        return locale.toCurrencyString(value.toDouble());
    case GridColumn::Format::Amount:
        return locale.toString(value.toDouble(), 'f', 2);
    case GridColumn::Format::Date:
        return locale.toString(toDateTime(value).date(), QLocale::ShortFormat);
    case GridColumn::Format::Plain:
        break;
    }
    switch (kind) {
    case db::ColumnKind::Integer:
        return QString::number(value.toLongLong());
    case db::ColumnKind::Float:
        // Uses the shortest digits that still give back the same double, with the locale's decimal
        // separator.
        return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case db::ColumnKind::DateTime:
        return dateTimeText(toDateTime(value));
    default:
        return value.toString();
    }
}

} // namespace widgets
