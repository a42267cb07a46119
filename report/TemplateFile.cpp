/*
 * Writes templates as indented JSON and reads them back, checking each value as it is read. The
 * read helpers throw Damaged for malformed content, and checkSizes throws Unprintable for sizes
 * outside the limits. fromBytes turns both into a ReportError that names the file, and save runs
 * the same size checks before writing through db::SafeFile. Enum values are stored as names from
 * the tables below, which are searched in both directions. Writers leave out false flags, empty
 * text and frames with no side, and readers restore those from the struct defaults.
 */
#include "report/TemplateFile.h"

#include "db/SafeFile.h"
#include "report/ReportError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace report {

// Every written file carries this name, and reading checks it before anything else.
const QString TemplateFile::kFormatName = u"velkoran-rapor"_s;

namespace {

// Ordered pairs searched linearly. The first entry of each table also serves as nameOf's fallback.
template <typename Enum> using Names = std::initializer_list<std::pair<Enum, QLatin1StringView>>;

const Names<BandKind> kBandNames = {
    {BandKind::ReportTitle, "reportTitle"_L1},   {BandKind::PageHeader, "pageHeader"_L1},
    {BandKind::MasterHeader, "masterHeader"_L1}, {BandKind::MasterData, "masterData"_L1},
    {BandKind::MasterFooter, "masterFooter"_L1}, {BandKind::DetailHeader, "detailHeader"_L1},
    {BandKind::DetailData, "detailData"_L1},     {BandKind::DetailFooter, "detailFooter"_L1},
    {BandKind::Summary, "summary"_L1},           {BandKind::PageFooter, "pageFooter"_L1},
};

const Names<ObjectKind> kObjectNames = {
    {ObjectKind::Text, "text"_L1},   {ObjectKind::Line, "line"_L1},       {ObjectKind::Rectangle, "rectangle"_L1},
    {ObjectKind::Image, "image"_L1}, {ObjectKind::Barcode, "barcode"_L1}, {ObjectKind::CheckBox, "checkBox"_L1},
};

const Names<BarcodeKind> kBarcodeNames = {
    {BarcodeKind::Ean13, "ean13"_L1},
    {BarcodeKind::Ean8, "ean8"_L1},
    {BarcodeKind::Code128, "code128"_L1},
    {BarcodeKind::EanOrCode128, "eanOrCode128"_L1},
};

// Horizontal and vertical names are joined as "horizontal vertical", so AlignRight | AlignBottom
// is written as "right bottom".
const Names<Qt::Alignment> kHorizontalNames = {
    {Qt::AlignLeft, "left"_L1},
    {Qt::AlignHCenter, "center"_L1},
    {Qt::AlignRight, "right"_L1},
};

const Names<Qt::Alignment> kVerticalNames = {
    {Qt::AlignTop, "top"_L1},
    {Qt::AlignVCenter, "middle"_L1},
    {Qt::AlignBottom, "bottom"_L1},
};

template <typename Enum> QString nameOf(const Names<Enum>& names, Enum value)
{
    for (const auto& [v, name] : names) {
        if (v == value)
            return name;
    }
    // A value missing from the table is written under the first name. For example, an alignment
    // with no horizontal flag is written as "left".
    return names.begin()->second;
}

// Thrown inside the reader; load() turns it into the message that names the file.
struct Damaged
{
    QString reason;
};

// Sizes no printer takes, or that would make the layout run away (a 3000 mm page, a grid of
// 46341 x 46341 labels): refused when a template is read or saved.
struct Unprintable
{
    QString reason;
};

constexpr double kMaxSideMm = 2000;
constexpr int kMaxLabels = 500;

bool isSide(double mm)
{
    return mm >= 1 && mm <= kMaxSideMm; // false for NaN too
}

bool isDistance(double mm)
{
    return mm >= 0 && mm <= kMaxSideMm;
}

QString millimetres(QSizeF size)
{
    return u"%1 × %2 mm"_s.arg(size.width()).arg(size.height());
}

void checkPage(const PageSetup& page)
{
    // Checks the portrait size first, then that each margin lies from 0 to 2000 mm, then that the
    // margins leave room on the oriented page. Example: A4 landscape is 297 mm wide, so 150 mm
    // left and right margins (300 mm) are refused.
    if (!isSide(page.sizeMm.width()) || !isSide(page.sizeMm.height()))
        throw Unprintable{
            u"kağıt boyutu %1; her kenar 1 ile %2 mm arasında olmalı"_s.arg(millimetres(page.sizeMm)).arg(kMaxSideMm)};
    const QMarginsF& m = page.marginsMm;
    for (double side : {m.left(), m.top(), m.right(), m.bottom()}) {
        if (!isDistance(side))
            throw Unprintable{u"kenar boşluğu %1 mm; 0 ile %2 mm arasında olmalı"_s.arg(side).arg(kMaxSideMm)};
    }
    const QSizeF size = page.orientedSizeMm();
    if (m.left() + m.right() >= size.width() || m.top() + m.bottom() >= size.height())
        throw Unprintable{u"kenar boşlukları %1 sayfada yazacak yer bırakmıyor"_s.arg(millimetres(size))};
}

void checkLabels(const LabelGrid& grid)
{
    // A disabled grid, with no columns or no rows, is not checked at all.
    if (!grid.enabled())
        return;
    // The product is taken in qint64 so that large counts such as 46341 × 46341 cannot overflow
    // int before the comparison.
    if (qint64(grid.columns) * grid.rows > kMaxLabels)
        throw Unprintable{u"etiket ızgarası %1 × %2; bir sayfada en çok %3 etiket olabilir"_s.arg(grid.columns)
                              .arg(grid.rows)
                              .arg(kMaxLabels)};
    if (!isSide(grid.labelMm.width()) || !isSide(grid.labelMm.height()))
        throw Unprintable{u"etiket boyutu %1; her kenar 1 ile %2 mm arasında olmalı"_s.arg(millimetres(grid.labelMm))
                              .arg(kMaxSideMm)};
    for (double mm :
         {grid.firstOffsetMm.x(), grid.firstOffsetMm.y(), grid.spacingMm.width(), grid.spacingMm.height()}) {
        if (!isDistance(mm))
            throw Unprintable{
                u"etiket aralığı ya da ilk etiketin yeri %1 mm; 0 ile %2 mm arasında olmalı"_s.arg(mm).arg(kMaxSideMm)};
    }
    // skip is limited to the per-sheet maximum, not to this grid's perSheet().
    if (grid.skip > kMaxLabels)
        throw Unprintable{u"atlanacak etiket sayısı %1; en çok %2 olabilir"_s.arg(grid.skip).arg(kMaxLabels)};
}

void checkSizes(const ReportTemplate& report)
{
    checkPage(report.page);
    checkLabels(report.labels);
    for (const Band& band : report.bands) {
        // Only the upper limit is checked here. readBand refuses negative heights, and the editor
        // never sets a height below 1 mm.
        if (band.heightMm > kMaxSideMm)
            throw Unprintable{u"'%1' bandının yüksekliği %2 mm; en çok %3 mm olabilir"_s.arg(bandKindName(band.kind))
                                  .arg(band.heightMm)
                                  .arg(kMaxSideMm)};
    }
}

// The array under the key; an empty one when the key is missing.
QJsonArray arrayAt(const QJsonObject& parent, const QString& key)
{
    const QJsonValue value = parent.value(key);
    // A missing key yields an empty array, while a present key of another type is damage.
    if (!value.isUndefined() && !value.isArray())
        throw Damaged{u"'%1' bir liste olmalı"_s.arg(key)};
    return value.toArray();
}

template <typename Enum> Enum valueOf(const Names<Enum>& names, const QString& name, const QString& what)
{
    for (const auto& [v, n] : names) {
        if (n == name)
            return v;
    }
    throw Damaged{u"bilinmeyen %1 '%2'"_s.arg(what, name)};
}

QJsonObject objectAt(const QJsonObject& parent, const QString& key)
{
    const QJsonValue value = parent.value(key);
    if (!value.isObject())
        throw Damaged{u"'%1' bölümü eksik"_s.arg(key)};
    return value.toObject();
}

double number(const QJsonObject& o, const QString& key, std::optional<double> fallback = std::nullopt)
{
    const QJsonValue value = o.value(key);
    // The fallback applies only when the key is missing. A present non-number, null included, is
    // damage, and so is a missing key when there is no fallback.
    if (value.isUndefined() && fallback)
        return *fallback;
    if (!value.isDouble())
        throw Damaged{u"'%1' değeri sayı değil"_s.arg(key)};
    return value.toDouble();
}

int whole(const QJsonObject& o, const QString& key, int fallback)
{
    // The int fallback converts to optional<double>. Example: 3.0 gives 3, while 2.5 and -1 are
    // refused.
    const double value = number(o, key, fallback);
    if (value != int(value) || value < 0)
        throw Damaged{u"'%1' değeri sıfır ya da pozitif bir tam sayı olmalı"_s.arg(key)};
    return int(value);
}

QString text(const QJsonObject& o, const QString& key, const QString& fallback = {})
{
    const QJsonValue value = o.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        throw Damaged{u"'%1' değeri metin değil"_s.arg(key)};
    return value.toString();
}

bool flag(const QJsonObject& o, const QString& key)
{
    const QJsonValue value = o.value(key);
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        throw Damaged{u"'%1' değeri true ya da false olmalı"_s.arg(key)};
    return value.toBool();
}

QJsonArray numbers(std::initializer_list<double> values)
{
    QJsonArray array;
    for (double v : values)
        array.append(v);
    return array;
}

QList<double> numberList(const QJsonObject& o, const QString& key, int count)
{
    // A missing key or a non-array gives an empty array, which fails the exact count check.
    const QJsonArray array = o.value(key).toArray();
    if (array.size() != count)
        throw Damaged{u"'%1' %2 sayı içermeli"_s.arg(key).arg(count)};
    QList<double> values;
    for (const QJsonValue& v : array) {
        if (!v.isDouble())
            throw Damaged{u"'%1' değeri sayı değil"_s.arg(key)};
        values.append(v.toDouble());
    }
    return values;
}

QJsonObject writeFont(const TextFont& font)
{
    QJsonObject o{{u"family"_s, font.family}, {u"size"_s, font.pointSize}};
    if (font.bold)
        o.insert(u"bold"_s, true);
    if (font.italic)
        o.insert(u"italic"_s, true);
    return o;
}

TextFont readFont(const QJsonObject& o)
{
    TextFont font;
    font.family = text(o, u"family"_s, font.family);
    font.pointSize = number(o, u"size"_s, font.pointSize);
    // Sizes must be above 0 and at most 400 points.
    if (font.pointSize <= 0 || font.pointSize > 400)
        throw Damaged{u"yazı boyutu geçersiz"_s};
    font.bold = flag(o, u"bold"_s);
    font.italic = flag(o, u"italic"_s);
    return font;
}

QString frameText(const Frame& frame)
{
    QStringList sides;
    if (frame.left)
        sides << u"left"_s;
    if (frame.top)
        sides << u"top"_s;
    if (frame.right)
        sides << u"right"_s;
    if (frame.bottom)
        sides << u"bottom"_s;
    // Example: left and bottom give "left bottom". No sides give an empty string, and writeObject
    // writes the key only when a side is set.
    return sides.join(u' ');
}

Frame readFrame(const QJsonObject& o)
{
    Frame frame;
    // A missing key reads as an empty string, leaving every side off. A repeated side is harmless,
    // and any other word is damage.
    for (const QString& side : text(o, u"frame"_s).split(u' ', Qt::SkipEmptyParts)) {
        bool* target = side == u"left"_s     ? &frame.left
                       : side == u"top"_s    ? &frame.top
                       : side == u"right"_s  ? &frame.right
                       : side == u"bottom"_s ? &frame.bottom
                                             : nullptr;
        if (!target)
            throw Damaged{u"bilinmeyen çerçeve kenarı '%1'"_s.arg(side)};
        *target = true;
    }
    frame.widthMm = number(o, u"frameWidth"_s, frame.widthMm);
    return frame;
}

QJsonObject writeObject(const ReportObject& object)
{
    const QRectF& r = object.rectMm;
    QJsonObject o{{u"kind"_s, nameOf(kObjectNames, object.kind)},
                  {u"rect"_s, numbers({r.x(), r.y(), r.width(), r.height()})}};
    // Text is written for every kind when it is not empty. The switch writes only the fields the
    // kind uses, and on reading, any missing field keeps its ReportObject default.
    if (!object.text.isEmpty())
        o.insert(u"text"_s, object.text);
    switch (object.kind) {
    case ObjectKind::Text:
        o.insert(u"font"_s, writeFont(object.font));
        // The masks split the flags into one horizontal and one vertical part, each written by
        // name.
        o.insert(u"align"_s, QString(nameOf(kHorizontalNames, object.alignment & Qt::AlignHorizontal_Mask) + u' ' +
                                     nameOf(kVerticalNames, object.alignment & Qt::AlignVertical_Mask)));
        if (object.wordWrap)
            o.insert(u"wordWrap"_s, true);
        if (object.canGrow)
            o.insert(u"canGrow"_s, true);
        break;
    case ObjectKind::Line:
    case ObjectKind::Rectangle:
    case ObjectKind::CheckBox:
        o.insert(u"lineWidth"_s, object.lineWidthMm);
        break;
    case ObjectKind::Image: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        object.image.save(&buffer, "PNG");
        // The image is embedded as PNG bytes in base64 text inside the JSON.
        o.insert(u"png"_s, QString::fromLatin1(png.toBase64()));
        break;
    }
    case ObjectKind::Barcode:
        o.insert(u"barcode"_s, nameOf(kBarcodeNames, object.barcodeKind));
        o.insert(u"humanReadable"_s, object.barcodeText);
        o.insert(u"font"_s, writeFont(object.font));
        break;
    }
    if (object.frame.any()) {
        o.insert(u"frame"_s, frameText(object.frame));
        o.insert(u"frameWidth"_s, object.frame.widthMm);
    }
    return o;
}

