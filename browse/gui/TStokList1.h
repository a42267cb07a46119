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
class TStokList1 : public BrowserWindow
{
    Q_OBJECT

public:
    explicit TStokList1(db::Connection& eta, QWidget* parent = nullptr);

    // The listed cards, as the label templates print them.
    widgets::PagedRowSetModel* qStok1() const;
    widgets::RowSetModel* qFiyat(int grid) const { return m_qFiyat.at(grid - 1); }
    browse::StockCriteria criteria() const;

public slots:
    void BtnAraClick();
    // Reloads the three price grids for the focused card.
    void cxGrid1RowChanged();
    // "Sorgu" > "Barkodları Yeniden Numarala...": asks with the number of barcodes, keeps the old ones
    // in a CSV file and names it.
    void BarkodNumarala1Click();
    // Labels for every listed card, in the grid's order, with a template the operator picks.
    void BtnYazdirClick();

private:
    void buildSearchBar();
    void buildGrids();
    bool writeNote(const QString& stockCode, const QString& note);
    QString focusedStockCode() const;
    bool confirmRenumbering(int barcodes);

    browse::StockSearch m_search;
    browse::BarcodeRenumbering m_renumbering;
    db::Connection& m_eta;
    QLineEdit* m_edit1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QComboBox* m_field1 = nullptr;
    QComboBox* m_combinator = nullptr;
    QComboBox* m_field2 = nullptr;
    std::array<QComboBox*, 3> m_priceNumber{};
    StockRowsModel* m_qStok1 = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    std::array<widgets::RowSetModel*, 3> m_qFiyat{};
};

} // namespace browse::gui
