/*
 * Lays a template and its data out into pages. Engine parses each object's text once at
 * construction. It then either places bands down the page (title, headers, master rows each
 * followed by their detail rows, summary, page footer) or, for a label template, fills a grid of
 * cells with one master row each. Engine is also the ExpressionContext: m_rows, m_rowNumber and
 * the scope flags, set by the layout loops, decide what field, sum and rowNumber return while a
 * band renders. Page numbers go in as markers and are replaced once the page count is known.
 */
#include "report/ReportLayout.h"

#include "report/Expression.h"
#include "report/ReportError.h"
#include "report/TextMetrics.h"

#include <QHash>
#include <QMultiHash>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Tolerance in millimetres for position comparisons, so rounding does not push a band that just
// fits onto the next page.
constexpr double kEpsilon = 0.001;

struct CompiledBand
{
    const Band* band = nullptr;
    QList<Expression> expressions;
};

struct RenderedBand
{
    double heightMm = 0;
    QList<PageItem> items;
};

bool isTicked(const QString& value)
{
    // Any other value, such as "1" or "X", ticks the box; case and surrounding spaces are ignored.
    static const QStringList unticked{u""_s, u"0"_s, u"H"_s, u"HAYIR"_s, u"FALSE"_s, u"YANLIŞ"_s};
    return !unticked.contains(value.trimmed().toUpper());
}

void translate(QList<PageItem>& items, QPointF by)
{
    for (PageItem& item : items)
        item.rectMm.translate(by);
}

class Engine : public ExpressionContext
{
public:
    Engine(const ReportTemplate& report, const ReportData& data, const LayoutOptions& options);
    ReportDocument run();

    QVariant field(const QString& dataset, const QString& name) const override;
    double sum(const QString& dataset, const QString& name) const override;
    int rowNumber() const override { return m_rowNumber; }
    QDateTime printTime() const override { return m_options.printTime; }
    QString title() const override { return m_document.title; }

private:
    const CompiledBand* compiled(BandKind kind) const;
    const DataSource& source(const QString& name) const;
    int column(const DataSource& source, const QString& name) const;
    int rowsOf(const CompiledBand& band) const;
    QList<int> detailRowsOf(int masterRow) const;

    RenderedBand render(const CompiledBand& band) const;
    PageItem renderObject(const ReportObject& object, const Expression& expression) const;
    void growBand(RenderedBand& rendered, const Band& band) const;

    void layoutBands();
    void layoutMaster(const CompiledBand& master);
    void layoutDetail(int masterRow);
    void layoutLabels();
    void startPage(bool first);
    void finishPage();
    void place(BandKind kind);
    void fillPageMarkers();

    const ReportTemplate& m_report;
    const ReportData& m_data;
    LayoutOptions m_options;
    QList<CompiledBand> m_bands;
    ReportDocument m_document;
    // Dataset name (lower case) -> the row fields read from while a band repeats over it.
    QHash<QString, int> m_rows;
    int m_rowNumber = 0;
    // The detail rows of the current master row, which sum totals while m_inDetailScope is set.
    QList<int> m_detailRows;
    // m_inDetailScope spans the detail header through the detail footer, and m_inDetail only the
    // detail rows; startPage reads m_inMaster and m_inDetail to repeat headers.
    bool m_inDetailScope = false;
    bool m_inMaster = false;
    bool m_inDetail = false;
    // Set while startPage places the top bands, so place never pages them away.
    bool m_placingPageTop = false;
    // m_y is the next band's top, m_bodyTop the first y below the page-top bands, and m_bottom the
    // lowest y above the page footer, all in mm from the page top.
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bottom = 0;
};

Engine::Engine(const ReportTemplate& report, const ReportData& data, const LayoutOptions& options)
    : m_report(report), m_data(data), m_options(options)
{
    // A title given in the options overrides the template's own.
    m_document.title = options.title.isEmpty() ? report.title : options.title;
    for (const Band& band : report.bands) {
        CompiledBand compiledBand{&band, {}};
        for (const ReportObject& object : band.objects)
            compiledBand.expressions.append(Expression::parse(object.text));
        m_bands.append(compiledBand);
    }
}

