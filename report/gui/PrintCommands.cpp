/*
 * Helpers for the print commands. One opens a file dialog and loads the chosen label template, one
 * gives the invoice template's path in the working folder, and one lists a view's source-model
 * rows in the order the view shows them.
 */
#include "report/gui/PrintCommands.h"

#include "report/TemplateFile.h"
#include "report/gui/ReportPreview.h"
#include "widgets/MessageBox.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QDir>

using namespace Qt::StringLiterals;

namespace report::gui {

std::optional<ReportTemplate> chooseLabelTemplate(QWidget* parent)
{
    const QString path = widgets::MessageBox::openFileName(parent, u"Etiket Dosyası Seç"_s, QDir::currentPath(),
                                                           ReportPreview::templateFilter());
    // An empty path means the dialog was cancelled. Any other path goes to TemplateFile::load, and
    // its errors pass on to the caller.
    if (path.isEmpty())
        return std::nullopt;
    return TemplateFile::load(path);
}

QString invoiceTemplatePath()
{
    return QDir::current().filePath(u"Fatura.frf"_s);
}

QList<int> rowsAsShown(const QAbstractItemView& view)
{
    QList<int> rows;
    const QAbstractItemModel* shown = view.model();
    if (!shown)
        return rows;
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(shown);
    // Rows are mapped through the view's own model, using at most one proxy. For example, if the
    // view shows source rows 2, 0, 1, the result is {2, 0, 1}; without a proxy, the result is 0 to
    // n-1.
    for (int r = 0; r < shown->rowCount(); ++r)
        rows.append(proxy ? proxy->mapToSource(shown->index(r, 0)).row() : r);
    return rows;
}

} // namespace report::gui
