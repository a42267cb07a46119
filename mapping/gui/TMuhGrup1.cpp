#include "mapping/gui/TMuhGrup1.h"

#include "mapping/gui/MappingFrame.h"
#include "widgets/BusyCursor.h"
#include "widgets/EditGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

mapping::AccountingGroupRow rowOf(const QVariantMap& values)
{
    return {values.value(QStringLiteral("VEGA_KOD")).toString(), values.value(QStringLiteral("MUH_KOD")).toString()};
}

} // namespace

TMuhGrup1::TMuhGrup1(db::Connection& eta, QWidget* parent) : QDialog(parent), m_table(eta)
{
    setObjectName(QStringLiteral("MuhGrup1"));
    setWindowTitle(QStringLiteral("Muhasebe Grup Tanımları"));
    resize(560, 420);

    m_qMuhGrup = new gui::EditableRowsModel({{QStringLiteral("Id"), {}, -1, false},
                                             {QStringLiteral("VEGA_KOD"), {}, 200},
                                             {QStringLiteral("MUH_KOD"), {}, 200}},
                                            QStringLiteral("Id"), this);
    m_qMuhGrup->setObjectName(QStringLiteral("qMuhGrup"));
    m_qMuhGrup->setReadOnlyField(QStringLiteral("Id"));
    m_qMuhGrup->setEditOnType(false);
    m_qMuhGrup->setWriter({[this](const QVariantMap& values) { return m_table.insert(rowOf(values)); },
                           [this](qint32 id, const QVariantMap& values) { m_table.update(id, rowOf(values)); },
                           [this](qint32 id) { m_table.remove(id); }});

    const mapping::gui::MappingFrame frame =
        mapping::gui::MappingFrame::build(this, QStringLiteral("Muhasebe Grupları"), m_qMuhGrup);
    m_grid = frame.grid;
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);

    QPushButton* aktar = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnAktar"), QStringLiteral("Aktar"));
    QPushButton* drop = mapping::gui::MappingFrame::commandButton(QStringLiteral("BtnDrop"), QStringLiteral("Drop"));
    frame.commands->addWidget(aktar);
    frame.commands->addStretch();
    frame.commands->addWidget(drop);

    gui::onCommand(aktar, &QPushButton::clicked, this, &TMuhGrup1::AktarClick);
    gui::onCommand(drop, &QPushButton::clicked, this, &TMuhGrup1::DropClick);
    gui::onCommand(frame.kaydet, &QPushButton::clicked, this, &TMuhGrup1::KaydetClick);
    connect(frame.vazgec, &QPushButton::clicked, this, &TMuhGrup1::reject);
}

int TMuhGrup1::exec()
{
    bool found = false;
    {
        gui::BusyCursor busy;
        found = m_table.exists();
        m_qMuhGrup->setRows(found ? m_table.rows() : db::RowSet());
    }
    if (!found)
        gui::MessageBox::information(this, QStringLiteral("KRV_VEGAMUHGRUP Tablosu bulunamadı. "));
    return QDialog::exec();
}

void TMuhGrup1::AktarClick()
{
    gui::BusyCursor busy;
    m_table.create();
    m_qMuhGrup->setRows(m_table.rows());
}

void TMuhGrup1::DropClick()
{
    if (!gui::MessageBox::confirm(this, QStringLiteral("Tablo Transfer edilecek Emin misiniz?")))
        return;
    mapping::DropOutcome outcome = mapping::DropOutcome::Dropped;
    {
        gui::BusyCursor busy;
        outcome = m_table.backupAndDrop();
    }
    if (outcome == mapping::DropOutcome::TableMissing) {
        gui::MessageBox::warning(this, QStringLiteral("KRV_VEGAMUHGRUP Tablosu bulunamadı; hiçbir şey yapılmadı."));
    } else if (outcome == mapping::DropOutcome::BackupExists) {
        gui::MessageBox::warning(this, QStringLiteral("Yedek tablo KRV2_VEGAMUHGRUP zaten var; tablo silinmedi. "
                                                      "Önceki yedek korunuyor."));
    }
}

void TMuhGrup1::KaydetClick()
{
    if (m_grid->postRow())
        accept();
}

void TMuhGrup1::reject()
{
    m_grid->cancelRow();
    QDialog::reject();
}
