#pragma once

#include <QString>

class QWidget;

namespace widgets {

class RowSetModel;

// Saves a grid's rows to a CSV file the operator picks: the shown columns with their headers, each
// value as the grid shows it. Nothing happens when the operator cancels.
void exportCsv(QWidget* parent, const RowSetModel& model, const QString& suggestedName);

} // namespace widgets
