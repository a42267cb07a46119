/*
 * Reads and edits numbers with a built-in calculator. tokens splits a line into numbers and
 * operators, number reads each number, and evaluateArithmetic folds them with multiplication and
 * division before addition and subtraction. CalcEdit shows results in the locale's form, falls
 * back to the value last given to setValue, and inserts popup pad keys at the cursor. CalcDelegate
 * and PickListDelegate put a CalcEdit or a combo box into a grid cell and write back only a
 * changed value.
 */
#include "widgets/CalcEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>

namespace widgets {

namespace {

// Splits "12,5*3-1" into numbers and operators; empty when the text is not such a line.
std::optional<QList<QString>> tokens(const QString& text)
{
    // Each match may start with spaces and takes one operator or one number with at most one point
    // or comma, digits after it optional; "1.234,5" fails because ",5" starts no token.
    static const QRegularExpression token(QStringLiteral("\\s*(\\d+(?:[.,]\\d*)?|[-+*/×÷])"));
    QList<QString> out;
    qsizetype at = 0;
    while (at < text.size()) {
        // Trailing spaces end the line; a blank text gives an empty list, which evaluateArithmetic
        // rejects.
        if (text.mid(at).trimmed().isEmpty())
            break;
        // Anchored at the offset, so a character no token starts with, such as a letter, fails the
        // whole line instead of being skipped.
        const QRegularExpressionMatch match =
            token.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        out.append(match.captured(1));
        at = match.capturedEnd();
    }
    return out;
}

std::optional<double> number(QString text, const QLocale& locale)
{
    bool ok = false;
    // The locale's reading comes first; when it fails, commas become points and the text is read
    // in C form, so a point is taken in any locale.
    double value = locale.toDouble(text, &ok);
    if (!ok)
        value = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool isOperator(const QString& token)
{
    return token.size() == 1 && QStringLiteral("+-*/×÷").contains(token.at(0));
}

} // namespace

std::optional<double> evaluateArithmetic(const QString& text, const QLocale& locale)
{
    const std::optional<QList<QString>> parts = tokens(text);
    if (!parts || parts->isEmpty())
        return std::nullopt;
    // A leading minus belongs to the first number.
    QList<QString> list = *parts;
    double sign = 1;
    if (list.first() == QStringLiteral("-")) {
        sign = -1;
        list.removeFirst();
    }
    // After the sign is taken off, a valid line alternates number and operator and so has an odd
    // count: "2--3" leaves four tokens and fails.
    if (list.size() % 2 == 0)
        return std::nullopt;
    double sum = 0;
    double term = 0;
    QChar pending = QLatin1Char('+');
    for (int i = 0; i < list.size(); i += 2) {
        // Even places must hold numbers, and each one after the first must follow an operator.
        if (isOperator(list.at(i)) || (i > 0 && !isOperator(list.at(i - 1))))
            return std::nullopt;
        const std::optional<double> value = number(list.at(i), locale);
        if (!value)
            return std::nullopt;
        const double v = i == 0 ? sign * *value : *value;
        const QChar op = i == 0 ? QLatin1Char('+') : list.at(i - 1).at(0);
        // Multiplication and division grow the open term; an addition or subtraction adds the term
        // into sum with the sign in pending and opens a new one. "2+3*4-1": term 2, then 3 grown
        // to 12, sum 14, then term 1 with pending minus gives 13.
        if (op == QLatin1Char('*') || op == QChar(0xd7)) {
            term *= v;
        } else if (op == QLatin1Char('/') || op == QChar(0xf7)) {
            // A zero divisor makes the whole line no value.
            if (v == 0)
                return std::nullopt;
            term /= v;
        } else {
            sum += pending == QLatin1Char('-') ? -term : term;
            term = v;
            pending = op;
        }
    }
    // The last term is still open and is added here.
    return sum + (pending == QLatin1Char('-') ? -term : term);
}

CalcEdit::CalcEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("CalcEdit"));
    setAlignment(Qt::AlignRight);
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("CalcDrop"));
    connect(open, &QAction::triggered, this, &CalcEdit::showPad);
    buildPad();
}

