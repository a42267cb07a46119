/*
 * Shows the properties of the first selected object, or of a band, on one of three stacked pages,
 * and turns each widget change into an editor edit. show() records the selection and band that
 * later edits target. It loads the widgets while m_showing is set, so the change signals raised by
 * its own setValue and setChecked calls write nothing back. Object widgets go through editObjects,
 * which applies one named edit to every selected object, while band widgets call the editor's band
 * methods directly. Every applied change emits edited().
 */
#include "report/gui/PropertyPane.h"

#include "report/FieldFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace report::gui {

namespace {

// The range runs negative so that positions left of or above the band's origin can be entered.
// With keyboard tracking off, valueChanged fires when typing is finished or the arrows are used,
// not for every digit, so each typed value makes one editor change.
QDoubleSpinBox* millimetres(const QString& name, double maximum = 2000)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setRange(-maximum, maximum);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(u" mm"_s);
    box->setKeyboardTracking(false);
    return box;
}

QCheckBox* check(const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

// Each entry keeps its value as item data, which select() later looks up.
QComboBox* choice(const QString& name, const QList<QPair<QString, QVariant>>& items)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    return box;
}

// Rows too long for a narrow pane put their editor below the label instead of scrolling sideways.
QFormLayout* formOn(QWidget* page)
{
    auto* form = new QFormLayout(page);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    return form;
}

// findData gives -1 when no entry holds the value, and the first entry is then shown.
void select(QComboBox* box, const QVariant& value)
{
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

} // namespace

