#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace widgets {
class EditGrid;
class EditableRowsModel;
} // namespace widgets

namespace mapping::gui {

// What the two mapping windows share, top to bottom: a heading, a row of command buttons, the
// editing grid with its navigator, and "Kaydet" / "Vazgeç" at the bottom.
struct MappingFrame
{
    QHBoxLayout* commands = nullptr;
    widgets::EditGrid* grid = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

    static MappingFrame build(QDialog* window, const QString& heading, widgets::EditableRowsModel* model);
    static QPushButton* commandButton(const QString& name, const QString& text);
};

} // namespace mapping::gui