Qt::Alignment readAlignment(const QString& value)
{
    const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
    // Exactly two words are required, horizontal first, each checked against its own table.
    if (parts.size() != 2)
        throw Damaged{u"hizalama '%1' anlaşılamadı"_s.arg(value)};
    return valueOf(kHorizontalNames, parts.at(0), u"hizalama"_s) | valueOf(kVerticalNames, parts.at(1), u"hizalama"_s);
}

ReportObject readObject(const QJsonObject& o)
{
    ReportObject object;
    object.kind = valueOf(kObjectNames, text(o, u"kind"_s), u"nesne türü"_s);
    const QList<double> r = numberList(o, u"rect"_s, 4);
    // Width and height must not be negative; the position may have any value.
    if (r.at(2) < 0 || r.at(3) < 0)
        throw Damaged{u"nesne boyutu eksi olamaz"_s};
    object.rectMm = QRectF(r.at(0), r.at(1), r.at(2), r.at(3));
    object.text = text(o, u"text"_s);
    if (o.contains(u"font"_s))
        object.font = readFont(objectAt(o, u"font"_s));
    if (o.contains(u"align"_s))
        object.alignment = readAlignment(text(o, u"align"_s));
    object.wordWrap = flag(o, u"wordWrap"_s);
    object.canGrow = flag(o, u"canGrow"_s);
    object.lineWidthMm = number(o, u"lineWidth"_s, object.lineWidthMm);
    object.frame = readFrame(o);
    // An image object without "png" decodes to no bytes, which fails to load and is reported as
    // damage.
    if (object.kind == ObjectKind::Image) {
        const QByteArray png = QByteArray::fromBase64(text(o, u"png"_s).toLatin1());
        if (!object.image.loadFromData(png, "PNG"))
            throw Damaged{u"gömülü resim okunamadı"_s};
    }
    if (object.kind == ObjectKind::Barcode) {
        object.barcodeKind = valueOf(kBarcodeNames, text(o, u"barcode"_s), u"barkod türü"_s);
        // toBool(true) gives true both when the key is missing and when it holds a non-boolean.
        object.barcodeText = o.value(u"humanReadable"_s).toBool(true);
    }
    return object;
}

