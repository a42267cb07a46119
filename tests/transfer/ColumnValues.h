#pragma once

#include "db/RowSet.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <utility>

// What a written row should hold, column by column.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// The value of a column read the way the expected value is typed: an int as an integer, a double as a
// number, a QDate as a date at midnight, a QDateTime as a date-time, anything else as text.
inline QVariant readLike(const db::Row& row, const QString& column, const QVariant& expected)
{
    if (row.isNull(column))
        return {};
    switch (expected.metaType().id()) {
    case QMetaType::Int:
        return row.integer(column);
    case QMetaType::Double:
        return row.number(column);
    case QMetaType::QDate: {
        const QDateTime stored = row.dateTime(column);
        return stored.time() == QTime(0, 0) ? QVariant(stored.date()) : QVariant(stored);
    }
    case QMetaType::QDateTime:
        return row.dateTime(column);
    default:
        return row.text(column);
    }
}

inline bool sameValue(const QVariant& actual, const QVariant& expected)
{
    if (expected.metaType().id() == QMetaType::Double && actual.metaType().id() == QMetaType::Double)
        return std::abs(actual.toDouble() - expected.toDouble()) <=
               1e-12 * std::max(1.0, std::abs(expected.toDouble()));
    if (expected.metaType().id() == QMetaType::QString)
        return actual.toString() == expected.toString(); // an empty text and NULL alike
    return actual == expected;
}

// The columns of the row whose value is not the one expected, as "COLUMN: actual != expected; ...";
// empty when the row holds them all.
inline QString differingColumns(const db::Row& row, const ColumnValues& expected)
{
    QStringList differing;
    for (const auto& [column, value] : expected) {
        const QVariant actual = readLike(row, column, value);
        if (!sameValue(actual, value)) {
            differing.append(column + QStringLiteral(": ") + actual.toString() + QStringLiteral(" != ") +
                             value.toString());
        }
    }
    return differing.join(QStringLiteral("; "));
}
