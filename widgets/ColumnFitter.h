#pragma once

#include <QList>
#include <QObject>

namespace widgets {

class DataGrid;

// Keeps a grid's visible columns filling its width: each column gets a share in proportion to its
// weight, renewed whenever the grid is resized. The weights start as the described widths (100
// pixels where none is given); where the widths remembered from an earlier run are restored, those
// are the weights. New rows refit the columns only where one has become too narrow for them, so the
// columns do not jump at every search. No column is made narrower than its caption and the widest
// value listed need, up to the grid's visible width (300 pixels where no width is described, the
// operator's own width where one was restored): where the grid is too narrow for that, the columns
// keep those widths and the grid scrolls sideways rather than cut every text.
class ColumnFitter : public QObject
{
    Q_OBJECT

public:
    explicit ColumnFitter(DataGrid* grid);

    void fit();
    // The columns' present widths become the weights (after the remembered widths are restored).
    void adoptShownWidths();

    // The widths for columns of the given weights (0: hidden) and least widths in the given room.
    static QList<int> widths(const QList<int>& weights, const QList<int>& least, int room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void measure();
    int valuesWidth(int column) const;
    int leastWidth(int column) const;
    bool tooNarrow() const;

    DataGrid* m_grid;
    QList<int> m_weights;
    // Columns whose weight is a width the operator set in an earlier run: it is kept as it is.
    QList<bool> m_operatorSet;
    // What each column's listed values have needed so far; it only grows, so the
    // columns do not jump at every search.
    QList<int> m_needed;
};

} // namespace widgets
