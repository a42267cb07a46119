/*
 * Builds a lookup list once from a row set: per row it keeps the key, the texts of the chosen list
 * columns, a folded search string, and a key index that points at the first row holding each key.
 * The model holds a pointer to such a list and shows either every row or only the rows that match
 * the typed text, with m_rows mapping its rows to list rows. setList clears any filter, so the
 * filter applies only when setFilter is called after it.
 */
#include "app/gui/LookupList.h"

namespace gui {

namespace {

// Joins a row's texts in its search string, so a typed text cannot match across the end of one
// column and the start of the next unless it holds this character too.
const QChar kSeparator(0x1f);

} // namespace

LookupList::LookupList(const db::RowSet& rows, const QString& keyField, const QStringList& listFields)
    : m_fields(listFields)
{
    // The key and list columns are each resolved once here, not once per row.
    const int keyColumn = rows.requireColumn(keyField);
    QList<int> columns;
    for (const QString& field : listFields)
        columns.append(rows.requireColumn(field));
    m_keys.reserve(rows.rowCount());
    m_texts.reserve(rows.rowCount());
    m_haystack.reserve(rows.rowCount());
    m_index.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key = rows.value(r, keyColumn).toString();
        QStringList texts;
        for (int column : std::as_const(columns))
            texts.append(rows.value(r, column).toString());
        m_haystack.append(searchForm(texts.join(kSeparator)));
        m_texts.append(std::move(texts));
        // Duplicate keys keep the first row in the index. For example, keys A, B, A give A→0 and
        // B→1, while all three rows stay listed and searchable.
        if (!m_index.contains(key))
            m_index.insert(key, int(m_keys.size()));
        m_keys.append(key);
    }
}

QString LookupList::displayText(const QString& key) const
{
    const int row = find(key);
    // A list with no list fields has no text column, so the key itself is shown.
    return row < 0 || m_fields.isEmpty() ? key : text(row, 0);
}

QString LookupList::searchForm(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c == QChar(0x130) || c == QChar(0x131) || c == QLatin1Char('I'))
            c = QLatin1Char('i');
    }
    return folded.toLower();
}

QList<int> LookupList::matching(const QString& typed) const
{
    // The typed text is folded the same way and every row is scanned in turn. An empty needle
    // matches all rows.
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
    // Empty text or no list means every row is shown, and m_rows stays empty.
    m_all = typed.isEmpty() || !m_list;
    m_rows = m_all ? QList<int>() : m_list->matching(typed);
    endResetModel();
}

int LookupListModel::modelRow(int listRow) const
{
    // Gives -1 for a list row that the filter hides.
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
    // rowCount is 0 without a list, so a valid index implies m_list is set.
    return m_list->text(listRow(index.row()), index.column());
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && m_list)
        return m_list->fields().value(section);
    return {};
}

} // namespace gui
