#pragma once

#include <QHeaderView>

namespace widgets {

// A grid's column header whose captions, where their column is too narrow for them, are cut and
// end in "…", so a cut caption reads as cut rather than as another name. Its context menu picks
// the visible columns.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridHeader(QWidget* parent = nullptr);

    // The caption as the column shows it at its present width.
    QString shownText(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    void showColumnMenu(const QPoint& position);
};

} // namespace widgets
