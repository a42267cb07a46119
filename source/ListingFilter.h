#pragma once

#include <QString>
#include <QStringList>

namespace source {

// The listing's inputs as the operator typed them: the count box, the series box, the month box
// and the "Transfer:" box.
struct ListingRequest
{
    QString countText;
    QString series;
    QString monthText;
    bool transferred = false;
};

// The checked values the invoice statement binds. from() checks everything before anything runs:
// the count must be a positive whole number and the month box's first two characters (blanks
// removed) a month number from 1 to 12; otherwise it throws db::SqlError with a Turkish message.
struct ListingFilter
{
    qint32 count = 0;
    QString seriesPattern; // the series with "%" after it: its own "%" and "_" keep their meaning
    qint32 month = 0;
    qint32 sendCount = 0; // 1 lists the transferred invoices, 0 the others

    static ListingFilter from(const ListingRequest& request);
    // The month box's items, "01-OCAK" to "12-ARALIK": the number first, as parseMonth() reads it.
    static QStringList monthItems();
    static qint32 parseCount(const QString& countText);
    static qint32 parseMonth(const QString& monthText);
};

} // namespace source
