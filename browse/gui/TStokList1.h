#pragma once

#include <QMainWindow>

// The stock browser: ETA stock cards with their prices and barcodes, and label printing.
class TStokList1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TStokList1(QWidget* parent = nullptr);
};
