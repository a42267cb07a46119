#pragma once

#include "db/Query.h"

#include <QHash>
#include <QList>

#include <optional>

namespace transfer {

// The accounting code of an invoice's lines: MUH_KOD of the last accounting group, in table order,
// whose VEGA_KOD occurs in the invoice's TEVKIFATORAN. The groups are read once per run; the test
// is the VEGA server's own LIKE, made once for each withholding text met in the run.
class AccountingCodes
{
public:
    AccountingCodes(db::Connection& eta, db::Connection& vega, const QString& firmPrefix, const QString& periodPrefix);

    // withholding: TEVKIFATORAN of the invoice, none when the column is NULL.
    QString codeFor(qint32 logicalRef, const std::optional<QString>& withholding);

private:
    struct Group
    {
        QString vegaCode;
        QString accountCode;
    };

    QList<Group> m_groups;
    db::Query m_probe;
    QHash<QString, QString> m_byWithholding;
};

} // namespace transfer
