/*
 * Keeps a statement's values as a list searched linearly: set replaces the value of a name already
 * present in its original place, else appends, so each name appears once; find gives null for an
 * unset name.
 */
#include "transfer/Bindings.h"

namespace transfer {

Bindings& Bindings::set(const QString& name, BoundValue value)
{
    for (Binding& binding : m_items) {
        if (binding.name == name) {
            binding.value = std::move(value);
            return *this;
        }
    }
    m_items.append({name, std::move(value)});
    return *this;
}

const BoundValue* Bindings::find(const QString& name) const
{
    for (const Binding& binding : m_items) {
        if (binding.name == name)
            return &binding.value;
    }
    return nullptr;
}

} // namespace transfer
