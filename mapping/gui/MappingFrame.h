#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace gui {
class EditGrid;
class EditableRowsModel;
} // namespace gui

namespace mapping::gui {

// What the two mapping windows share, top to bottom: a heading, a row of command buttons, the
// editing grid with its navigator, and "Kaydet" / "Vazgeç" at the bottom.
struct MappingFrame
{
    QHBoxLayout* commands = nullptr;
    ::gui::EditGrid* grid = nullptr;
    QPushButton* kaydet = nullptr;
    QPushButton* vazgec = nullptr;

    static MappingFrame build(QDialog* window, const QString& heading, ::gui::EditableRowsModel* model);
    static QPushButton* commandButton(const QString& name, const QString& text);
};

} // namespace mapping::gui
