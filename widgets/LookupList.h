#pragma once

#include "db/RowSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

namespace widgets {

// The rows a lookup column picks from: a key per row and the texts its list shows, over a row set. Finding a key and
// narrowing by typed text stay quick for a hundred thousand rows.
class LookupList
{
public:
    LookupList() = default;
    LookupList(const db::RowSet& rows, const QString& keyField, const QStringList& listFields);

    int size() const { return m_rows.rowCount(); }
    const QStringList& fields() const { return m_fields; }
    QString key(int row) const { return m_rows.value(row, m_keyColumn).toString(); }
    QString text(int row, int listColumn) const { return m_rows.value(row, m_listColumns.at(listColumn)).toString(); }
    // The first row with this key, or -1.
    int find(const QString& key) const { return m_index.value(key, -1); }
    // What a cell shows for a key: the first list text of its row, or the key itself when the list
    // does not hold it.
    QString displayText(const QString& key) const;
    // Rows whose list texts contain the typed text, ignoring case (Turkish dotted and dotless i alike).
    QList<int> matching(const QString& typed) const;

    static QString searchForm(QString text);

private:
    QStringList m_fields;
    db::RowSet m_rows; // shares the rows of the list it was read from
    int m_keyColumn = -1;
    QList<int> m_listColumns;
    QHash<QString, int> m_index;
    // The texts in their search form, made when the operator first types.
    mutable QStringList m_haystack;
};

// A lookup list as the drop-down shows it, narrowed to the rows that match the typed text.
class LookupListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LookupListModel(QObject* parent = nullptr);

    void setList(const LookupList* list);
    void setFilter(const QString& typed);
    // The list row shown at a model row.
    int listRow(int row) const { return m_all ? row : m_rows.at(row); }
    int modelRow(int listRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const LookupList* m_list = nullptr;
    bool m_all = true;
    QList<int> m_rows;
};

} // namespace widgets
