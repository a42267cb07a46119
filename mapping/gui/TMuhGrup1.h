#pragma once

#include <QDialog>

// The accounting group window: which ETA accounting code each VEGA withholding text stands for.
class TMuhGrup1 : public QDialog
{
    Q_OBJECT

public:
    explicit TMuhGrup1(QWidget* parent = nullptr);
};
