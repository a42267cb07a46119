#include "widgets/PagedRowSetModel.h"

#include <QTimer>

#include <exception>

namespace widgets {

PagedRowSetModel::PagedRowSetModel(QList<GridColumn> columns, QObject* parent, int pageSize)
    : RowSetModel(std::move(columns), parent), m_pageSize(pageSize)
{
}

void PagedRowSetModel::open(PageSource source)
{
    close();
    m_source = std::move(source);
    m_complete = false;
    try {
        db::RowSet first = m_source(0, m_pageSize);
        m_complete = first.rowCount() < m_pageSize;
        setRowSet(std::move(first));
    } catch (...) {
        close();
        throw;
    }
}

void PagedRowSetModel::close()
{
    m_source = nullptr;
    m_complete = true;
    clear();
}

// True when a page came back short: the statement has no more rows.
bool PagedRowSetModel::readPage()
{
    const db::RowSet page = m_source(rowCount(), m_pageSize);
    m_complete = page.rowCount() < m_pageSize;
    appendRowSet(page);
    return m_complete;
}

void PagedRowSetModel::fetchAll()
{
    while (isOpen() && !m_complete)
        readPage();
}

bool PagedRowSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && isOpen() && !m_complete;
}

void PagedRowSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Called while the grid lays out or paints: an error must not escape into the event loop, and
    // its box is shown only once the grid is done.
    try {
        readPage();
    } catch (const std::exception& error) {
        m_complete = true;
        const QString message = QString::fromUtf8(error.what());
        QTimer::singleShot(0, this, [this, message] { emit fetchFailed(message); });
    }
}

} // namespace widgets