void CalcEdit::buildPad()
{
    // A popup frame closes when the operator clicks outside it; it is built once and shown again
    // on every open.
    m_pad = new QFrame(this, Qt::Popup);
    m_pad->setObjectName(QStringLiteral("CalcPad"));
    m_pad->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_pad);
    grid->setSpacing(2);
    // The decimal key is the locale's own, so what it inserts reads back through the locale.
    const QStringList keys{QStringLiteral("7"), QStringLiteral("8"),     QStringLiteral("9"), QStringLiteral("÷"),
                           QStringLiteral("4"), QStringLiteral("5"),     QStringLiteral("6"), QStringLiteral("×"),
                           QStringLiteral("1"), QStringLiteral("2"),     QStringLiteral("3"), QStringLiteral("-"),
                           QStringLiteral("0"), locale().decimalPoint(), QStringLiteral("="), QStringLiteral("+"),
                           QStringLiteral("C"), QStringLiteral("←")};
    const int side = fontMetrics().height() + 12;
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = new QToolButton;
        key->setText(keys.at(i));
        key->setObjectName(QStringLiteral("CalcKey") + QString::number(i));
        key->setFixedSize(side, side);
        // Keys take no focus, so the cursor stays in the line and insert and backspace act where
        // the operator was typing.
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QToolButton::clicked, this, [this, text = keys.at(i)] { press(text); });
        // Four keys a row: the 18 keys fill four rows and put C and ← at the start of a fifth.
        grid->addWidget(key, i / 4, i % 4);
    }
}

void CalcEdit::press(const QString& key)
{
    if (key == QStringLiteral("C")) {
        clear();
    } else if (key == QStringLiteral("←")) {
        backspace();
    } else if (key == QStringLiteral("=")) {
        // The line is replaced by its result before the pad closes.
        setValue(value());
        m_pad->hide();
    } else {
        insert(key);
    }
}

void CalcEdit::showPad()
{
    m_pad->adjustSize();
    // Right edges aligned, just below the line; adjustSize first so the pad's width is known.
    m_pad->move(mapToGlobal(QPoint(width() - m_pad->width(), height())));
    m_pad->show();
}

void CalcEdit::setValue(double value)
{
    m_value = value;
    setText(locale().toString(value, 'f', QLocale::FloatingPointShortest));
    // Selected so the next typed digit replaces the shown value.
    selectAll();
}

double CalcEdit::value() const
{
    // A blank line reads 0; other text that is no valid sum falls back to the value last given to
    // setValue: after setValue(5), "5+" still reads 5.
    return evaluateArithmetic(text(), locale()).value_or(text().trimmed().isEmpty() ? 0.0 : m_value);
}

void CalcEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showPad();
        return;
    }
    // The '=' is not inserted; the line is replaced by its result.
    if (event->text() == QStringLiteral("=")) {
        setValue(value());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QString CalcDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // An empty cell stays blank instead of showing 0.
    if (value.isNull() || !value.isValid())
        return {};
    return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
}

QWidget* CalcDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    return new CalcEdit(parent);
}

void CalcDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<CalcEdit*>(editor)->setValue(index.data(Qt::EditRole).toDouble());
}

void CalcDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const double value = static_cast<CalcEdit*>(editor)->value();
    // An unchanged number is not written back, but an empty cell is, even when the editor leaves
    // 0.
    if (index.data(Qt::EditRole).isNull() || value != index.data(Qt::EditRole).toDouble())
        model->setData(index, value);
}

PickListDelegate::PickListDelegate(QStringList items, QObject* parent)
    : QStyledItemDelegate(parent), m_items(std::move(items))
{
}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("PickList"));
    box->addItems(m_items);
    return box;
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    // Text not among the items selects the first item.
    box->setCurrentIndex(qMax(0, box->findText(index.data(Qt::EditRole).toString())));
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QComboBox*>(editor)->currentText();
    // Only a changed choice is written.
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text);
}

} // namespace widgets