QJsonObject writeBand(const Band& band)
{
    // kind, height and the objects array are always written, the array even when it is empty.
    QJsonObject o{{u"kind"_s, nameOf(kBandNames, band.kind)}, {u"height"_s, band.heightMm}};
    if (!band.dataset.isEmpty())
        o.insert(u"dataset"_s, band.dataset);
    // Both fields are written whenever either is set, so the pair reads back unchanged.
    if (!band.masterField.isEmpty() || !band.detailField.isEmpty()) {
        o.insert(u"masterField"_s, band.masterField);
        o.insert(u"detailField"_s, band.detailField);
    }
    if (band.repeatOnNewPage)
        o.insert(u"repeatOnNewPage"_s, true);
    QJsonArray objects;
    for (const ReportObject& object : band.objects)
        objects.append(writeObject(object));
    o.insert(u"objects"_s, objects);
    return o;
}

Band readBand(const QJsonObject& o)
{
    Band band;
    band.kind = valueOf(kBandNames, text(o, u"kind"_s), u"bant türü"_s);
    // The height has no fallback, so it is required.
    band.heightMm = number(o, u"height"_s);
    if (band.heightMm < 0)
        throw Damaged{u"bant yüksekliği eksi olamaz"_s};
    band.dataset = text(o, u"dataset"_s);
    band.masterField = text(o, u"masterField"_s);
    band.detailField = text(o, u"detailField"_s);
    band.repeatOnNewPage = flag(o, u"repeatOnNewPage"_s);
    for (const QJsonValue& value : arrayAt(o, u"objects"_s)) {
        if (!value.isObject())
            throw Damaged{u"nesne listesi bozuk"_s};
        band.objects.append(readObject(value.toObject()));
    }
    return band;
}

