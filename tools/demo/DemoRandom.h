#pragma once

#include <QtGlobal>

namespace demo {

// splitmix64. The standard library's distributions differ between library versions; this gives the
// same numbers for the same seed everywhere, so a demo data set can be rebuilt exactly.
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // 0 .. bound-1; 0 for an empty range.
    int below(int bound) { return bound <= 0 ? 0 : int(next() % quint64(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }

    template <typename List> const auto& pick(const List& list) { return list.at(below(int(list.size()))); }

private:
    quint64 m_state;
};

} // namespace demo
