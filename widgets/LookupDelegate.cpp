/*
 * LookupEdit is a line edit whose completer shows a LookupListModel in a table popup. Typing
 * narrows the model and opens the popup, and Alt+Down, F4 or the drop icon show the whole list at
 * the current key. Only activating a popup row sets the key and emits picked. LookupDelegate
 * creates that editor for a cell, fills it from the cell's edit value, commits on picked and
 * writes the key back only when it changed. The cell itself shows the list's text for its key.
 */
#include "widgets/LookupDelegate.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace widgets {

namespace {

// The popup is at least this wide, even in a narrow column.
constexpr int kPopupMinimumWidth = 420;

} // namespace

LookupEdit::LookupEdit(const LookupList* list, int popupHeight, QWidget* parent)
    : QLineEdit(parent), m_list(list), m_model(new LookupListModel(this)), m_completer(new QCompleter(this)),
      m_popup(new QTableView), m_popupHeight(popupHeight)
{
    setObjectName(QStringLiteral("LookupEdit"));
    m_model->setList(list);
    // Rows of one fixed height: the view never measures the whole list.
    m_popup->setObjectName(QStringLiteral("LookupPopup"));
    m_popup->verticalHeader()->hide();
    m_popup->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed row height also gives how many rows fit in popupHeight: with popupHeight 300 and
    // rows 20 high, 15 rows show, and at least one always does.
    m_popup->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_popup->horizontalHeader()->hide();
    m_popup->horizontalHeader()->setStretchLastSection(true);
    m_popup->setShowGrid(false);
    m_popup->setWordWrap(false);
    m_popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Unfiltered mode leaves all narrowing to LookupListModel; the completer shows its rows as
    // given.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setModel(m_model);
    m_completer->setPopup(m_popup);
    m_completer->setWidget(this);
    m_completer->setMaxVisibleItems(qMax(1, m_popupHeight / m_popup->verticalHeader()->defaultSectionSize()));
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, &LookupEdit::pick);
    connect(this, &QLineEdit::textEdited, this, &LookupEdit::narrow);

    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("LookupDrop"));
    connect(drop, &QAction::triggered, this, &LookupEdit::showList);
}

void LookupEdit::setKey(const QString& key)
{
    m_key = key;
    setText(m_list->displayText(key));
    selectAll();
}

void LookupEdit::narrow(const QString& typed)
{
    m_model->setFilter(typed);
    openPopup();
    // The first match becomes current, so the top match is ready to pick.
    if (m_model->rowCount() > 0)
        m_popup->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void LookupEdit::showList()
{
    m_model->setFilter(QString());
    openPopup();
    const int row = m_list->find(m_key);
    if (row >= 0) {
        // The list row is mapped to its model row, then to the completer's own model.
        const QModelIndex index = m_completer->completionModel()->index(m_model->modelRow(row), 0);
        m_popup->setCurrentIndex(index);
        m_popup->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
}

void LookupEdit::openPopup()
{
    const int width = qMax(this->width(), kPopupMinimumWidth);
    // The first column takes two thirds of the width; the last stretches over the rest.
    m_popup->setColumnWidth(0, width * 2 / 3);
    m_completer->complete(QRect(0, 0, width, height()));
}

void LookupEdit::pick(const QModelIndex& index)
{
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model());
    // Activation may report an index of the completer's proxy, so the key is read from the source
    // row, mapped back to its list row.
    const QModelIndex source = proxy ? proxy->mapToSource(index) : index;
    if (!source.isValid())
        return;
    setKey(m_list->key(m_model->listRow(source.row())));
    emit picked();
}

void LookupEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showList();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

LookupDelegate::LookupDelegate(const LookupList* list, int popupHeight, QObject* parent)
    : QStyledItemDelegate(parent), m_list(list), m_popupHeight(popupHeight)
{
}

QString LookupDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    Q_UNUSED(locale);
    return m_list->displayText(value.toString());
}

QWidget* LookupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto* editor = new LookupEdit(m_list, m_popupHeight, parent);
    connect(editor, &LookupEdit::picked, this,
            [this, editor] { emit const_cast<LookupDelegate*>(this)->commitData(editor); });
    return editor;
}

void LookupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<LookupEdit*>(editor)->setKey(index.data(Qt::EditRole).toString());
}

void LookupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString& key = static_cast<LookupEdit*>(editor)->key();
    // An unchanged key is not written, so merely opening and leaving the editor does not touch the
    // model.
    if (key != index.data(Qt::EditRole).toString())
        model->setData(index, key);
}

} // namespace widgets
