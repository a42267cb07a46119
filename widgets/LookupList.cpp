/*
 * LookupList reads a key column and list columns from a row set, indexes each key to its first
 * row, and answers key-to-text lookups and typed-text searches. LookupListModel shows either all
 * its rows or the rows one search returned, and maps between model rows and list rows.
 */
#include "widgets/LookupList.h"

#include "widgets/FieldCaptions.h"

namespace widgets {

namespace {

// Joining columns with this control character keeps a typed needle from matching across two
// columns' texts.
const QChar kSeparator(0x1f);

} // namespace

LookupList::LookupList(const db::RowSet& rows, const QString& keyField, const QStringList& listFields)
    : m_fields(listFields), m_rows(rows), m_keyColumn(rows.requireColumn(keyField))
{
    for (const QString& field : listFields)
        m_listColumns.append(rows.requireColumn(field));
    m_index.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = key(r);
        // For a duplicate key the first row wins, as find promises.
        if (!m_index.contains(code))
            m_index.insert(code, r);
    }
}

QString LookupList::displayText(const QString& key) const
{
    const int row = find(key);
    return row < 0 || m_fields.isEmpty() ? key : text(row, 0);
}

QString LookupList::searchForm(QString text)
{
    for (QChar& c : text) {
        // Capital I, dotted capital İ and dotless ı all fold to i before lowercasing, so typing
        // "kir" finds both "KIR" and "kır".
        if (c == QChar(0x130) || c == QChar(0x131) || c == QLatin1Char('I'))
            c = QLatin1Char('i');
    }
    return std::move(text).toLower();
}

QList<int> LookupList::matching(const QString& typed) const
{
    // The haystack is built on the first search and rebuilt only if the row count differs from its
    // own.
    if (m_haystack.size() != size()) {
        m_haystack.clear();
        m_haystack.reserve(size());
        for (int r = 0; r < size(); ++r) {
            QString joined = text(r, 0);
            for (int c = 1; c < m_listColumns.size(); ++c)
                joined += kSeparator + text(r, c);
            m_haystack.append(searchForm(std::move(joined)));
        }
    }
    const QString needle = searchForm(typed);
    QList<int> rows;
    for (int r = 0; r < m_haystack.size(); ++r) {
        if (m_haystack.at(r).contains(needle))
            rows.append(r);
    }
    return rows;
}

LookupListModel::LookupListModel(QObject* parent) : QAbstractTableModel(parent) {}

void LookupListModel::setList(const LookupList* list)
{
    beginResetModel();
    m_list = list;
    m_all = true;
    m_rows.clear();
    endResetModel();
}

void LookupListModel::setFilter(const QString& typed)
{
    beginResetModel();
    // Empty text, or no list, shows every row without an index list.
    m_all = typed.isEmpty() || !m_list;
    m_rows = m_all ? QList<int>() : m_list->matching(typed);
    endResetModel();
}

int LookupListModel::modelRow(int listRow) const
{
    // Returns -1 for a list row the filter left out.
    return m_all ? listRow : int(m_rows.indexOf(listRow));
}

int LookupListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_list)
        return 0;
    return m_all ? m_list->size() : int(m_rows.size());
}

int LookupListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_list ? 0 : int(m_list->fields().size());
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_list->text(listRow(index.row()), index.column());
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && m_list) {
        const QString field = m_list->fields().value(section);
        const QString caption = fieldCaption(field);
        // A field without a caption shows its own name.
        return caption.isEmpty() ? field : caption;
    }
    return {};
}

} // namespace widgets