QJsonObject writePage(const PageSetup& page)
{
    const QMarginsF& m = page.marginsMm;
    // The size is stored in portrait, and orientation is stored separately, matching PageSetup.
    return {{u"paper"_s, page.paper},
            {u"size"_s, numbers({page.sizeMm.width(), page.sizeMm.height()})},
            {u"orientation"_s, page.landscape ? u"landscape"_s : u"portrait"_s},
            {u"margins"_s, numbers({m.left(), m.top(), m.right(), m.bottom()})}};
}

PageSetup readPage(const QJsonObject& o)
{
    PageSetup page;
    page.paper = text(o, u"paper"_s, page.paper);
    // size (2 numbers) and margins (4 numbers) are required. paper and orientation fall back to
    // "A4" and portrait.
    const QList<double> size = numberList(o, u"size"_s, 2);
    if (size.at(0) <= 0 || size.at(1) <= 0)
        throw Damaged{u"kağıt boyutu geçersiz"_s};
    page.sizeMm = QSizeF(size.at(0), size.at(1));
    const QString orientation = text(o, u"orientation"_s, u"portrait"_s);
    if (orientation != u"portrait"_s && orientation != u"landscape"_s)
        throw Damaged{u"bilinmeyen sayfa yönü '%1'"_s.arg(orientation)};
    page.landscape = orientation == u"landscape"_s;
    const QList<double> m = numberList(o, u"margins"_s, 4);
    page.marginsMm = QMarginsF(m.at(0), m.at(1), m.at(2), m.at(3));
    return page;
}