ReportDocument Engine::run()
{
    if (m_report.labels.enabled())
        layoutLabels();
    else
        layoutBands();
    fillPageMarkers();
    return std::move(m_document);
}

const CompiledBand* Engine::compiled(BandKind kind) const
{
    // The first band of a kind is returned, so later bands of the same kind are never placed.
    for (const CompiledBand& band : m_bands) {
        if (band.band->kind == kind)
            return &band;
    }
    return nullptr;
}

const DataSource& Engine::source(const QString& name) const
{
    if (const DataSource* found = m_data.find(name))
        return *found;
    QStringList names;
    for (const DataSource& s : m_data.sources())
        names.append(s.name);
    // The message lists the datasets present, so a misnamed binding can be spotted.
    throw ReportError(u"Şablon '%1' veri kümesini kullanıyor; bu raporun veri kümeleri: %2."_s.arg(
        name, names.isEmpty() ? u"yok"_s : names.join(u", "_s)));
}

int Engine::column(const DataSource& s, const QString& name) const
{
    const int index = s.rows.columnIndex(name);
    // An unknown field throws only when the dataset has columns; a dataset without columns gives
    // -1, and callers then read an empty value or 0.
    if (index < 0 && s.rows.columnCount() > 0)
        throw ReportError(u"'%1' veri kümesinde '%2' alanı yok."_s.arg(s.name, name));
    return index;
}

QVariant Engine::field(const QString& dataset, const QString& name) const
{
    const DataSource& s = source(dataset);
    const int index = column(s, name);
    // A band repeating over the dataset sets its row in m_rows; otherwise the dataset's current
    // row is used. A row out of range gives an empty value.
    const int row = m_rows.value(s.name.toLower(), s.current);
    if (index < 0 || row < 0 || row >= s.rows.rowCount())
        return {};
    return s.rows.value(row, index);
}

double Engine::sum(const QString& dataset, const QString& name) const
{
    const DataSource& s = source(dataset);
    const int index = column(s, name);
    if (index < 0)
        return 0;
    const CompiledBand* detail = compiled(BandKind::DetailData);
    // Inside the detail scope, a sum over the detail band's dataset covers only the current master
    // row's detail rows, so a detail footer totals one master's lines; every other sum covers
    // every row. Values that are not numbers add 0.
    const bool detailScope =
        m_inDetailScope && detail && detail->band->dataset.compare(s.name, Qt::CaseInsensitive) == 0;
    double total = 0;
    if (detailScope) {
        for (int row : m_detailRows)
            total += s.rows.value(row, index).toDouble();
    } else {
        for (int row = 0; row < s.rows.rowCount(); ++row)
            total += s.rows.value(row, index).toDouble();
    }
    return total;
}

int Engine::rowsOf(const CompiledBand& band) const
{
    // A band with no dataset runs once.
    return band.band->dataset.isEmpty() ? 1 : source(band.band->dataset).rows.rowCount();
}

QList<int> Engine::detailRowsOf(int masterRow) const
{
    // Reached only from layoutDetail, which runs only when both a master and a detail band exist.
    const Band& master = *compiled(BandKind::MasterData)->band;
    const Band& detail = *compiled(BandKind::DetailData)->band;
    const DataSource& details = source(detail.dataset);
    QList<int> rows;
    // Without both link fields and a master dataset, every detail row belongs to each master row.
    if (detail.masterField.isEmpty() || detail.detailField.isEmpty() || master.dataset.isEmpty()) {
        for (int row = 0; row < details.rows.rowCount(); ++row)
            rows.append(row);
        return rows;
    }
    const DataSource& masters = source(master.dataset);
    const int masterColumn = column(masters, detail.masterField);
    const int detailColumn = column(details, detail.detailField);
    // A dataset with no columns gives -1 here, and then no detail rows are linked.
    if (masterColumn < 0 || detailColumn < 0)
        return rows;
    // Keys are compared as text, so a number 7 matches the text "7".
    const QString key = masters.rows.value(masterRow, masterColumn).toString();
    for (int row = 0; row < details.rows.rowCount(); ++row) {
        if (details.rows.value(row, detailColumn).toString() == key)
            rows.append(row);
    }
    return rows;
}

