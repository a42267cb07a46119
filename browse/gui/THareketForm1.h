#pragma once

#include <QMainWindow>

// The latest ledger movements of the customer focused in the customer browser.
class THareketForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit THareketForm1(QWidget* parent = nullptr);
};
