#include "browse/gui/THareketForm1.h"

THareketForm1::THareketForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HareketForm1"));
    setWindowTitle(QStringLiteral("Hareketler"));
    resize(820, 420);
}