// The page order is placeholder 0, object 1, band 2, and show() switches pages by these indexes.
PropertyPane::PropertyPane(TemplateEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(u"propertyPane"_s);
    m_pages = new QStackedWidget;
    m_pages->addWidget(new QLabel(u"Bir nesne ya da bant seçin."_s));
    m_pages->addWidget(buildObjectPage());
    m_pages->addWidget(buildBandPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addStretch();
}

QWidget* PropertyPane::buildObjectPage()
{
    auto* page = new QWidget;
    auto* form = formOn(page);
    m_x = millimetres(u"propX"_s);
    m_y = millimetres(u"propY"_s);
    m_width = millimetres(u"propWidth"_s);
    m_height = millimetres(u"propHeight"_s);
    for (QDoubleSpinBox* box : {m_x, m_y, m_width, m_height})
        connect(box, &QDoubleSpinBox::valueChanged, this, &PropertyPane::applyRect);
    form->addRow(u"Sol"_s, m_x);
    form->addRow(u"Üst"_s, m_y);
    form->addRow(u"Genişlik"_s, m_width);
    form->addRow(u"Yükseklik"_s, m_height);

    m_text = new QLineEdit;
    m_text->setObjectName(u"propText"_s);
    // editingFinished fires on Enter or when focus leaves, so the text becomes one edit rather
    // than one per keystroke.
    connect(m_text, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_text->text();
        editObjects(u"Metin"_s, [&](ReportObject& o) { o.text = text; });
    });
    form->addRow(u"Metin"_s, m_text);
    m_format = choice(u"propFormat"_s, {{u"(yok)"_s, u""_s},
                                        {u"Tutar 1.234,50"_s, u"tutar"_s},
                                        {u"Tarih gg.aa.yyyy"_s, u"tarih"_s},
                                        {u"0 ondalık"_s, u"0"_s},
                                        {u"2 ondalık"_s, u"2"_s},
                                        {u"3 ondalık"_s, u"3"_s}});
    connect(m_format, &QComboBox::activated, this, [this] {
        const QString format = m_format->currentData().toString();
        // withFormat writes the format into the object's text, and show() reads it back from the
        // text with formatOf; no separate format field exists.
        editObjects(u"Biçim"_s, [&](ReportObject& o) { o.text = FieldFormat::withFormat(o.text, format); });
    });
    form->addRow(u"Biçim"_s, m_format);

    m_family = new QFontComboBox;
    m_family->setObjectName(u"propFont"_s);
    // A minimum width of 12 characters keeps long family names from widening the pane.
    m_family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_family->setMinimumContentsLength(12);
    // setCurrentFont in show() also raises this signal; the m_showing check in editObjects stops
    // that from becoming an edit.
    connect(m_family, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        editObjects(u"Yazı tipi"_s, [&](ReportObject& o) { o.font.family = font.family(); });
    });
    form->addRow(u"Yazı tipi"_s, m_family);
    m_size = new QDoubleSpinBox;
    m_size->setObjectName(u"propFontSize"_s);
    m_size->setRange(4, 96);
    m_size->setDecimals(1);
    m_size->setSuffix(u" pt"_s);
    m_size->setKeyboardTracking(false);
    connect(m_size, &QDoubleSpinBox::valueChanged, this,
            [this](double size) { editObjects(u"Yazı boyu"_s, [&](ReportObject& o) { o.font.pointSize = size; }); });
    form->addRow(u"Boyut"_s, m_size);
    m_bold = check(u"propBold"_s, u"Kalın"_s);
    m_italic = check(u"propItalic"_s, u"İtalik"_s);
    connect(m_bold, &QCheckBox::toggled, this,
            [this](bool on) { editObjects(u"Kalın"_s, [&](ReportObject& o) { o.font.bold = on; }); });
    connect(m_italic, &QCheckBox::toggled, this,
            [this](bool on) { editObjects(u"İtalik"_s, [&](ReportObject& o) { o.font.italic = on; }); });
    auto* style = new QHBoxLayout;
    style->addWidget(m_bold);
    style->addWidget(m_italic);
    form->addRow(QString(), style);

    // Alignment flags are stored as int data so that show() can find each one by the masked value
    // of the object's alignment.
    m_horizontal = choice(
        u"propAlignH"_s,
        {{u"Sola"_s, int(Qt::AlignLeft)}, {u"Ortaya"_s, int(Qt::AlignHCenter)}, {u"Sağa"_s, int(Qt::AlignRight)}});
    m_vertical = choice(
        u"propAlignV"_s,
        {{u"Üste"_s, int(Qt::AlignTop)}, {u"Ortaya"_s, int(Qt::AlignVCenter)}, {u"Alta"_s, int(Qt::AlignBottom)}});
    connect(m_horizontal, &QComboBox::activated, this, &PropertyPane::applyAlignment);
    connect(m_vertical, &QComboBox::activated, this, &PropertyPane::applyAlignment);
    form->addRow(u"Yatay hizalama"_s, m_horizontal);
    form->addRow(u"Dikey hizalama"_s, m_vertical);

    // Two by two, so the pane stays narrow enough to leave the page most of the window.
    auto* frame = new QGridLayout;
    const QStringList sides{u"Sol"_s, u"Üst"_s, u"Sağ"_s, u"Alt"_s};
    for (int i = 0; i < 4; ++i) {
        m_frame.append(check(u"propFrame%1"_s.arg(i), sides.at(i)));
        connect(m_frame.last(), &QCheckBox::toggled, this, &PropertyPane::applyFrame);
        // Side i goes to row i / 2 and column i % 2: left and top on the first row, right and
        // bottom on the second.
        frame->addWidget(m_frame.last(), i / 2, i % 2);
    }
    form->addRow(u"Çerçeve"_s, frame);
    m_wordWrap = check(u"propWordWrap"_s, u"Sözcük kaydır"_s);
    m_canGrow = check(u"propCanGrow"_s, u"Uzayabilir"_s);
    connect(m_wordWrap, &QCheckBox::toggled, this,
            [this](bool on) { editObjects(u"Sözcük kaydır"_s, [&](ReportObject& o) { o.wordWrap = on; }); });
    connect(m_canGrow, &QCheckBox::toggled, this,
            [this](bool on) { editObjects(u"Uzayabilir"_s, [&](ReportObject& o) { o.canGrow = on; }); });
    form->addRow(QString(), m_wordWrap);
    form->addRow(QString(), m_canGrow);
    m_lineWidth = millimetres(u"propLineWidth"_s, 10);
    // millimetres() allowed -10 to 10, but a width cannot be negative, so the range is narrowed to
    // 0 to 10 with a 0.1 step.
    m_lineWidth->setRange(0, 10);
    m_lineWidth->setSingleStep(0.1);
    m_lineWidth->setDecimals(2);
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        editObjects(u"Çizgi kalınlığı"_s, [&](ReportObject& o) {
            // Both widths take the value because show() reads the frame width for text objects and
            // the line width for all other kinds.
            o.lineWidthMm = width;
            o.frame.widthMm = width;
        });
    });
    form->addRow(u"Çizgi kalınlığı"_s, m_lineWidth);
    m_barcodeKind = choice(u"propBarcodeKind"_s, {{u"EAN-13"_s, int(BarcodeKind::Ean13)},
                                                  {u"EAN-8"_s, int(BarcodeKind::Ean8)},
                                                  {u"Code 128"_s, int(BarcodeKind::Code128)},
                                                  {u"EAN, değilse Code 128"_s, int(BarcodeKind::EanOrCode128)}});
    connect(m_barcodeKind, &QComboBox::activated, this, [this] {
        const auto kind = BarcodeKind(m_barcodeKind->currentData().toInt());
        editObjects(u"Barkod türü"_s, [&](ReportObject& o) { o.barcodeKind = kind; });
    });
    form->addRow(u"Barkod türü"_s, m_barcodeKind);
    m_barcodeText = check(u"propBarcodeText"_s, u"Barkodun altında metni"_s);
    connect(m_barcodeText, &QCheckBox::toggled, this,
            [this](bool on) { editObjects(u"Barkod metni"_s, [&](ReportObject& o) { o.barcodeText = on; }); });
    form->addRow(QString(), m_barcodeText);
    return page;
}