PageItem Engine::renderObject(const ReportObject& object, const Expression& expression) const
{
    PageItem item = ReportLayout::itemOf(object);
    switch (object.kind) {
    case ObjectKind::Text:
        item.text = expression.evaluate(*this);
        // Lines are broken now, to the width inside the padding on both sides, so growBand can
        // count them.
        item.lines =
            TextMetrics::lines(item.text, item.font, item.rectMm.width() - 2 * TextMetrics::kPaddingMm, item.wordWrap);
        break;
    case ObjectKind::Barcode:
        item.text = expression.evaluate(*this).trimmed();
        item.barcode = std::make_shared<const BarcodeSymbol>(Barcode::encode(object.barcodeKind, item.text));
        break;
    case ObjectKind::CheckBox:
        // A check box evaluates its text and is ticked unless the result is one of isTicked's
        // unticked words.
        item.checked = isTicked(expression.evaluate(*this));
        break;
    case ObjectKind::Image:
        item.image = object.image;
        break;
    case ObjectKind::Line:
    case ObjectKind::Rectangle:
        break;
    }
    return item;
}

RenderedBand Engine::render(const CompiledBand& band) const
{
    RenderedBand rendered{band.band->heightMm, {}};
    rendered.items.reserve(band.band->objects.size());
    for (qsizetype i = 0; i < band.band->objects.size(); ++i)
        rendered.items.append(renderObject(band.band->objects.at(i), band.expressions.at(i)));
    growBand(rendered, *band.band);
    return rendered;
}

void Engine::growBand(RenderedBand& rendered, const Band& band) const
{
    // growth[i] is how much taller text object i must become to show all its lines: 3 lines of 4
    // mm plus padding in a 6 mm box grows by 6 mm plus padding.
    QList<double> growth(band.objects.size(), 0.0);
    bool grows = false;
    for (qsizetype i = 0; i < band.objects.size(); ++i) {
        const ReportObject& object = band.objects.at(i);
        if (object.kind != ObjectKind::Text || !object.canGrow)
            continue;
        const PageItem& item = rendered.items.at(i);
        const double needed = item.lines.size() * TextMetrics::lineHeightMm(item.font) + TextMetrics::kPaddingMm;
        growth[i] = qMax(0.0, needed - object.rectMm.height());
        grows = grows || growth[i] > 0;
    }
    if (!grows)
        return;
    double oldBottom = 0;
    double newBottom = 0;
    // Each object moves down by the largest growth of any growing object that ends above its top,
    // so text below a grown field is pushed clear while objects beside it stay put. Positions come
    // from the template, so two stacked growing objects shift a third by the larger growth, not
    // the sum.
    for (qsizetype j = 0; j < band.objects.size(); ++j) {
        const QRectF& rect = band.objects.at(j).rectMm;
        double shift = 0;
        for (qsizetype i = 0; i < band.objects.size(); ++i) {
            if (growth[i] > 0 && band.objects.at(i).rectMm.bottom() <= rect.top() + kEpsilon)
                shift = qMax(shift, growth[i]);
        }
        QRectF& placed = rendered.items[j].rectMm;
        placed.translate(0, shift);
        placed.setHeight(placed.height() + growth[j]);
        oldBottom = qMax(oldBottom, rect.bottom());
        newBottom = qMax(newBottom, placed.bottom());
    }
    // The band grows by as much as its lowest object moved down: a lowest bottom going from 20 to
    // 26 mm turns a 22 mm band into 28 mm.
    rendered.heightMm = band.heightMm + qMax(0.0, newBottom - oldBottom);
}

