/*
 * Keeps window geometry and grid header states in an INI file at the path given to setFilePath.
 * Keys take the form "<window>/geometry" and "<window>/<grid>/columns", so only named windows and
 * named grids are stored. An empty path, or a window without a name, makes restore and save do
 * nothing. Each call opens its own QSettings on the file.
 */
#include "widgets/WindowMemory.h"

#include "widgets/ColumnFitter.h"

#include <QApplication>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QWidget>

namespace widgets {

namespace {

QString& path()
{
    // The path is empty until setFilePath is called, so by default nothing is remembered.
    static QString instance;
    return instance;
}

QString geometryKey(const QWidget* window)
{
    return window->objectName() + QStringLiteral("/geometry");
}

QString columnsKey(const QWidget* window, const QTableView* grid)
{
    return window->objectName() + QLatin1Char('/') + grid->objectName() + QStringLiteral("/columns");
}

// The grids of the window itself, not those of another window it owns.
QList<QTableView*> gridsOf(QWidget* window)
{
    QList<QTableView*> grids;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        // The check on window() drops grids that belong to child windows, which keep their own
        // entries; unnamed grids are skipped because their key would not be unique.
        if (grid->window() == window && !grid->objectName().isEmpty())
            grids.append(grid);
    }
    return grids;
}

} // namespace

QString WindowMemory::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/pencereler.ini");
}

void WindowMemory::setFilePath(const QString& filePath)
{
    path() = filePath;
}

const QString& WindowMemory::filePath()
{
    return path();
}

bool WindowMemory::restore(QWidget* window)
{
    if (path().isEmpty() || window->objectName().isEmpty())
        return false;
    QSettings memory(path(), QSettings::IniFormat);
    for (QTableView* grid : gridsOf(window)) {
        const QByteArray columns = memory.value(columnsKey(window, grid)).toByteArray();
        if (!columns.isEmpty() && grid->horizontalHeader()->restoreState(columns)) {
            // After a header state is restored, a ColumnFitter that is a direct child of the grid
            // takes the restored widths.
            if (auto* fitter = grid->findChild<ColumnFitter*>(QString(), Qt::FindDirectChildrenOnly))
                fitter->adoptShownWidths();
        }
    }
    const QByteArray geometry = memory.value(geometryKey(window)).toByteArray();
    // Returns false when no geometry is stored or restoring it fails, even if grid columns were
    // restored above.
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

void WindowMemory::save(QWidget* window)
{
    if (path().isEmpty() || window->objectName().isEmpty())
        return;
    QSettings memory(path(), QSettings::IniFormat);
    memory.setValue(geometryKey(window), window->saveGeometry());
    for (QTableView* grid : gridsOf(window))
        memory.setValue(columnsKey(window, grid), grid->horizontalHeader()->saveState());
}

void WindowMemory::saveAll()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, since the Hide handling already saved them.
        if (window->isVisible())
            save(window);
    }
}

} // namespace widgets
