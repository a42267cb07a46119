#pragma once

#include "widgets/LookupList.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

class QCompleter;
class QTableView;

namespace widgets {

// The editor of a lookup column: shows the picked row's text; typing narrows the drop-down to
// the rows containing the typed text; Alt+Down or F4 opens the whole list. Only a row picked
// from the list changes the key.
class LookupEdit : public QLineEdit
{
    Q_OBJECT

public:
    LookupEdit(const LookupList* list, int popupHeight, QWidget* parent = nullptr);

    void setKey(const QString& key);
    const QString& key() const { return m_key; }
    void showList();
    QTableView* popup() const { return m_popup; }

signals:
    void picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void narrow(const QString& typed);
    void openPopup();
    void pick(const QModelIndex& index);

    const LookupList* m_list;
    LookupListModel* m_model;
    QCompleter* m_completer;
    QTableView* m_popup;
    QString m_key;
    int m_popupHeight;
};

// A column whose cells hold a key of a lookup list: the cell shows the list's first text for
// the key, the editor is a LookupEdit. The list must outlive the delegate's editors.
class LookupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LookupDelegate(const LookupList* list, int popupHeight, QObject* parent = nullptr);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const LookupList* m_list;
    int m_popupHeight;
};

} // namespace widgets
