#pragma once

#include <QByteArray>
#include <QString>
#include <QTableView>

class QSortFilterProxyModel;

namespace widgets {

class RowSetModel;

// A read-only grid over a RowSetModel: column widths and visibility from the model's column
// descriptions, a header menu to pick the visible columns, sorting by a click on a column header,
// Ctrl+C copying the selected rows' visible cells as tab-separated text, and a text painted over an
// empty grid. The operator's column choices and sort survive a reload of the rows. Rows are
// addressed in the model's order whatever the grid's sort.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setRowSetModel(RowSetModel* model);
    RowSetModel* rowSetModel() const { return m_model; }

    const QString& emptyText() const { return m_emptyText; }
    void setEmptyText(const QString& text);
    void setVerticalLinesOnly(bool verticalOnly);

    // Back to the model's order, as before the operator sorted.
    void showModelOrder();
    // The model row of the focused grid row, -1 without one.
    int currentSourceRow() const;
    void setCurrentSourceRow(int row);
    // The width the column's listed values need (the rows in view and up to a thousand more).
    int contentWidth(int column) const { return sizeHintForColumn(column); }
    // The height that shows this many rows under the header, with room for a sideways scroll bar.
    int heightForRows(int rows) const;
    // The selected rows' visible cells as shown, one line per row, cells separated by tabs.
    QString selectionText() const;

signals:
    void keyReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    RowSetModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorter = nullptr;
    QString m_emptyText;
    QByteArray m_headerState;
};

} // namespace widgets
