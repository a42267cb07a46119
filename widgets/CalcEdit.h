#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

#include <optional>

class QFrame;

namespace widgets {

// The value of a calculator line: numbers in the locale's form (or with a point), joined by
// + - * / (also × ÷), multiplication and division first. Nothing, or anything else, is no value.
std::optional<double> evaluateArithmetic(const QString& text, const QLocale& locale);

// A number editor with a calculator: the operator types a number or a sum ("12*2,5"), or opens
// the key pad (Alt+Down, F4 or the button). The value is the line's result.
class CalcEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CalcEdit(QWidget* parent = nullptr);

    void setValue(double value);
    // The line's result; the last valid value while the line is not a valid sum.
    double value() const;
    void showPad();
    QFrame* pad() const { return m_pad; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPad();
    void press(const QString& key);

    QFrame* m_pad = nullptr;
    double m_value = 0;
};

class CalcDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// A column picked from fixed items, an empty item among them.
class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    PickListDelegate(QStringList items, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_items;
};

} // namespace widgets
