#pragma once

#include "report/ReportData.h"
#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"

#include <QDateTime>
#include <QString>

namespace report {

struct LayoutOptions
{
    // The date [Tarih] prints; fixed by the caller, so the same data lays out the same pages.
    QDateTime printTime;
    // Overrides the template's title when not empty.
    QString title;
};

// Turns a template and its datasets into pages, without any window:
// - the report title opens the first page; the page header and page footer are on every page;
// - a data band is repeated for each row of its dataset, a detail band for each row of the
//   detail dataset that belongs to the master row, each between its header and footer;
// - a band that does not fit above the page footer moves to a new page, where headers marked to
//   repeat are printed again;
// - a text that can grow makes its band taller, pushing the objects below it down;
// - [Sayfa] and [SayfaSayısı] are filled in once all pages are known;
// - a label template places one data band per row into the grid cells, after the skipped cells.
// Throws ReportError for a dataset or field the data does not have.
class ReportLayout
{
public:
    static ReportDocument run(const ReportTemplate& report, const ReportData& data, const LayoutOptions& options);
    // An object's kind, place and look as a page item; its text, image and barcode are the caller's.
    static PageItem itemOf(const ReportObject& object);
};

} // namespace report
