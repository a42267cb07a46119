#include "mapping/gui/TMuhGrup1.h"

TMuhGrup1::TMuhGrup1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MuhGrup1"));
    setWindowTitle(QStringLiteral("Muhasebe Grup Tanımları"));
    resize(640, 420);
}
