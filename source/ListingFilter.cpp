/*
 * Turns the operator's raw listing inputs into bound values. A bad count or month is rejected with
 * a db::ValidationError tagged with the listing operation, before any statement is built.
 */
#include "source/ListingFilter.h"

#include "db/Error.h"

#include <QRegularExpression>

namespace source {

namespace {

const QString kOperation = QStringLiteral("Fatura listesi");

bool isDigits(const QString& text)
{
    // The pattern is anchored, so a sign, a blank or any other character inside the text fails. It
    // is static, so it is compiled once.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

} // namespace

ListingFilter ListingFilter::from(const ListingRequest& request)
{
    ListingFilter filter;
    filter.count = parseCount(request.countText);
    filter.month = parseMonth(request.monthText);
    // The series is used as a LIKE prefix: series "A" becomes "A%", matching the invoice numbers
    // that begin with A.
    filter.seriesPattern = request.series + QLatin1Char('%');
    filter.sendCount = request.transferred ? 1 : 0;
    return filter;
}

QStringList ListingFilter::monthItems()
{
    return {QStringLiteral("01-OCAK"),   QStringLiteral("02-ŞUBAT"),   QStringLiteral("03-MART"),
            QStringLiteral("04-NİSAN"),  QStringLiteral("05-MAYIS"),   QStringLiteral("06-HAZİRAN"),
            QStringLiteral("07-TEMMUZ"), QStringLiteral("08-AĞUSTOS"), QStringLiteral("09-EYLÜL"),
            QStringLiteral("10-EKİM"),   QStringLiteral("11-KASIM"),   QStringLiteral("12-ARALIK")};
}

qint32 ListingFilter::parseCount(const QString& countText)
{
    const QString text = countText.trimmed();
    bool ok = false;
    // A digit string too long for qint32, such as "99999999999", leaves ok false and so throws, as
    // does "0". Text with a sign or inner blanks never reaches toInt.
    const qint32 count = isDigits(text) ? text.toInt(&ok) : 0;
    if (!ok || count < 1) {
        throw db::ValidationError(
            QStringLiteral("Fatura sayısı geçersiz: \"%1\". 1 ile %2 arasında bir tam sayı yazın.")
                .arg(countText)
                .arg(std::numeric_limits<qint32>::max()),
            kOperation);
    }
    return count;
}

// The month is the first two characters of the box: "03-MART" gives 3, " 1-Ocak" gives 1.
qint32 ListingFilter::parseMonth(const QString& monthText)
{
    const QString text = monthText.left(2).trimmed();
    // No ok flag is needed because two digits always fit. "1-OCAK" gives "1-", which fails the
    // digit check, so the month becomes 0 and the call throws.
    const qint32 month = isDigits(text) ? text.toInt() : 0;
    if (month < 1 || month > 12) {
        throw db::ValidationError(
            QStringLiteral("Ay geçersiz: \"%1\". Ay kutusu 1 ile 12 arasında bir ay numarasıyla başlamalı "
                           "(örneğin \"03-MART\").")
                .arg(monthText),
            kOperation);
    }
    return month;
}

} // namespace source
