#include "browse/gui/TFatList1.h"

TFatList1::TFatList1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FatList1"));
    setWindowTitle(QStringLiteral("Fatura Listesi"));
    resize(940, 560);
}
