#pragma once

#include <QList>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace widgets {
class EditGrid;
class EditableRowsModel;
} // namespace widgets

namespace mapping::gui {

// What the two mapping windows share, top to bottom: a heading, a row of the window's commands
// (a command row: a null entry stands for the stretch), the editing grid with its navigator, and
// "Kaydet" / "Vazgeç" at the bottom.
struct MappingFrame
{
    widgets::EditGrid* grid = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

    static MappingFrame build(QDialog* window, const QString& heading, widgets::EditableRowsModel* model,
                              const QList<QWidget*>& commands);
};

} // namespace mapping::gui