void Engine::startPage(bool first)
{
    const PageSetup& page = m_report.page;
    m_document.pages.append(Page{page.orientedSizeMm(), {}});
    const CompiledBand* footer = compiled(BandKind::PageFooter);
    m_y = page.marginsMm.top();
    // The page footer's height is reserved at the foot before any band is placed, although the
    // footer is rendered only in finishPage.
    m_bottom = page.orientedSizeMm().height() - page.marginsMm.bottom() - (footer ? footer->band->heightMm : 0);
    m_placingPageTop = true;
    // The report title goes only on the first page; then the page header, then the master and
    // detail headers again when their rows are running and the header asks to repeat.
    if (first)
        place(BandKind::ReportTitle);
    place(BandKind::PageHeader);
    const CompiledBand* masterHeader = compiled(BandKind::MasterHeader);
    if (m_inMaster && masterHeader && masterHeader->band->repeatOnNewPage)
        place(BandKind::MasterHeader);
    const CompiledBand* detailHeader = compiled(BandKind::DetailHeader);
    if (m_inDetail && detailHeader && detailHeader->band->repeatOnNewPage)
        place(BandKind::DetailHeader);
    m_placingPageTop = false;
    // place compares against this to tell whether the page body is still empty.
    m_bodyTop = m_y;
}

void Engine::finishPage()
{
    const CompiledBand* footer = compiled(BandKind::PageFooter);
    if (!footer)
        return;
    // Rendered when the page ends, so its fields read whatever rows m_rows holds at that moment.
    RenderedBand rendered = render(*footer);
    const PageSetup& page = m_report.page;
    const double top = page.orientedSizeMm().height() - page.marginsMm.bottom() - footer->band->heightMm;
    translate(rendered.items, QPointF(page.marginsMm.left(), top));
    m_document.pages.back().items.append(rendered.items);
}

void Engine::place(BandKind kind)
{
    const CompiledBand* band = compiled(kind);
    if (!band)
        return;
    RenderedBand rendered = render(*band);
    // A band that does not fit goes to the next page, unless the page holds nothing else to move
    // away from: a band taller than a page is cut at its foot rather than paging for ever.
    if (!m_placingPageTop && m_y + rendered.heightMm > m_bottom + kEpsilon && m_y > m_bodyTop + kEpsilon) {
        finishPage();
        startPage(false);
    }
    // Bands start at the left margin; object positions are relative to the band.
    translate(rendered.items, QPointF(m_report.page.marginsMm.left(), m_y));
    m_document.pages.back().items.append(rendered.items);
    m_y += rendered.heightMm;
}

void Engine::layoutBands()
{
    // The summary follows the master rows, and finishPage then adds the footer to the last page.
    startPage(true);
    if (const CompiledBand* master = compiled(BandKind::MasterData))
        layoutMaster(*master);
    place(BandKind::Summary);
    finishPage();
}

void Engine::layoutMaster(const CompiledBand& master)
{
    // Keys are lower case, matching the lookup in field by s.name.toLower().
    const QString key = master.band->dataset.toLower();
    const int count = rowsOf(master);
    const bool hasDetail = compiled(BandKind::DetailData) != nullptr;
    // Placed once before the rows; startPage repeats it while m_inMaster is set.
    place(BandKind::MasterHeader);
    m_inMaster = true;
    for (int row = 0; row < count; ++row) {
        m_rows.insert(key, row);
        m_rowNumber = row + 1;
        place(BandKind::MasterData);
        if (hasDetail) {
            layoutDetail(row);
            // Puts back the master's row number after the detail rows changed it, so the bands
            // that follow, such as the master footer, read it.
            m_rowNumber = row + 1;
        }
    }
    m_inMaster = false;
    place(BandKind::MasterFooter);
}

void Engine::layoutDetail(int masterRow)
{
    const QString key = compiled(BandKind::DetailData)->band->dataset.toLower();
    m_detailRows = detailRowsOf(masterRow);
    // The scope is set before the detail header so its sums cover this master's rows. m_inDetail
    // is set only afterwards, so a page break while placing the header does not repeat it.
    m_inDetailScope = true;
    place(BandKind::DetailHeader);
    m_inDetail = true;
    for (qsizetype i = 0; i < m_detailRows.size(); ++i) {
        m_rows.insert(key, m_detailRows.at(i));
        // Row numbers restart at 1 for each master row's details.
        m_rowNumber = int(i + 1);
        place(BandKind::DetailData);
    }
    m_inDetail = false;
    place(BandKind::DetailFooter);
    m_inDetailScope = false;
}

