/*
 * Supplies the building blocks that the browser windows call from their constructors: tool bars,
 * buttons, search boxes, drop-downs, menus and grids. Each widget is given an object name.
 * Subclasses build the frame in their constructors, and showEvent moves the focus back to the
 * chosen control each time the window is shown.
 */
#include "browse/gui/BrowserWindow.h"

#include "widgets/ColumnFitter.h"
#include "widgets/DataGrid.h"
#include "widgets/RowSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace browse::gui {

BrowserWindow::BrowserWindow(const QString& name, const QString& caption, QSize size, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(size);
    // The window's own context menu is turned off.
    setContextMenuPolicy(Qt::NoContextMenu);
    m_statusPane = new QLabel;
    m_statusPane->setObjectName(QStringLiteral("StatusPane"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // After addWidget, the status bar holds the label; m_statusPane only keeps a pointer to it.
    statusBar()->addWidget(m_statusPane);
}

void BrowserWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first, and the focus is set after it.
    QMainWindow::showEvent(event);
    if (m_firstFocus)
        m_firstFocus->setFocus();
}

QToolBar* BrowserWindow::addBar(const QString& name)
{
    QToolBar* bar = addToolBar(name);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    // Disabling the view action, together with a fixed position, stops the operator from hiding or
    // moving the bar.
    bar->toggleViewAction()->setEnabled(false);
    return bar;
}

QToolButton* BrowserWindow::addButton(QToolBar* bar, const QString& name, const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // Buttons show bold text only and are added at the end of the bar.
    bar->addWidget(button);
    return button;
}

QToolButton* BrowserWindow::addCloseBar(bool print)
{
    QToolBar* bar = addBar(QStringLiteral("ToolBar1"));
    QToolButton* close = addButton(bar, QStringLiteral("BtnKapat"), QStringLiteral("x"));
    close->setToolTip(QStringLiteral("Kapat"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    // The break makes every bar added afterwards start on a new row.
    addToolBarBreak();
    if (!print)
        return nullptr;
    QToolButton* printButton = addButton(bar, QStringLiteral("BtnYazdir"), QStringLiteral("  Yazdır  "));
    // The button starts disabled; the window that asked for it connects it and enables it.
    printButton->setEnabled(false);
    return printButton;
}

QLineEdit* BrowserWindow::addSearchBox(QToolBar* bar, const QString& name, int width)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    // The clear button empties the text, and that emits textChanged like any other edit.
    edit->setClearButtonEnabled(true);
    bar->addWidget(edit);
    return edit;
}

QComboBox* BrowserWindow::addDropDown(QToolBar* bar, const QString& name, const QStringList& items,
                                      const QString& current)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    // setCurrentText selects the item whose text matches current.
    box->setCurrentText(current);
    bar->addWidget(box);
    return box;
}

void BrowserWindow::addInertMenus(const QStringList& titles)
{
    for (const QString& title : titles)
        menuBar()->addAction(title)->setEnabled(false);
}

QAction* BrowserWindow::addMenuCommand(const QString& name, const QString& text)
{
    QAction* action = menuBar()->addAction(text);
    action->setObjectName(name);
    return action;
}

widgets::DataGrid* BrowserWindow::makeGrid(const QString& name, widgets::RowSetModel* model)
{
    auto* grid = new widgets::DataGrid;
    grid->setObjectName(name);
    grid->setRowSetModel(model);
    // The fitter takes the grid as its parent and is deleted with it, so no pointer to it is kept.
    new widgets::ColumnFitter(grid);
    return grid;
}

} // namespace browse::gui
