/*
 * Writes a grid model's rows to a CSV file the operator picks through MessageBox, keeping only the
 * columns marked shown, with their header captions, and taking each cell's display text.
 */
#include "widgets/GridExport.h"

#include "db/CsvFile.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QDir>

namespace widgets {

void exportCsv(QWidget* parent, const RowSetModel& model, const QString& suggestedName)
{
    const QString path =
        MessageBox::saveFileName(parent, QStringLiteral("CSV Olarak Kaydet"), QDir::home().filePath(suggestedName),
                                 QStringLiteral("CSV dosyaları (*.csv)"), QStringLiteral("csv"));
    // An empty path means the dialog was cancelled, or that headless mode had no preset file name.
    if (path.isEmpty())
        return;
    // The busy cursor starts only after the dialog closes, and lasts until the file is written.
    BusyCursor busy;
    QList<int> shown;
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column) {
        // A model with no column list exports every column.
        if (!model.columns().isEmpty() && !model.columns().at(column).shown)
            continue;
        shown.append(column);
        headers.append(model.headerData(column, Qt::Horizontal).toString());
    }
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column : std::as_const(shown))
            cells.append(model.data(model.index(row, column)).toString());
        rows.append(cells);
    }
    db::CsvFile::write(path, headers, rows);
}

} // namespace widgets