void Engine::layoutLabels()
{
    const LabelGrid& grid = m_report.labels;
    const CompiledBand* band = compiled(BandKind::MasterData);
    if (!band || band->band->dataset.isEmpty())
        throw ReportError(u"Etiket şablonunda bir veri kümesine bağlı veri bandı yok."_s);
    // skip must leave at least one free cell on the first sheet.
    if (grid.skip >= grid.perSheet()) {
        throw ReportError(
            u"Atlanacak etiket sayısı (%1) bir sayfadaki etiket sayısından (%2) az olmalı."_s.arg(grid.skip).arg(
                grid.perSheet()));
    }
    const QString key = band->band->dataset.toLower();
    const int count = rowsOf(*band);
    // Sheets for the skipped cells plus every row, rounded up, and at least one: 3 skipped and 20
    // rows on 8-cell sheets gives (3+20+7)/8 = 3.
    const int pages = qMax(1, (grid.skip + count + grid.perSheet() - 1) / grid.perSheet());
    for (int p = 0; p < pages; ++p)
        m_document.pages.append(Page{m_report.page.orientedSizeMm(), {}});
    for (int row = 0; row < count; ++row) {
        // Cells are numbered across sheets from the skipped ones: with skip 3 and 8 per sheet, row
        // 5 is cell 8, the first cell of sheet index 1.
        const int cell = grid.skip + row;
        const int onSheet = cell % grid.perSheet();
        // Cells fill a sheet row by row: onSheet 5 with 3 columns is column 2 of row 1.
        const QPointF origin(
            grid.firstOffsetMm.x() + (onSheet % grid.columns) * (grid.labelMm.width() + grid.spacingMm.width()),
            grid.firstOffsetMm.y() + (onSheet / grid.columns) * (grid.labelMm.height() + grid.spacingMm.height()));
        m_rows.insert(key, row);
        m_rowNumber = row + 1;
        // Only the master data band is drawn per cell; other bands and the page margins play no
        // part in a label layout.
        RenderedBand rendered = render(*band);
        translate(rendered.items, origin);
        m_document.pages[cell / grid.perSheet()].items.append(rendered.items);
    }
}

void Engine::fillPageMarkers()
{
    // Runs after all layout, when the page count is final. Only items holding a marker change, and
    // their lines are broken again because the digits change the text's width.
    const QString count = QString::number(m_document.pages.size());
    for (qsizetype p = 0; p < m_document.pages.size(); ++p) {
        const QString number = QString::number(p + 1);
        for (PageItem& item : m_document.pages[p].items) {
            if (!item.text.contains(Expression::kPageMarker) && !item.text.contains(Expression::kPageCountMarker))
                continue;
            item.text.replace(Expression::kPageMarker, number).replace(Expression::kPageCountMarker, count);
            item.lines = TextMetrics::lines(item.text, item.font, item.rectMm.width() - 2 * TextMetrics::kPaddingMm,
                                            item.wordWrap);
        }
    }
}

} // namespace

// Copies an object's drawing settings; the text, lines, image, barcode and tick are left for
// renderObject to fill.
PageItem ReportLayout::itemOf(const ReportObject& object)
{
    PageItem item;
    item.kind = object.kind;
    item.rectMm = object.rectMm;
    item.font = object.font;
    item.alignment = object.alignment;
    item.frame = object.frame;
    item.wordWrap = object.wordWrap;
    item.lineWidthMm = object.lineWidthMm;
    item.barcodeText = object.barcodeText;
    return item;
}

ReportDocument ReportLayout::run(const ReportTemplate& report, const ReportData& data, const LayoutOptions& options)
{
    // The engine lives only for this call, and run moves its document out.
    return Engine(report, data, options).run();
}

} // namespace report