QWidget* PropertyPane::buildBandPage()
{
    auto* page = new QWidget;
    auto* form = formOn(page);
    m_bandHeight = millimetres(u"propBandHeight"_s);
    m_bandHeight->setMinimum(1);
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        // This box bypasses editObjects, so it checks m_showing itself; without the check, show()
        // loading a band's height would write that height back as an edit.
        if (!m_showing) {
            m_editor.setBandHeight(m_band, height);
            emit edited();
        }
    });
    form->addRow(u"Bant yüksekliği"_s, m_bandHeight);
    m_dataset = new QComboBox;
    m_dataset->setObjectName(u"propDataset"_s);
    // activated is raised only by the operator, so show() setting the text does not trigger an
    // edit here.
    connect(m_dataset, &QComboBox::activated, this, [this] {
        const QString dataset = m_dataset->currentText();
        m_editor.editBand(m_band, u"Veri kümesi"_s, [&](Band& band) { band.dataset = dataset; });
        emit edited();
    });
    form->addRow(u"Veri kümesi"_s, m_dataset);
    return page;
}

void PropertyPane::setDatasets(const QStringList& datasets)
{
    m_dataset->clear();
    // The leading empty entry lets a band be set to no dataset.
    m_dataset->addItem(QString());
    m_dataset->addItems(datasets);
}

