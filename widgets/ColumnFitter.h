#pragma once

#include <QList>
#include <QObject>

namespace gui {

class DataGrid;

// Keeps a grid's visible columns filling its width: each column gets a share in proportion to its
// described width (100 pixels where none is given), renewed whenever the grid is resized or its
// rows are replaced. No column is made narrower than its caption and the widest value listed need,
// up to its described width (300 pixels where none is given): where the grid is too narrow for that, the columns keep
// those widths and the grid scrolls sideways rather than cut every text.
class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(DataGrid* grid);

    void fit();

    // The widths for columns of the given weights (0: hidden) and least widths in the given room.
    static QList<int> widths(const QList<int>& weights, const QList<int>& least, int room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void measure();

    DataGrid* m_grid;
    // What each column's caption and listed values have needed so far; it only grows, so the
    // columns do not jump at every search.
    QList<int> m_needed;
};

} // namespace gui
