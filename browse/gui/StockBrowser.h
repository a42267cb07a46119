#pragma once

#include "browse/BarcodeRenumbering.h"
#include "browse/StockSearch.h"
#include "browse/gui/BrowserWindow.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace widgets {
class DataGrid;
class PagedRowSetModel;
class RowSetModel;
} // namespace widgets

namespace browse::gui {

class StockRowsModel;

// The stock browser: ETA stock cards found by two criteria, three chosen prices of the focused
// card, barcode renumbering, and label printing.
class StockBrowser : public BrowserWindow
{
    Q_OBJECT

public:
    explicit StockBrowser(db::Connection& eta, QWidget* parent = nullptr);

    // The listed cards, as the label templates print them.
    widgets::PagedRowSetModel* stockModel() const;
    widgets::RowSetModel* priceModel(int grid) const { return m_priceModels.at(grid - 1); }
    browse::StockCriteria criteria() const;

public slots:
    void search();
    // Reloads the three price grids for the focused card.
    void showFocusedCardPrices();
    // "Sorgu" > "Barkodları Yeniden Numarala...": asks with the number of barcodes, keeps the old ones
    // in a CSV file and names it.
    void renumberBarcodes();
    // Labels for every listed card, in the grid's order, with a template the operator picks.
    void printLabels();

private:
    void buildSearchBar();
    void buildGrids();
    bool writeNote(const QString& stockCode, const QString& note);
    QString focusedStockCode() const;
    bool confirmRenumbering(int barcodes);

    browse::StockSearch m_search;
    browse::BarcodeRenumbering m_renumbering;
    db::Connection& m_eta;
    QLineEdit* m_firstCriterionEdit = nullptr;
    QLineEdit* m_secondCriterionEdit = nullptr;
    QComboBox* m_firstField = nullptr;
    QComboBox* m_combinator = nullptr;
    QComboBox* m_secondField = nullptr;
    std::array<QComboBox*, 3> m_priceNumber{};
    StockRowsModel* m_stockModel = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    std::array<widgets::RowSetModel*, 3> m_priceModels{};
};

} // namespace browse::gui
