#pragma once

#include "report/ReportData.h"

#include <QTreeWidget>

namespace report::gui {

// The datasets a template can bind to, each with its columns. A column dragged onto the page
// becomes a text showing [Dataset.Field]; a double click adds it to the current band. A name cut
// by a narrow list loses its middle (names share their beginnings) and shows whole as a tooltip.
class FieldList : public QTreeWidget
{
    Q_OBJECT

public:
    static const QString kMimeType;

    explicit FieldList(QWidget* parent = nullptr);
    void setData(const ReportData& samples);
    QStringList datasets() const;
    // "[Dataset.Field]" of the chosen column, empty when a dataset or nothing is chosen.
    QString currentField() const;
    // The width that shows every name whole, a vertical scroll bar included.
    int wholeNamesWidth() const;

signals:
    void fieldActivated(const QString& field);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

} // namespace report::gui
