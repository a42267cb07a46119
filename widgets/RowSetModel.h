#pragma once

#include "db/RowSet.h"
#include "widgets/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>

namespace widgets {

// A read-only table over a row set. The columns follow their descriptions; a description whose field the
// row set lacks shows empty cells. Without descriptions every column of the row set is shown as it is.
class RowSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The value itself, for sorting: amounts and dates compare as numbers and dates, not as text.
    static constexpr int kSortRole = Qt::UserRole;

    explicit RowSetModel(QList<GridColumn> columns = {}, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }
    int columnOf(const QString& field) const;

    const db::RowSet& rowSet() const { return m_rows; }
    void setRowSet(db::RowSet rows);
    void clear() { setRowSet({}); }
    // Shows a value written to the database in one row, without reading the rows again.
    void setValue(int row, const QString& field, const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static QString displayText(const QVariant& value, db::ColumnKind kind, GridColumn::Format format);

protected:
    // Adds a further page of rows below the present ones.
    void appendRowSet(const db::RowSet& more);

private:
    void mapColumns();
    QVariant rawValue(const QModelIndex& index) const;
    db::ColumnKind kindAt(int column) const;

    QList<GridColumn> m_columns;
    bool m_mirrorRowSet;
    db::RowSet m_rows;
    QList<int> m_sourceColumn; // index in m_rows for each shown column, -1 when missing
};

} // namespace widgets
