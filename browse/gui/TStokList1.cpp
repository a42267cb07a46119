#include "browse/gui/TStokList1.h"

TStokList1::TStokList1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("StokList1"));
    setWindowTitle(QStringLiteral("Stok List"));
    resize(940, 560);
}
