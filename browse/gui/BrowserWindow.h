#pragma once

#include <QMainWindow>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace browse::gui {

// The frame the browser windows share: a tool bar of buttons, search bars, read-only grids that fit
// their columns to the width, a status pane and a menu bar. Closing only hides the window; its rows
// stay for the next opening.
class BrowserWindow : public QMainWindow
{
    Q_OBJECT

protected:
    BrowserWindow(const QString& name, const QString& caption, QSize size, QWidget* parent);

    QToolBar* addBar(const QString& name);
    QToolButton* addButton(QToolBar* bar, const QString& name, const QString& text);
    // The tool bar with "x", which closes the window, and with "  Yazdır  " when print is true.
    // The window connects and enables the print button.
    QToolButton* addCloseBar(bool print);
    QLineEdit* addSearchBox(QToolBar* bar, const QString& name, int width);
    QComboBox* addDropDown(QToolBar* bar, const QString& name, const QStringList& items, const QString& current);
    // Menu bar items without a command of their own, shown disabled.
    void addInertMenus(const QStringList& titles);
    QAction* addMenuCommand(const QString& name, const QString& text);

    widgets::DataGrid* makeGrid(const QString& name, widgets::RowSetModel* model);
    QLabel* statusPane() const { return m_statusPane; }
    // The control that has the focus whenever the window is shown, so typing starts a search.
    void setFirstFocus(QWidget* widget) { m_firstFocus = widget; }

    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_statusPane = nullptr;
    QWidget* m_firstFocus = nullptr;
};

} // namespace browse::gui