void PropertyPane::show(const QList<ObjectRef>& selection, int band)
{
    m_selection = selection;
    m_band = band;
    m_showing = true;
    // Only the first object's values are shown, but edits still apply to every selected object.
    const ReportObject* object = selection.isEmpty() ? nullptr : m_editor.object(selection.first());
    const QList<Band>& bands = m_editor.report().bands;
    if (object) {
        m_pages->setCurrentIndex(1);
        m_x->setValue(object->rectMm.x());
        m_y->setValue(object->rectMm.y());
        m_width->setValue(object->rectMm.width());
        m_height->setValue(object->rectMm.height());
        m_text->setText(object->text);
        select(m_format, FieldFormat::formatOf(object->text));
        m_family->setCurrentFont(QFont(object->font.family));
        m_size->setValue(object->font.pointSize);
        m_bold->setChecked(object->font.bold);
        m_italic->setChecked(object->font.italic);
        // The masks split the stored alignment into the horizontal and vertical parts that the two
        // combos hold.
        select(m_horizontal, int(object->alignment & Qt::AlignHorizontal_Mask));
        select(m_vertical, int(object->alignment & Qt::AlignVertical_Mask));
        const QList<bool> sides{object->frame.left, object->frame.top, object->frame.right, object->frame.bottom};
        for (int i = 0; i < 4; ++i)
            m_frame.at(i)->setChecked(sides.at(i));
        m_wordWrap->setChecked(object->wordWrap);
        m_canGrow->setChecked(object->canGrow);
        // Text objects show their frame width and other kinds their line width, mirroring the two
        // fields that the width box writes.
        m_lineWidth->setValue(object->kind == ObjectKind::Text ? object->frame.widthMm : object->lineWidthMm);
        select(m_barcodeKind, int(object->barcodeKind));
        m_barcodeText->setChecked(object->barcodeText);
        const bool barcode = object->kind == ObjectKind::Barcode;
        // Barcode settings are loaded for every object but can be edited only on barcodes.
        m_barcodeKind->setEnabled(barcode);
        m_barcodeText->setEnabled(barcode);
    } else if (band >= 0 && band < bands.size()) {
        m_pages->setCurrentIndex(2);
        m_bandHeight->setValue(bands.at(band).heightMm);
        const bool dataBand =
            bands.at(band).kind == BandKind::MasterData || bands.at(band).kind == BandKind::DetailData;
        m_dataset->setEnabled(dataBand);
        m_dataset->setCurrentText(bands.at(band).dataset);
    } else {
        m_pages->setCurrentIndex(0);
    }
    // The flag is cleared only after every widget is loaded, so none of their signals counts as an
    // edit.
    m_showing = false;
}

void PropertyPane::editObjects(const QString& name, const std::function<void(ReportObject&)>& edit)
{
    // Edits are dropped while show() is loading the widgets, and when nothing is selected.
    if (m_showing || m_selection.isEmpty())
        return;
    m_editor.editObjects(m_selection, name, edit);
    emit edited();
}

void PropertyPane::applyRect()
{
    if (m_showing || m_selection.isEmpty())
        return;
    // The boxes show the first object: the others move with it, and take a width or height only
    // when that box was changed.
    const QRectF first = m_editor.object(m_selection.first())->rectMm;
    const QPointF moved = QPointF(m_x->value(), m_y->value()) - first.topLeft();
    // Negative sizes are taken as 0.
    const double width = std::max(0.0, m_width->value());
    const double height = std::max(0.0, m_height->value());
    // qFuzzyCompare cannot compare against zero, so both sides are shifted by 1. Example: the
    // first object is at (5, 5) with size 40 × 10, and X is set to 8. moved is then (3, 0) and the
    // sizes are unchanged, so every selected object moves 3 mm right and keeps its own width and
    // height.
    const bool newWidth = !qFuzzyCompare(1 + width, 1 + first.width());
    const bool newHeight = !qFuzzyCompare(1 + height, 1 + first.height());
    editObjects(u"Konum ve boyut"_s, [&](ReportObject& o) {
        o.rectMm.translate(moved);
        if (newWidth)
            o.rectMm.setWidth(width);
        if (newHeight)
            o.rectMm.setHeight(height);
    });
}

void PropertyPane::applyAlignment()
{
    // The two combo values are OR-ed into one alignment, which replaces each object's whole
    // alignment.
    const auto alignment = Qt::Alignment(m_horizontal->currentData().toInt() | m_vertical->currentData().toInt());
    editObjects(u"Hizalama"_s, [&](ReportObject& o) { o.alignment = alignment; });
}

void PropertyPane::applyFrame()
{
    // All four boxes are read, so toggling one side gives every selected object all four sides as
    // shown, not only the toggled one.
    const bool left = m_frame.at(0)->isChecked();
    const bool top = m_frame.at(1)->isChecked();
    const bool right = m_frame.at(2)->isChecked();
    const bool bottom = m_frame.at(3)->isChecked();
    editObjects(u"Çerçeve"_s, [&](ReportObject& o) {
        o.frame.left = left;
        o.frame.top = top;
        o.frame.right = right;
        o.frame.bottom = bottom;
    });
}

} // namespace report::gui