QJsonObject writeLabels(const LabelGrid& grid)
{
    return {{u"columns"_s, grid.columns},
            {u"rows"_s, grid.rows},
            {u"labelSize"_s, numbers({grid.labelMm.width(), grid.labelMm.height()})},
            {u"firstOffset"_s, numbers({grid.firstOffsetMm.x(), grid.firstOffsetMm.y()})},
            {u"spacing"_s, numbers({grid.spacingMm.width(), grid.spacingMm.height()})},
            {u"skip"_s, grid.skip}};
}

LabelGrid readLabels(const QJsonObject& o)
{
    LabelGrid grid;
    // The section is written only for an enabled grid, so when it is present, columns and rows
    // must both be at least 1.
    grid.columns = whole(o, u"columns"_s, 0);
    grid.rows = whole(o, u"rows"_s, 0);
    if (!grid.enabled())
        throw Damaged{u"etiket ızgarası en az bir sütun ve bir satır içermeli"_s};
    const QList<double> size = numberList(o, u"labelSize"_s, 2);
    const QList<double> offset = numberList(o, u"firstOffset"_s, 2);
    const QList<double> spacing = numberList(o, u"spacing"_s, 2);
    if (size.at(0) <= 0 || size.at(1) <= 0)
        throw Damaged{u"etiket boyutu geçersiz"_s};
    grid.labelMm = QSizeF(size.at(0), size.at(1));
    grid.firstOffsetMm = QPointF(offset.at(0), offset.at(1));
    grid.spacingMm = QSizeF(spacing.at(0), spacing.at(1));
    grid.skip = whole(o, u"skip"_s, 0);
    return grid;
}

