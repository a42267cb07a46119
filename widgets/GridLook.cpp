/*
 * Helpers shared by the program's table views. setUpGrid sets row selection, row height and a
 * GridHeader. selectionText and copySelection turn the selected cells into tab-separated text for
 * the clipboard. paintEmptyText draws a placeholder over a view with no rows.
 */
#include "widgets/GridLook.h"

#include "widgets/GridHeader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>
#include <QPainter>
#include <QTableView>

namespace widgets {

void setUpGrid(QTableView* grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setWordWrap(false);
    grid->setHorizontalHeader(new GridHeader(grid));
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setHighlightSections(false);
}

QString selectionText(const QTableView* grid)
{
    // Both maps keep their keys sorted, so lines follow view row order and cells follow on-screen
    // column order even after columns are moved. For example, selecting rows 5 and 2 yields row
    // 2's line first.
    QMap<int, QMap<int, QString>> cells; // view row -> visual column -> text
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes()) {
        if (grid->isColumnHidden(index.column()))
            continue;
        QString text = index.data().toString();
        // Tabs and line breaks inside a cell would split it into extra cells or lines, so they
        // become spaces.
        text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.remove(QLatin1Char('\r'));
        cells[index.row()][grid->horizontalHeader()->visualIndex(index.column())] = text;
    }
    QStringList lines;
    for (const QMap<int, QString>& row : std::as_const(cells))
        lines.append(QStringList(row.values()).join(QLatin1Char('\t')));
    return lines.join(QLatin1Char('\n'));
}

bool copySelection(const QTableView* grid, const QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Copy))
        return false;
    QGuiApplication::clipboard()->setText(selectionText(grid));
    return true;
}

void paintEmptyText(QAbstractItemView* grid, const QString& text)
{
    if (grid->model() && grid->model()->rowCount() > 0)
        return;
    // Painting on the viewport is only allowed from its paint event, so this belongs in the view's
    // paintEvent.
    QPainter painter(grid->viewport());
    painter.setPen(grid->palette().color(QPalette::PlaceholderText));
    painter.drawText(grid->viewport()->rect(), Qt::AlignCenter, text);
}

} // namespace widgets
