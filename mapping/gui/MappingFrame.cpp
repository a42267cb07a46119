#include "mapping/gui/MappingFrame.h"

#include "widgets/EditGrid.h"
#include "widgets/NavigatorBar.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mapping::gui {

QPushButton* MappingFrame::commandButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 40);
    return button;
}

MappingFrame MappingFrame::build(QDialog* window, const QString& heading, widgets::EditableRowsModel* model)
{
    MappingFrame frame;
    auto* layout = new QVBoxLayout(window);

    auto* title = new QLabel(heading);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    layout->addWidget(title);

    frame.commands = new QHBoxLayout;
    layout->addLayout(frame.commands);

    frame.grid = new widgets::EditGrid;
    frame.grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    frame.grid->setEditableModel(model);
    frame.grid->setEmptyText(QStringLiteral("Kayıt yok"));
    layout->addWidget(frame.grid, 1);
    layout->addWidget(new widgets::NavigatorBar(frame.grid));

    auto* bottom = new QDialogButtonBox;
    bottom->setObjectName(QStringLiteral("RzDialogButtons1"));
    frame.saveButton = bottom->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    frame.saveButton->setObjectName(QStringLiteral("BtnKaydet"));
    frame.cancelButton = bottom->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    frame.cancelButton->setObjectName(QStringLiteral("BtnVazgec"));
    frame.saveButton->setAutoDefault(false);
    frame.cancelButton->setAutoDefault(false);
    layout->addWidget(bottom);
    return frame;
}

} // namespace mapping::gui
