#pragma once

#include <array>

namespace transfer {

struct SourceLine;

// Discounts, VAT and cost of one line, shared by its invoice line and its stock movement. Each
// discount is taken on what the earlier ones left (TOTAL less all discounts before it), rounded to
// single precision, and those rounded values are what the next one subtracts.
struct LineAmounts
{
    std::array<float, 5> discounts{}; // the fifth is always 0
    float discountTotal = 0;
    double vatBase = 0;
    double vatAmount = 0;
    float cost = 0; // movement unit price less the discount total

    static LineAmounts compute(const SourceLine& line, float movementPrice);
};

} // namespace transfer
