/*
 * Derives a line's chained discounts, its VAT base and VAT, and its cost from the line total and
 * percents.
 */
#include "transfer/LineAmounts.h"

#include "transfer/SourceInvoice.h"

namespace transfer {

LineAmounts LineAmounts::compute(const SourceLine& line, float movementPrice)
{
    LineAmounts amounts;
    const std::array<double, 4> percents{line.ISK1, line.ISK2, line.ISK3, line.ISK4};
    double sum = 0;
    for (std::size_t i = 0; i < percents.size(); ++i) {
        const double percent = percents.at(i);
        // TOTAL 100 with ISK1 10 and ISK2 5 gives discounts of 10, then 4.5, totalling 14.5. The
        // VAT base is then 85.5, and at KDV 18 the VAT is 15.39. A percent of 0 or below adds
        // nothing.
        amounts.discounts.at(i) = percent > 0 ? float((line.TOTAL - sum) * percent * 0.01) : 0.0f;
        sum += double(amounts.discounts.at(i));
    }
    amounts.discountTotal = float(sum);
    amounts.vatBase = line.TOTAL - double(amounts.discountTotal);
    amounts.vatAmount = line.KDV * 0.01 * amounts.vatBase;
    amounts.cost = float(double(movementPrice) - double(amounts.discountTotal));
    return amounts;
}

} // namespace transfer
