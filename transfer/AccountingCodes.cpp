/*
 * Resolves an invoice's accounting code by reading the ETA accounting groups once in the
 * constructor, then running the prepared VEGA probe for each group and caching the result under
 * the withholding text. After that, later calls with the same text return the cached code without
 * touching the server, whatever logicalRef they pass.
 */
#include "transfer/AccountingCodes.h"

#include "source/SourceStatements.h"
#include "transfer/LineItem.h"
#include "transfer/TransferStatements.h"

namespace transfer {

AccountingCodes::AccountingCodes(db::Connection& eta, db::Connection& vega, const QString& firmPrefix,
                                 const QString& periodPrefix)
    : m_probe(vega, source::sql::withholdingProbe(firmPrefix, periodPrefix))
{
    db::Query groups(eta, sql::accountingGroups());
    const db::RowSet rows = groups.open();
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        // VEGA_KOD is kept as read because it becomes part of a LIKE pattern; MUH_KOD is passed
        // through trimBlanks before it is stored.
        m_groups.append({row.text(QStringLiteral("VEGA_KOD")), trimBlanks(row.text(QStringLiteral("MUH_KOD")))});
    }
}

QString AccountingCodes::codeFor(qint32 logicalRef, const std::optional<QString>& withholding)
{
    // NULL matches no pattern.
    if (!withholding || m_groups.isEmpty())
        return {};
    const auto known = m_byWithholding.constFind(*withholding);
    if (known != m_byWithholding.constEnd())
        return *known;
    QString code;
    // The loop never breaks, so a later matching group overwrites an earlier one and the last
    // match in table order wins; with no match the empty code is cached and returned.
    for (const Group& group : m_groups) {
        // A group whose VEGA code is "X" gives the pattern "%X%", which matches any TEVKIFATORAN
        // containing X anywhere.
        m_probe.bindText(QStringLiteral("pTevkifat"), QLatin1Char('%') + group.vegaCode + QLatin1Char('%'));
        m_probe.bindInt(QStringLiteral("pREF"), logicalRef);
        if (!m_probe.open().isEmpty())
            code = group.accountCode;
    }
    m_byWithholding.insert(*withholding, code);
    return code;
}

} // namespace transfer
