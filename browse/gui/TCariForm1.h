#pragma once

#include <QMainWindow>

// The customer browser: finds ETA customer accounts and opens their latest transactions.
class TCariForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TCariForm1(QWidget* parent = nullptr);
};
