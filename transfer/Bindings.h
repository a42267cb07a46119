#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <variant>

namespace transfer {

// A parameter value with the type it is bound as: 32-bit integer, double, single, text or date-time.
using BoundValue = std::variant<qint32, double, float, QString, QDateTime>;

struct Binding
{
    QString name;
    BoundValue value;
};

// The named values of one statement, in the order they were set.
class Bindings
{
public:
    Bindings& set(const QString& name, BoundValue value);
    const BoundValue* find(const QString& name) const;
    const QList<Binding>& items() const { return m_items; }

private:
    QList<Binding> m_items;
};

} // namespace transfer
