#pragma once

#include "widgets/EditableRowsModel.h"

#include <QAbstractItemDelegate>
#include <QTableView>

#include <functional>

namespace widgets {

// A grid that edits the rows of an EditableRowsModel: a row indicator at the left, a row posted
// when the focus leaves it, and the keys of a data-aware grid (Insert adds a row, Ctrl+Delete
// deletes one, F2 edits, Ctrl+Enter posts, Escape cancels). Deleting a stored row asks first.
// Failures of a post or a delete are shown by the error handler and leave the row as it was.
// It looks and copies as the read-only grid does (setUpGrid), without its sorting.
class EditGrid : public QTableView
{
    Q_OBJECT

public:
    explicit EditGrid(QWidget* parent = nullptr);

    void setEditableModel(EditableRowsModel* model);
    // The question asked before a stored row is deleted, naming that row.
    void setDeleteQuestion(std::function<QString(int row)> question) { m_deleteQuestion = std::move(question); }
    EditableRowsModel* editableModel() const { return m_model; }

    const QString& emptyText() const { return m_emptyText; }
    void setEmptyText(const QString& text);

    // The navigator's commands; false when a write failed (or the operator kept the row).
    void insertRow();
    bool deleteRow();
    void editRow();
    bool postRow();
    void cancelRow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void currentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void focusRow(int row);
    int focusedRow() const;
    void firstEditableCell(int row);
    void closeOpenEditor(QAbstractItemDelegate::EndEditHint hint);

    EditableRowsModel* m_model = nullptr;
    std::function<QString(int row)> m_deleteQuestion;
    QString m_emptyText;
};

} // namespace widgets
