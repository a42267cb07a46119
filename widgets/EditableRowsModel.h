#pragma once

#include "db/RowSet.h"
#include "widgets/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace widgets {

// Where an edited row goes when it is posted. Rows are known by their key (the server's row
// number); insert returns the key the new row got. Each call throws when the write fails.
struct RowWriter
{
    std::function<qint32(const QVariantMap&)> insert;
    std::function<void(qint32, const QVariantMap&)> update;
    std::function<void(qint32)> remove;
};

// The rows of one table in a grid that edits them one row at a time, as a data-aware grid does:
// a row is put in edit (or a new one inserted), changed, then posted to its table through the
// writer, or cancelled. A failed post keeps the row in edit, so the operator's input is not lost.
class EditableRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class State
    {
        Browse,
        Edit,
        Insert
    };

    EditableRowsModel(QList<GridColumn> columns, QString keyField, QObject* parent = nullptr);

    void setWriter(RowWriter writer) { m_writer = std::move(writer); }
    // With it, typing into a cell puts its row in edit; without it, only beginEdit/insertNew do.
    void setEditOnType(bool editOnType) { m_editOnType = editOnType; }
    void setReadOnlyField(const QString& field);

    // Replaces the rows; an edit still pending is dropped.
    void setRows(const db::RowSet& rows);
    const QList<GridColumn>& columns() const { return m_columns; }

    State state() const { return m_state; }
    int editRow() const { return m_editRow; }
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    int columnOf(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    qint32 key(int row) const;

    void beginEdit(int row);
    // Inserts an empty row before row (at the end for -1) and puts it in edit; returns its row.
    int insertNew(int row);
    // Writes the row in edit to its table; nothing happens while browsing.
    void post();
    void cancel();
    // Deletes the row from its table and from the grid, without asking.
    void removeRecord(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void stateChanged(widgets::EditableRowsModel::State state);

private:
    void setState(State state, int row);
    QVariantMap record(int row) const;
    void refreshIndicator(int row);

    QList<GridColumn> m_columns;
    QString m_keyField;
    QStringList m_readOnlyFields;
    QVariant cell(int row, int column) const;
    QVariant& cellRef(int row, int column);

    // The rows as read (shared with the row set until a row changes); each shown column and the
    // key have a place in them, after the read columns when the row set lacks one.
    QList<QVariantList> m_rows;
    QList<int> m_place;
    int m_keyPlace = -1;
    int m_width = 0;
    RowWriter m_writer;
    bool m_editOnType = true;
    State m_state = State::Browse;
    int m_editRow = -1;
    int m_currentRow = -1;
    QVariantList m_original;
};

} // namespace widgets
