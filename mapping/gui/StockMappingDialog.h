#pragma once

#include "mapping/StockMappingLists.h"
#include "mapping/StockMappingTable.h"
#include "widgets/LookupList.h"

#include <QDialog>

#include <functional>

namespace widgets {
class EditGrid;
class EditableRowsModel;
} // namespace widgets

namespace mapping::gui {

// The stock code mapping window: which ETA card each VEGA stock code is booked to. Opening it
// loads its three lists; the grid writes each row to the table when the row is posted.
class StockMappingDialog : public QDialog
{
    Q_OBJECT

public:
    StockMappingDialog(db::Connection& eta, db::Connection& vega, QWidget* parent = nullptr);

    // Read when the lists load, so that a new login's firm prefix applies.
    void setVegaFirmPrefix(std::function<QString()> prefix) { m_firmPrefix = std::move(prefix); }
    void setLog(mapping::StockMappingLists::Log log) { m_log = std::move(log); }

    mapping::StockMappingLists& lists() { return m_lists; }
    widgets::EditableRowsModel* mappingModel() const { return m_mappingModel; }

    // Loads the lists (a missing table is said and leaves the grid empty), then shows the window
    // modally. A failing list ends the opening with the error.
    int exec() override;
    // The loading part of the opening; false when the mapping table is missing.
    bool loadLists();

public slots:
    void createTable();
    void refreshLists();
    // Asks, then backs the table up and drops it; the grid then says the table is missing.
    void dropTable();
    void restoreTable();
    void save();
    void reject() override;

private:
    static QString missingTable();
    void showLists(bool tableFound);
    void showMappingRows();
    mapping::StockMappingRow rowOf(const QVariantMap& values) const;
    // A row whose ETA code names no card is stored, with a warning.
    void warnOfMissingCard(const mapping::StockMappingRow& row);

    mapping::StockMappingLists m_lists;
    mapping::StockMappingTable m_table;
    std::function<QString()> m_firmPrefix;
    mapping::StockMappingLists::Log m_log;
    widgets::LookupList m_vegaList;
    widgets::LookupList m_etaList;
    widgets::EditableRowsModel* m_mappingModel = nullptr;
    widgets::EditGrid* m_grid = nullptr;
};

} // namespace mapping::gui
