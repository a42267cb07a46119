#pragma once

#include <QDialog>

// The stock code mapping window: which ETA card each VEGA stock code is booked to.
class TStokSET1 : public QDialog
{
    Q_OBJECT

public:
    explicit TStokSET1(QWidget* parent = nullptr);
};
