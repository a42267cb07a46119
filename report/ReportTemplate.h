#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A report template: a page holding bands, the bands holding objects. All lengths are millimetres,
// object positions are relative to the top-left corner of their band. Plain values throughout, so
// the designer can copy, compare and undo them.
namespace report {

enum class BandKind
{
    ReportTitle,
    PageHeader,
    MasterHeader,
    MasterData,
    MasterFooter,
    DetailHeader,
    DetailData,
    DetailFooter,
    Summary,
    PageFooter,
};

enum class ObjectKind
{
    Text,
    Line,
    Rectangle,
    Image,
    Barcode,
    CheckBox,
};

enum class BarcodeKind
{
    Ean13,
    Ean8,
    Code128,
    // EAN-13 or EAN-8 when the value is a valid one, otherwise Code 128: prints every barcode a card
    // may carry, the program's own automatic numbers among them.
    EanOrCode128,
};

struct TextFont
{
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextFont&) const = default;
};

struct Frame
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double widthMm = 0.2;

    bool any() const { return left || top || right || bottom; }
    static Frame box(double widthMm = 0.2) { return {true, true, true, true, widthMm}; }
    bool operator==(const Frame&) const = default;
};

struct ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QRectF rectMm;
    // Text: literal text with [fields]; barcode: the value, a literal or [field]; check box: [field].
    QString text;
    TextFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Frame frame;
    bool wordWrap = false;
    bool canGrow = false;
    // Line, rectangle and check box. A line runs from the rectangle's top-left to its bottom-right.
    double lineWidthMm = 0.2;
    QImage image;
    BarcodeKind barcodeKind = BarcodeKind::Ean13;
    bool barcodeText = true;

    bool operator==(const ReportObject& other) const;
};

struct Band
{
    BandKind kind = BandKind::MasterData;
    double heightMm = 10;
    // Data bands: the dataset whose rows they repeat over.
    QString dataset;
    // Detail data: a detail row belongs to the master row whose masterField equals its detailField.
    // Both empty: every detail row belongs to every master row.
    QString masterField;
    QString detailField;
    // Headers: printed again at the top of each new page while their rows go on.
    bool repeatOnNewPage = false;
    QList<ReportObject> objects;

    bool operator==(const Band&) const = default;
};

struct PageSetup
{
    // "A4", "A5", "Letter" or "Özel" (custom); sizeMm is the portrait size either way.
    QString paper = QStringLiteral("A4");
    QSizeF sizeMm{210, 297};
    bool landscape = false;
    QMarginsF marginsMm{10, 10, 10, 10};

    QSizeF orientedSizeMm() const { return landscape ? sizeMm.transposed() : sizeMm; }
    bool operator==(const PageSetup&) const = default;
};

// Labels: the data band is one label, repeated across a grid on each sheet. The grid is placed
// from the page's corner (margins do not apply). A roll printer is a 1 x 1 grid on a label-sized page.
struct LabelGrid
{
    int columns = 0;
    int rows = 0;
    QSizeF labelMm;
    QPointF firstOffsetMm;
    QSizeF spacingMm;
    // Labels left empty at the start of the first sheet (a partly used sheet).
    int skip = 0;

    bool enabled() const { return columns > 0 && rows > 0; }
    int perSheet() const { return columns * rows; }
    bool operator==(const LabelGrid&) const = default;
};

struct ReportTemplate
{
    QString title;
    PageSetup page;
    LabelGrid labels;
    QList<Band> bands;

    const Band* band(BandKind kind) const;
    Band* band(BandKind kind);
    bool operator==(const ReportTemplate&) const = default;
};

// Turkish names, as the designer and the error messages show them.
QString bandKindName(BandKind kind);

} // namespace report
