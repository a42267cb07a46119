#pragma once

#include "db/RowSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

namespace gui {

// The rows a lookup column picks from: a key per row and the texts its list shows, read once from
// a row set. Finding a key and narrowing by typed text stay quick for a hundred thousand rows.
class LookupList
{
public:
    LookupList() = default;
    LookupList(const db::RowSet& rows, const QString& keyField, const QStringList& listFields);

    int size() const { return int(m_keys.size()); }
    const QStringList& fields() const { return m_fields; }
    const QString& key(int row) const { return m_keys.at(row); }
    const QString& text(int row, int listColumn) const { return m_texts.at(row).at(listColumn); }
    // The first row with this key, or -1.
    int find(const QString& key) const { return m_index.value(key, -1); }
    // What a cell shows for a key: the first list text of its row, or the key itself when the list
    // does not hold it.
    QString displayText(const QString& key) const;
    // Rows whose list texts contain the typed text, ignoring case (Turkish dotted and dotless i alike).
    QList<int> matching(const QString& typed) const;

    static QString searchForm(const QString& text);

private:
    QStringList m_fields;
    QStringList m_keys;
    QList<QStringList> m_texts;
    QStringList m_haystack;
    QHash<QString, int> m_index;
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

} // namespace gui
