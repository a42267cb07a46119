#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace browse {

// Gives every barcode row of the company an automatic code: "78" and a running number of at least
// six digits from 0, in the order of the current barcodes. Each row is updated by its own key, so a
// card's barcodes stay distinct, and all rows change in one transaction or none does.
class BarcodeRenumbering
{
public:
    static QString code(int runningNumber);

    explicit BarcodeRenumbering(db::Connection& eta) : m_eta(eta) {}

    // The number of barcode rows renumbered.
    int run();

private:
    db::Connection& m_eta;
};

} // namespace browse
