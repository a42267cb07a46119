/*
 * Lays out a mapping dialog inside the given window and hands back the grid and the Kaydet and
 * Vazgeç buttons for the dialog to connect. The command buttons are made by the caller and only
 * sized and placed here, and the model is attached to the grid without further setup.
 */
#include "mapping/gui/MappingFrame.h"

#include "widgets/CommandRow.h"
#include "widgets/EditGrid.h"
#include "widgets/NavigatorBar.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mapping::gui {

MappingFrame MappingFrame::build(QDialog* window, const QString& heading, widgets::EditableRowsModel* model,
                                 const QList<QWidget*>& commands)
{
    MappingFrame frame;
    auto* layout = new QVBoxLayout(window);

    auto* title = new QLabel(heading);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font = title->font();
    font.setBold(true);
    // The heading is 1.4 times the default point size, so 9 pt becomes 12.6 pt.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    layout->addWidget(title);

    frame.grid = new widgets::EditGrid;
    frame.grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    frame.grid->setEditableModel(model);
    frame.grid->setEmptyText(QStringLiteral("Kayıt yok"));
    layout->addWidget(frame.grid, 1);
    layout->addWidget(new widgets::NavigatorBar(frame.grid));

    auto* bottom = new QDialogButtonBox;
    bottom->setObjectName(QStringLiteral("RzDialogButtons1"));
    frame.saveButton = widgets::commandButton(QStringLiteral("BtnKaydet"), QStringLiteral("Kaydet"));
    bottom->addButton(frame.saveButton, QDialogButtonBox::AcceptRole);
    frame.cancelButton = widgets::commandButton(QStringLiteral("BtnVazgec"), QStringLiteral("Vazgeç"));
    bottom->addButton(frame.cancelButton, QDialogButtonBox::RejectRole);
    layout->addWidget(bottom);

    // The commands above the grid are roomier than their texts need. Put in last, they come last
    // in the Tab order, after the grid the window opens on.
    for (QWidget* command : commands) {
        if (auto* button = qobject_cast<QPushButton*>(command))
            button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 40);
    }
    // Index 1 puts the row between the heading at 0 and the grid, which moves to 2.
    layout->insertWidget(1, widgets::commandRow(commands));
    return frame;
}

} // namespace mapping::gui
