#pragma once

#include <QMainWindow>

// The invoice browser: ETA invoices with their lines, and invoice printing.
class TFatList1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFatList1(QWidget* parent = nullptr);
};
