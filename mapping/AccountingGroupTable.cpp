#include "mapping/AccountingGroupTable.h"

#include "db/Query.h"
#include "db/Transaction.h"

#include <stdexcept>

namespace mapping {

namespace {

void bindRow(db::Query& query, const AccountingGroupRow& row)
{
    if (row.accountCode.trimmed().isEmpty())
        throw std::runtime_error(QStringLiteral("MUH_KOD boş bırakılamaz.").toStdString());
    query.bindText(QStringLiteral("pVegaKod"), row.vegaCode).bindText(QStringLiteral("pMuhKod"), row.accountCode);
}

} // namespace

AccountingGroupTable::AccountingGroupTable(db::Connection& eta) : m_eta(eta) {}

bool AccountingGroupTable::exists() const
{
    return masterTableExists(m_eta, sql::MasterTable::AccountingGroups);
}

db::RowSet AccountingGroupTable::rows() const
{
    return db::Query(m_eta, sql::accountingGroupRows()).open();
}

void AccountingGroupTable::create()
{
    db::Transaction transaction(m_eta);
    db::Query(m_eta, sql::createAccountingGroups()).execute();
    db::Query(m_eta, sql::insertInitialAccountingGroup()).execute();
    transaction.commit();
}

DropOutcome AccountingGroupTable::backupAndDrop()
{
    db::Transaction transaction(m_eta);
    if (!exists())
        return DropOutcome::TableMissing;
    if (masterTableExists(m_eta, sql::MasterTable::AccountingGroupsBackup))
        return DropOutcome::BackupExists;
    db::Query(m_eta, sql::backupAccountingGroups()).execute();
    db::Query(m_eta, sql::dropAccountingGroups()).execute();
    transaction.commit();
    return DropOutcome::Dropped;
}

qint32 AccountingGroupTable::insert(const AccountingGroupRow& row)
{
    db::Query insert(m_eta, sql::insertAccountingGroupRow());
    bindRow(insert, row);
    return insertAndReadId(insert);
}

void AccountingGroupTable::update(qint32 id, const AccountingGroupRow& row)
{
    db::Query update(m_eta, sql::updateAccountingGroupRow());
    bindRow(update, row);
    update.bindInt(QStringLiteral("pId"), id);
    changeOneRow(update);
}

void AccountingGroupTable::remove(qint32 id)
{
    db::Query remove(m_eta, sql::deleteAccountingGroupRow());
    remove.bindInt(QStringLiteral("pId"), id);
    changeOneRow(remove);
}

} // namespace mapping
