#include "browse/gui/TCariForm1.h"

TCariForm1::TCariForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CariForm1"));
    setWindowTitle(QStringLiteral("Cari Liste"));
    resize(900, 520);
}
