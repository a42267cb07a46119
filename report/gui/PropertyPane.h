#pragma once

#include "report/TemplateEditor.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QStackedWidget;

namespace report::gui {

// Edits the selection: position and size in millimetres, text with its format, font, alignment,
// frame, word wrap, can grow, line width and barcode kind; with no object selected, the current
// band's height and dataset. Every edit is one step of the editor, applied to all selected objects.
class PropertyPane : public QWidget
{
    Q_OBJECT

public:
    PropertyPane(TemplateEditor& editor, QWidget* parent = nullptr);

    void setDatasets(const QStringList& datasets);
    // Shows the selection's values (the first selected object's).
    void show(const QList<ObjectRef>& selection, int band);

signals:
    void edited();

private:
    QWidget* buildObjectPage();
    QWidget* buildBandPage();
    void editObjects(const QString& name, const std::function<void(ReportObject&)>& edit);
    void applyRect();
    void applyAlignment();
    void applyFrame();

    TemplateEditor& m_editor;
    QList<ObjectRef> m_selection;
    int m_band = -1;
    bool m_showing = false;

    QStackedWidget* m_pages = nullptr;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_format = nullptr;
    QFontComboBox* m_family = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QComboBox* m_horizontal = nullptr;
    QComboBox* m_vertical = nullptr;
    QList<QCheckBox*> m_frame;
    QCheckBox* m_wordWrap = nullptr;
    QCheckBox* m_canGrow = nullptr;
    QDoubleSpinBox* m_lineWidth = nullptr;
    QComboBox* m_barcodeKind = nullptr;
    QCheckBox* m_barcodeText = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QComboBox* m_dataset = nullptr;
};

} // namespace report::gui
