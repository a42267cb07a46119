#pragma once

#include <QObject>

namespace gui {
class DataGrid;
}

// Keeps a grid's visible columns filling its width: each column gets a share in proportion to
// its described width (100 pixels where none is given), renewed whenever the grid is resized.
class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(gui::DataGrid* grid);

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    gui::DataGrid* m_grid;
};
