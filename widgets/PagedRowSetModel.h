#pragma once

#include "widgets/RowSetModel.h"

#include <functional>

namespace widgets {

// A grid model over a statement without a row cap: it reads a page of rows when it opens and a
// further page each time the grid scrolls to the end of what it has, so a large result costs
// only what the operator looks at. The page source reads rows offset .. offset + count - 1.
class PagedRowSetModel : public RowSetModel
{
    Q_OBJECT

public:
    using PageSource = std::function<db::RowSet(int offset, int count)>;
    static constexpr int kDefaultPageSize = 200;

    explicit PagedRowSetModel(QList<GridColumn> columns = {}, QObject* parent = nullptr,
                              int pageSize = kDefaultPageSize);

    // Replaces the rows with the first page of the source. An error of the source is thrown to the
    // caller, and the model is then empty and closed.
    void open(PageSource source);
    void close();
    bool isOpen() const { return bool(m_source); }
    // Reads every remaining page, for whoever needs the whole result (printing).
    void fetchAll();

    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    // A further page failed while the grid scrolled; no more pages are read until the next open.
    void fetchFailed(const QString& message);

private:
    bool readPage();

    PageSource m_source;
    int m_pageSize;
    bool m_complete = true;
};

} // namespace widgets
