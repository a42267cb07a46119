#pragma once

#include "report/ReportTemplate.h"

#include <QList>

#include <optional>

class QAbstractItemView;
class QWidget;

// What the two "  Yazdır  " buttons of the browsers share with the designer: the templates they
// start from, in the working folder.
namespace report::gui {

// The label template the operator picks in "Etiket Dosyası Seç" (starting in the working folder),
// loaded; nothing when the dialog is cancelled. Throws ReportError for a file that is not a template.
std::optional<ReportTemplate> chooseLabelTemplate(QWidget* parent);
// "Fatura.frf" in the working folder.
QString invoiceTemplatePath();
// The model rows of a grid in the order it shows them, after the operator's sort.
QList<int> rowsAsShown(const QAbstractItemView& view);

} // namespace report::gui
