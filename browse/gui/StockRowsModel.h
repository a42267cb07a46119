#pragma once

#include "widgets/PagedRowSetModel.h"

#include <functional>

namespace browse::gui {

// The stock rows of the stock browser, read a page at a time. Free text field 5 (STKACIK5) is the
// one editable column: an edit is handed to the writer when the cell is committed, and shown only
// once the writer has stored it.
class StockRowsModel : public widgets::PagedRowSetModel
{
    Q_OBJECT

public:
    static const QString kNoteField;
    // Stores a card's new note; false when it failed (the failure has been reported).
    using NoteWriter = std::function<bool(const QString& stockCode, const QString& note)>;

    explicit StockRowsModel(QObject* parent = nullptr);
    void setNoteWriter(NoteWriter writer) { m_writer = std::move(writer); }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool isNote(const QModelIndex& index) const;

    NoteWriter m_writer;
};

} // namespace browse::gui
