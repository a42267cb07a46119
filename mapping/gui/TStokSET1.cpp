#include "mapping/gui/TStokSET1.h"

TStokSET1::TStokSET1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StokSET1"));
    setWindowTitle(QStringLiteral("Bağlantılar"));
    resize(760, 520);
}
