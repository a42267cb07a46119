#pragma once

#include "report/ReportTemplate.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;

namespace report::gui {

// Paper, orientation and margins of a template, and its label grid (columns, rows, label size,
// spacing, first label's offset, labels to skip on the first sheet).
class PageDialog : public QDialog
{
    Q_OBJECT

public:
    PageDialog(const ReportTemplate& report, QWidget* parent = nullptr);

    PageSetup page() const;
    LabelGrid labels() const;

private:
    void paperChosen();

    QComboBox* m_paper = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QComboBox* m_orientation = nullptr;
    QList<QDoubleSpinBox*> m_margins;
    QGroupBox* m_grid = nullptr;
    QSpinBox* m_columns = nullptr;
    QSpinBox* m_rows = nullptr;
    QDoubleSpinBox* m_labelWidth = nullptr;
    QDoubleSpinBox* m_labelHeight = nullptr;
    QDoubleSpinBox* m_spacingX = nullptr;
    QDoubleSpinBox* m_spacingY = nullptr;
    QDoubleSpinBox* m_offsetX = nullptr;
    QDoubleSpinBox* m_offsetY = nullptr;
    QSpinBox* m_skip = nullptr;
};

} // namespace report::gui
