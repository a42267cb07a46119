#pragma once

#include "report/ReportTemplate.h"

#include <QList>
#include <QString>

namespace report {

// One encoded barcode: its dark bars as runs of modules, or the reason it cannot be encoded.
struct BarcodeSymbol
{
    struct Run
    {
        int start = 0;
        int width = 0;
    };

    QString error;
    QList<Run> bars;
    int modules = 0;
    // Light modules a scanner needs on either side.
    int quietLeft = 0;
    int quietRight = 0;
    QString text;

    bool isValid() const { return error.isEmpty(); }
    int totalModules() const { return quietLeft + modules + quietRight; }
};

// EAN-13, EAN-8 and Code 128 through libzint. A value that cannot be encoded as it stands gives a
// symbol with a Turkish error, never a different code: EAN values need all their digits with a
// correct check digit, and Code 128 carries only ISO 8859-1 characters. The open kind EanOrCode128
// draws a valid EAN value as that EAN and any other value as Code 128.
class Barcode
{
public:
    static BarcodeSymbol encode(BarcodeKind kind, const QString& value);
    static QString kindName(BarcodeKind kind);
};

} // namespace report
