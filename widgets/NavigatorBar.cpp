/*
 * A row of five tool buttons bound to an EditGrid. Each click calls the grid's insert, delete,
 * edit, post or cancel slot. updateButtons sets which buttons are enabled from the grid model's
 * editing state and row count whenever the model reports a state change, inserted or removed rows,
 * or a reset.
 */
#include "widgets/NavigatorBar.h"

#include "widgets/EditGrid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QToolButton>

namespace widgets {

NavigatorBar::NavigatorBar(EditGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("Navigator1"));
    // The layout is installed on the bar here, before addButton, which adds each button through
    // layout().
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_insert = addButton(QStringLiteral("NavInsert"), QStringLiteral("+"), QStringLiteral("Ekle (Insert)"));
    m_delete = addButton(QStringLiteral("NavDelete"), QStringLiteral("−"), QStringLiteral("Sil (Ctrl+Delete)"));
    m_edit = addButton(QStringLiteral("NavEdit"), QStringLiteral("▲"), QStringLiteral("Düzenle (F2)"));
    m_post = addButton(QStringLiteral("NavPost"), QStringLiteral("✓"), QStringLiteral("Kaydet (Ctrl+Enter)"));
    m_cancel = addButton(QStringLiteral("NavCancel"), QStringLiteral("✕"), QStringLiteral("Vazgeç (Esc)"));
    layout->addStretch();

    connect(m_insert, &QToolButton::clicked, grid, &EditGrid::insertRow);
    connect(m_delete, &QToolButton::clicked, grid, &EditGrid::deleteRow);
    connect(m_edit, &QToolButton::clicked, grid, &EditGrid::editRow);
    connect(m_post, &QToolButton::clicked, grid, &EditGrid::postRow);
    connect(m_cancel, &QToolButton::clicked, grid, &EditGrid::cancelRow);
    EditableRowsModel* model = grid->editableModel();
    connect(model, &EditableRowsModel::stateChanged, this, &NavigatorBar::updateButtons);
    connect(model, &QAbstractItemModel::rowsInserted, this, &NavigatorBar::updateButtons);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &NavigatorBar::updateButtons);
    connect(model, &QAbstractItemModel::modelReset, this, &NavigatorBar::updateButtons);
    // Called once so the buttons match the model before any signal arrives.
    updateButtons();
}

QToolButton* NavigatorBar::addButton(const QString& name, const QString& glyph, const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // Buttons take no focus, so a click leaves keyboard focus on the grid.
    button->setFocusPolicy(Qt::NoFocus);
    const int side = fontMetrics().height() + 10;
    button->setFixedSize(side, side);
    layout()->addWidget(button);
    return button;
}

void NavigatorBar::updateButtons()
{
    const EditableRowsModel* model = m_grid->editableModel();
    const bool browsing = model->state() == EditableRowsModel::State::Browse;
    const bool hasRows = model->rowCount() > 0;
    // Insert stays enabled in every state. Delete needs a row, and edit needs a row and browse
    // state. Post and cancel are enabled only while not browsing. For example, an empty model in
    // browse state leaves only insert enabled.
    m_insert->setEnabled(true);
    m_delete->setEnabled(hasRows);
    m_edit->setEnabled(browsing && hasRows);
    m_post->setEnabled(!browsing);
    m_cancel->setEnabled(!browsing);
}

} // namespace widgets
