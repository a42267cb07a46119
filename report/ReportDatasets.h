#pragma once

#include <QString>

namespace report {

// The datasets the program's templates bind to: the stock labels, the invoice and its lines.
inline const QString kStockDataset = QStringLiteral("frStokDB1");
inline const QString kInvoiceDataset = QStringLiteral("frFatura1");
inline const QString kInvoiceLineDataset = QStringLiteral("frFaturaHar1");

} // namespace report
