/*
 * Lays out a paper group (preset, width, height, orientation and four margins) beside a checkable
 * label-grid group, fills both from a template, and reads them back as a PageSetup and a LabelGrid
 * on request. The paper presets keep their size in millimetres as combo item data. paperChosen
 * copies a preset's size into the width and height boxes and disables them, while the entry with
 * an empty size enables them for free input. The template passed in is only read; the caller takes
 * page() and labels() and applies them.
 */
#include "report/gui/PageDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace report::gui {

namespace {

// Sizes are portrait width by height in millimetres. The last entry's default QSizeF is empty,
// which paperChosen treats as a custom size.
const QList<QPair<QString, QSizeF>>& papers()
{
    static const QList<QPair<QString, QSizeF>> list{
        {u"A4"_s, {210, 297}}, {u"A5"_s, {148, 210}}, {u"Letter"_s, {215.9, 279.4}}, {u"Özel"_s, {}}};
    return list;
}

// The range is set before the value, so a stored value above the spin box's default maximum is
// kept rather than cut. Values outside 0 to 2000 are clamped.
QDoubleSpinBox* millimetres(const QString& name, double value)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setRange(0, 2000);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(u" mm"_s);
    box->setValue(value);
    return box;
}

// The caller chooses the lower bound; every count is capped at 100.
QSpinBox* count(const QString& name, int value, int minimum)
{
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, 100);
    box->setValue(value);
    return box;
}

} // namespace

PageDialog::PageDialog(const ReportTemplate& report, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"pageDialog"_s);
    setWindowTitle(u"Sayfa Ayarları"_s);
    const PageSetup& page = report.page;
    auto* paper = new QGroupBox(u"Kağıt"_s);
    auto* paperForm = new QFormLayout(paper);
    m_paper = new QComboBox;
    m_paper->setObjectName(u"pagePaper"_s);
    for (const auto& [name, size] : papers())
        m_paper->addItem(name, size);
    // findText gives -1 for a paper name not in the list, and the dialog falls back to the first
    // preset. The paperChosen call below then overwrites the stored width and height with that
    // preset's size.
    m_paper->setCurrentIndex(std::max(0, m_paper->findText(page.paper)));
    m_width = millimetres(u"pageWidth"_s, page.sizeMm.width());
    m_height = millimetres(u"pageHeight"_s, page.sizeMm.height());
    m_orientation = new QComboBox;
    m_orientation->setObjectName(u"pageOrientation"_s);
    m_orientation->addItems({u"Dikey"_s, u"Yatay"_s});
    // Index 1 means landscape, the same test that page() applies.
    m_orientation->setCurrentIndex(page.landscape ? 1 : 0);
    paperForm->addRow(u"Kağıt"_s, m_paper);
    paperForm->addRow(u"Genişlik"_s, m_width);
    paperForm->addRow(u"Yükseklik"_s, m_height);
    paperForm->addRow(u"Yön"_s, m_orientation);
    // The order left, top, right, bottom matches the row names below and the QMarginsF argument
    // order in page().
    const QList<double> margins{page.marginsMm.left(), page.marginsMm.top(), page.marginsMm.right(),
                                page.marginsMm.bottom()};
    const QStringList names{u"Sol kenar"_s, u"Üst kenar"_s, u"Sağ kenar"_s, u"Alt kenar"_s};
    for (int i = 0; i < 4; ++i) {
        m_margins.append(millimetres(u"pageMargin%1"_s.arg(i), margins.at(i)));
        paperForm->addRow(names.at(i), m_margins.last());
    }
    // activated fires only on the operator's choice, so only that choice and the first call below
    // replace the sizes. The first call also sets whether the width and height boxes are enabled.
    connect(m_paper, &QComboBox::activated, this, &PageDialog::paperChosen);
    paperChosen();

    const LabelGrid& grid = report.labels;
    m_grid = new QGroupBox(u"Etiket yerleşimi"_s);
    m_grid->setObjectName(u"pageLabels"_s);
    m_grid->setCheckable(true);
    m_grid->setChecked(grid.enabled());
    auto* gridForm = new QFormLayout(m_grid);
    // Zero columns or rows are shown as 1, which is the spin boxes' minimum.
    m_columns = count(u"labelColumns"_s, std::max(grid.columns, 1), 1);
    m_rows = count(u"labelRows"_s, std::max(grid.rows, 1), 1);
    m_labelWidth = millimetres(u"labelWidth"_s, grid.labelMm.width());
    m_labelHeight = millimetres(u"labelHeight"_s, grid.labelMm.height());
    m_spacingX = millimetres(u"labelSpacingX"_s, grid.spacingMm.width());
    m_spacingY = millimetres(u"labelSpacingY"_s, grid.spacingMm.height());
    m_offsetX = millimetres(u"labelOffsetX"_s, grid.firstOffsetMm.x());
    m_offsetY = millimetres(u"labelOffsetY"_s, grid.firstOffsetMm.y());
    // Skip may be 0, unlike columns and rows.
    m_skip = count(u"labelSkip"_s, grid.skip, 0);
    gridForm->addRow(u"Sütun"_s, m_columns);
    gridForm->addRow(u"Satır"_s, m_rows);
    gridForm->addRow(u"Etiket genişliği"_s, m_labelWidth);
    gridForm->addRow(u"Etiket yüksekliği"_s, m_labelHeight);
    gridForm->addRow(u"Yatay aralık"_s, m_spacingX);
    gridForm->addRow(u"Dikey aralık"_s, m_spacingY);
    gridForm->addRow(u"İlk etiket solda"_s, m_offsetX);
    gridForm->addRow(u"İlk etiket üstte"_s, m_offsetY);
    gridForm->addRow(u"Atlanacak etiket"_s, m_skip);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(u"Tamam"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Vazgeç"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* columns = new QHBoxLayout;
    columns->addWidget(paper);
    columns->addWidget(m_grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

void PageDialog::paperChosen()
{
    const QSizeF size = m_paper->currentData().toSizeF();
    // The custom entry's size is empty, and so would be any preset with a zero side.
    const bool custom = size.isEmpty();
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    // With a custom size, the boxes keep whatever they already hold.
    if (!custom) {
        m_width->setValue(size.width());
        m_height->setValue(size.height());
    }
}

PageSetup PageDialog::page() const
{
    PageSetup page;
    // The paper is stored by its display name, which the constructor later looks up with findText.
    page.paper = m_paper->currentText();
    // Width and height are stored as entered, whatever the orientation; landscape is kept as a
    // separate flag.
    page.sizeMm = QSizeF(m_width->value(), m_height->value());
    page.landscape = m_orientation->currentIndex() == 1;
    page.marginsMm = QMarginsF(m_margins.at(0)->value(), m_margins.at(1)->value(), m_margins.at(2)->value(),
                               m_margins.at(3)->value());
    return page;
}

LabelGrid PageDialog::labels() const
{
    // With the group unchecked, the entered values are dropped and a default LabelGrid is
    // returned.
    if (!m_grid->isChecked())
        return {};
    LabelGrid grid;
    grid.columns = m_columns->value();
    grid.rows = m_rows->value();
    grid.labelMm = QSizeF(m_labelWidth->value(), m_labelHeight->value());
    grid.spacingMm = QSizeF(m_spacingX->value(), m_spacingY->value());
    grid.firstOffsetMm = QPointF(m_offsetX->value(), m_offsetY->value());
    grid.skip = m_skip->value();
    return grid;
}

} // namespace report::gui
