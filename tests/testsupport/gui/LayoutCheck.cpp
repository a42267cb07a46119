#include "testsupport/gui/LayoutCheck.h"

#include "widgets/DataGrid.h"
#include "widgets/GridHeader.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QToolButton>

namespace testsupport {

namespace {

QString describe(const QWidget* widget)
{
    const QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    return name + QStringLiteral(" %1x%2").arg(widget->width()).arg(widget->height());
}

QString withoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The parts a test looks at: what the operator reads or works, not a scroll area's own inner parts
// (a grid's corner button, its scroll bars), which the grid checks look at.
bool isReadOrWorked(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return false;
    }
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QProgressBar*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           qobject_cast<const QMenuBar*>(widget);
}

// The room a line edit leaves for its text: the widget less its frame and text margins.
QSize textRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // Qt's own line edit keeps 2 pixels of room beside the text.
    return contents.marginsRemoved(margins).size() - QSize(4, 0);
}

bool isCheckable(const QAbstractButton* button)
{
    return qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
}

// What a push or tool button needs for its text and icon inside its frame. (Its size hint asks for
// more: room for a style's padding that a fixed-size button may do without.)
QSize buttonNeeds(const QAbstractButton* button)
{
    const QFontMetrics metrics = button->fontMetrics();
    const QSize text(metrics.horizontalAdvance(withoutMnemonic(button->text())), metrics.height());
    const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const QSize icon = button->icon().isNull() ? QSize() : button->iconSize();
    const auto* tool = qobject_cast<const QToolButton*>(button);
    const Qt::ToolButtonStyle style = tool ? tool->toolButtonStyle() : Qt::ToolButtonTextBesideIcon;
    if (icon.isEmpty() || style == Qt::ToolButtonTextOnly)
        return text + QSize(frame, frame);
    if (style == Qt::ToolButtonIconOnly)
        return icon + QSize(frame, frame);
    if (style == Qt::ToolButtonTextUnderIcon)
        return QSize(qMax(icon.width(), text.width()) + frame, icon.height() + text.height() + frame);
    return QSize(icon.width() + 4 + text.width() + frame, qMax(icon.height(), text.height()) + frame);
}

// Why the text of `widget` does not fit it, or nothing.
QString cutText(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        const QSize room = textRoom(edit);
        const QSize text(metrics.horizontalAdvance(edit->text()), metrics.height());
        if (text.width() > room.width() || text.height() > room.height())
            return QStringLiteral("text \"%1\" needs %2x%3").arg(edit->text()).arg(text.width()).arg(text.height());
        return {};
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        // An editable box shows its text in its own line edit, checked as one; a fixed one in its field.
        if (box->isEditable())
            return {};
        const QSize hint = box->sizeHint();
        if (hint.width() > box->width() || hint.height() > box->height())
            return QStringLiteral("items need %1x%2").arg(hint.width()).arg(hint.height());
        return {};
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        // A tab's text with the room the style keeps beside it.
        const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            const QString text = withoutMnemonic(tabs->tabText(i));
            if (tabs->tabRect(i).width() < metrics.horizontalAdvance(text) + space ||
                !widget->rect().contains(tabs->tabRect(i)))
                return QStringLiteral("tab \"%1\"").arg(tabs->tabText(i));
        }
        return {};
    }
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
        for (QAction* action : bar->actions()) {
            if (action->isVisible() && !bar->rect().contains(bar->actionGeometry(action)))
                return QStringLiteral("menu \"%1\"").arg(withoutMnemonic(action->text()));
        }
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("text needs %1 high").arg(label->heightForWidth(label->width()));
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !isCheckable(button)) {
        const QSize needed = buttonNeeds(button);
        if (needed.width() > button->width() || needed.height() > button->height())
            return QStringLiteral("text \"%1\" needs %2x%3")
                .arg(button->text())
                .arg(needed.width())
                .arg(needed.height());
        return {};
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(widget)) {
        const QSize needed(metrics.horizontalAdvance(bar->text()), metrics.height());
        if (needed.width() > bar->width() || needed.height() > bar->height())
            return QStringLiteral("text \"%1\" needs %2x%3").arg(bar->text()).arg(needed.width()).arg(needed.height());
        return {};
    }
    // Check boxes and captions need what their own size hint asks for.
    const QSize hint = widget->sizeHint();
    if (hint.width() > widget->width() || hint.height() > widget->height())
        return QStringLiteral("needs %1x%2").arg(hint.width()).arg(hint.height());
    return {};
}

// The room a header section leaves for its caption: the section less the style's margins, and its
// sort arrow where it shows one.
int captionRoom(const QHeaderView* header, int column)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int room = header->sectionSize(column) - 2 * margin;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
        room -= header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
    return room;
}

int captionWidth(const QHeaderView* header, const QString& caption)
{
    return header->fontMetrics().horizontalAdvance(caption);
}

} // namespace

QString cutParts(const QWidget* window)
{
    QStringList faults;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !isReadOrWorked(widget))
            continue;
        // Inside each widget it lies in, up to the window: a part beyond its toolbar's edge is cut too.
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            const QRect at(widget->mapTo(up, QPoint()), widget->size());
            if (!up->rect().contains(at)) {
                faults.append(describe(widget) +
                              QStringLiteral(": outside %1 at %2,%3").arg(describe(up)).arg(at.x()).arg(at.y()));
                break;
            }
            if (up == window)
                break;
        }
        const QString cut = cutText(widget);
        if (!cut.isEmpty())
            faults.append(describe(widget) + QStringLiteral(": ") + cut);
    }
    return faults.join(QLatin1Char('\n'));
}

QString cutColumns(const widgets::DataGrid* grid)
{
    QStringList faults;
    const auto* header = qobject_cast<const widgets::GridHeader*>(grid->horizontalHeader());
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
        const int width = grid->columnWidth(column);
        // A caption too long for its column is shown cut, ending in "…", never cut unmarked.
        const QString shown = header ? header->shownText(column) : caption;
        const bool marked = shown.endsWith(u'…') && caption.startsWith(shown.chopped(1));
        if (captionRoom(grid->horizontalHeader(), column) < captionWidth(grid->horizontalHeader(), caption)
                ? !marked
                : shown != caption)
            faults.append(QStringLiteral("%1: caption \"%2\" shown as \"%3\" at %4")
                              .arg(grid->objectName(), caption, shown)
                              .arg(width));
        if (grid->contentWidth(column) > width)
            faults.append(QStringLiteral("%1: values of \"%2\" need %3, have %4")
                              .arg(grid->objectName(), caption)
                              .arg(grid->contentWidth(column))
                              .arg(width));
    }
    return faults.join(QLatin1Char('\n'));
}

} // namespace testsupport
