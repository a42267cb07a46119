/*
 * A QTableView that edits an EditableRowsModel one row at a time. Keys and the public commands go
 * to insertRow, deleteRow, editRow, postRow and cancelRow, which close any open editor and then
 * call the model's matching method. Writes run through ErrorHandler::guarded, so a throw shows a
 * box and returns false. Moving the current row updates the model's indicator and posts the row
 * that was in edit; a failed post sends the focus back to it. setEditableModel must come before
 * any command, because every method uses m_model directly.
 */
#include "widgets/EditGrid.h"

#include "widgets/Branding.h"
#include "widgets/ErrorHandler.h"
#include "widgets/GridColumns.h"
#include "widgets/GridLook.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace widgets {

EditGrid::EditGrid(QWidget* parent) : QTableView(parent), m_emptyText(makerName())
{
    setUpGrid(this);
    // AnyKeyPressed lets typing open an editor on any cell whose flags allow it, which in Browse
    // with edit-on-type means setData then puts that row in edit.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The row header is fixed at the width of two M characters plus 4 pixels, which is room for
    // the one-character marks headerData returns.
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 4);
}

void EditGrid::setEditableModel(EditableRowsModel* model)
{
    m_model = model;
    setModel(model);
    applyColumns(this, model->columns());
    // setModel replaces the selection model, so this connection has to be made after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &EditGrid::currentRowChanged);
    // After every reset, such as setRows, the focus goes to row 0 when there are rows.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->rowCount() > 0)
            focusRow(0);
    });
}

void EditGrid::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void EditGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    paintEmptyText(this, m_emptyText);
}

int EditGrid::focusedRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void EditGrid::focusRow(int row)
{
    // The current column is kept while it is shown; otherwise the column at the header's left edge
    // is used. logicalIndexAt gives -1 when no column is there, which qMax turns into 0.
    const int column = currentIndex().isValid() && !isColumnHidden(currentIndex().column())
                           ? currentIndex().column()
                           : horizontalHeader()->logicalIndexAt(0);
    setCurrentIndex(m_model->index(row, qMax(0, column)));
}

// Leaving a row in edit posts it; a failed post brings the focus back to it.
void EditGrid::currentRowChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // current.row() is -1 when nothing is current, and the model ignores that row when repainting.
    m_model->setCurrentRow(current.row());
    // Only leaving the row in edit posts it; moving between cells of that row, or moving while
    // browsing, does nothing.
    if (m_model->state() == EditableRowsModel::State::Browse || previous.row() != m_model->editRow())
        return;
    if (!postRow()) {
        const int back = m_model->editRow();
        // The focus moves back from the event loop after this signal has finished, not while the
        // selection model is still reporting the change.
        QTimer::singleShot(0, this, [this, back] { focusRow(back); });
    }
}

void EditGrid::insertRow()
{
    if (!postRow())
        return;
    // With no focused row the new row is appended; otherwise it goes before the focused one. For
    // example, with row 3 focused the new row becomes row 3 and the old row 3 becomes row 4.
    const int row = m_model->insertNew(focusedRow() < 0 ? -1 : focusedRow());
    firstEditableCell(row);
}

void EditGrid::firstEditableCell(int row)
{
    // The current cell becomes the first shown column that is editable, skipping read-only fields;
    // with none, focusRow keeps the current column.
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QModelIndex index = m_model->index(row, column);
        if (!isColumnHidden(column) && (m_model->flags(index) & Qt::ItemIsEditable)) {
            setCurrentIndex(index);
            return;
        }
    }
    focusRow(row);
}

bool EditGrid::deleteRow()
{
    const int row = focusedRow();
    if (row < 0)
        return false;
    // A new row not yet posted is only let go; a stored one leaves its table, so the operator is asked.
    const bool stored = !(m_model->state() == EditableRowsModel::State::Insert && row == m_model->editRow());
    if (stored) {
        const QString question =
            m_deleteQuestion ? m_deleteQuestion(row) : QStringLiteral("Seçili satır tablodan silinecek. Emin misiniz?");
        if (!MessageBox::confirm(window(), question))
            return false;
    }
    // When removeRecord throws, the box is shown, false is returned and the row stays in the grid.
    return ErrorHandler::guarded(window(), [this, row] { m_model->removeRecord(row); });
}

void EditGrid::editRow()
{
    const int row = focusedRow();
    // A different row still pending is posted first; if that post fails, no edit begins.
    if (row < 0 || !postRow())
        return;
    m_model->beginEdit(row);
    // The current cell may be on a read-only field, so the focus moves to the first editable one
    // before the editor opens.
    if (!(m_model->flags(currentIndex()) & Qt::ItemIsEditable))
        firstEditableCell(row);
    edit(currentIndex());
}

bool EditGrid::postRow()
{
    if (m_model->state() == EditableRowsModel::State::Browse)
        return true;
    // NoHint commits the editor's value first, so the post writes what was typed.
    closeOpenEditor(QAbstractItemDelegate::NoHint);
    return ErrorHandler::guarded(window(), [this] { m_model->post(); });
}

void EditGrid::cancelRow()
{
    // RevertModelCache skips commitData, so the typed value never reaches the model before cancel
    // restores or removes the row.
    closeOpenEditor(QAbstractItemDelegate::RevertModelCache);
    m_model->cancel();
}

// An editor still open holds the last value typed: a post hands it to the row first, a cancel
// throws it away.
void EditGrid::closeOpenEditor(QAbstractItemDelegate::EndEditHint hint)
{
    if (state() != EditingState)
        return;
    // The focus may sit on an inner widget of a compound editor, so the search climbs to the
    // viewport's direct child.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    if (hint != QAbstractItemDelegate::RevertModelCache)
        commitData(editor);
    closeEditor(editor, hint);
}

void EditGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Insert && !ctrl) {
        insertRow();
    } else if (event->key() == Qt::Key_Delete && ctrl) {
        deleteRow();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ctrl) {
        postRow();
    } else if (event->key() == Qt::Key_F2 && m_model->state() == EditableRowsModel::State::Browse) {
        editRow();
    } else if (event->key() == Qt::Key_Escape && m_model->state() != EditableRowsModel::State::Browse) {
        cancelRow();
    } else if (copySelection(this, event)) {
        event->accept();
    } else {
        QTableView::keyPressEvent(event);
    }
}

} // namespace widgets