ReportTemplate readTemplate(const QJsonObject& root)
{
    ReportTemplate report;
    report.title = text(root, u"title"_s);
    report.page = readPage(objectAt(root, u"page"_s));
    // Without the section, the grid keeps its disabled default.
    if (root.contains(u"labels"_s))
        report.labels = readLabels(objectAt(root, u"labels"_s));
    for (const QJsonValue& value : arrayAt(root, u"bands"_s)) {
        if (!value.isObject())
            throw Damaged{u"bant listesi bozuk"_s};
        const Band band = readBand(value.toObject());
        // A second band of the same kind is refused, which keeps ReportTemplate::band unambiguous.
        if (report.band(band.kind))
            throw Damaged{u"'%1' bandı iki kez var"_s.arg(bandKindName(band.kind))};
        report.bands.append(band);
    }
    // Size limits are checked only after the whole template has parsed, so structural damage is
    // reported first.
    checkSizes(report);
    return report;
}

} // namespace

QByteArray TemplateFile::toBytes(const ReportTemplate& report)
{
    QJsonObject root;
    if (!report.title.isEmpty())
        root.insert(u"title"_s, report.title);
    root.insert(u"page"_s, writePage(report.page));
    if (report.labels.enabled())
        root.insert(u"labels"_s, writeLabels(report.labels));
    QJsonArray bands;
    for (const Band& band : report.bands)
        bands.append(writeBand(band));
    root.insert(u"bands"_s, bands);
    // JSON objects come out in key order; the format name and version are written first by hand,
    // so that even a file cut short still says what it is.
    const QByteArray body = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // toJson puts the opening brace on its own first line. mid() drops that line, and the
    // hand-written brace, format and version lines take its place, with a trailing comma before
    // the rest. root always holds "page" and "bands", so something always follows that comma.
    return "{\n    \"format\": \"" + kFormatName.toUtf8() + "\",\n    \"version\": " + QByteArray::number(kVersion) +
           ",\n" + body.mid(body.indexOf('\n') + 1);
}

ReportTemplate TemplateFile::fromBytes(const QByteArray& bytes, const QString& fileName)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // A failed parse yields an empty object, which fails the format check and ends in one of the
    // two errors below.
    const QJsonObject root = document.object();
    const bool ours = root.value(u"format"_s).toString() == kFormatName;
    if (!ours) {
        // A damaged file of ours still starts with our format name.
        if (parseError.error != QJsonParseError::NoError && bytes.left(200).contains(kFormatName.toUtf8()))
            throw ReportError(u"'%1' rapor şablonu bozuk: dosya yarım ya da bozulmuş."_s.arg(fileName));
        throw ReportError(u"'%1' bir Velkoran rapor şablonu değil; yazdırılmadı."_s.arg(fileName));
    }
    const QJsonValue version = root.value(u"version"_s);
    // The version must be a whole number of at least 1; 0 and 1.5 are both refused.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt())
        throw ReportError(u"'%1' rapor şablonu bozuk: sürüm numarası okunamadı."_s.arg(fileName));
    if (version.toInt() > kVersion) {
        throw ReportError(u"'%1' rapor şablonu programın daha yeni bir sürümüyle kaydedilmiş (şablon sürümü %2, "
                          u"bu program en çok %3 sürümünü okur). Programı güncelleyin."_s.arg(fileName)
                              .arg(version.toInt())
                              .arg(kVersion));
    }
    // Damaged and Unprintable carry only a reason. Here they become ReportErrors with the file
    // name and a prefix saying which kind of problem it is.
    try {
        return readTemplate(root);
    } catch (const Damaged& damaged) {
        throw ReportError(u"'%1' rapor şablonu bozuk: %2."_s.arg(fileName, damaged.reason));
    } catch (const Unprintable& unprintable) {
        throw ReportError(u"'%1' rapor şablonu yazdırılamaz: %2."_s.arg(fileName, unprintable.reason));
    }
}

ReportTemplate TemplateFile::load(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    // A missing file is reported with its absolute path, while the other messages give only the
    // file name.
    if (!file.exists())
        throw ReportError(u"Rapor şablonu bulunamadı: '%1'."_s.arg(QFileInfo(path).absoluteFilePath()));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(u"'%1' rapor şablonu okunamadı: %2"_s.arg(name, file.errorString()));
    return fromBytes(file.readAll(), name);
}

void TemplateFile::save(const ReportTemplate& report, const QString& path)
{
    try {
        // Unprintable sizes are refused before anything is written, so a template that fromBytes
        // would refuse never reaches disk.
        checkSizes(report);
    } catch (const Unprintable& unprintable) {
        throw ReportError(
            u"'%1' rapor şablonu kaydedilmedi: %2."_s.arg(QFileInfo(path).fileName(), unprintable.reason));
    }
    db::SafeFile::write(path, toBytes(report));
}

} // namespace report
