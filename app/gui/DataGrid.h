#pragma once

#include <QByteArray>
#include <QString>
#include <QTableView>

namespace gui {

class RowSetModel;

// A read-only grid over a RowSetModel: column widths and visibility from the model's column
// descriptions, a header menu to pick the visible columns, and a text painted over an empty grid.
// The operator's column choices survive a reload of the rows.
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

signals:
    void keyReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void applyColumnSpecs();
    void showColumnMenu(const QPoint& position);

    RowSetModel* m_model = nullptr;
    QString m_emptyText;
    QByteArray m_headerState;
};

} // namespace gui
