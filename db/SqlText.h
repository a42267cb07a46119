#pragma once

#include <QString>

namespace db::sqltext {

// Whether C opens a literal ('…'), a quoted name ("…") or a bracketed name ([…]).
bool opensQuoted(QChar c);
// The index of the character that closes the literal or name opened at AT, -1 when it is not
// closed. A doubled quote inside a literal reads as two literals side by side, which ends alike.
qsizetype quotedEnd(const QString& sql, qsizetype at);

// The widest text a comparison takes from a parameter.
inline constexpr int kLongTextWidth = 200;
// The parameter NAME cast to a text of kLongTextWidth characters, for a comparison with a text that can be
// longer than 127 characters: Qt's ODBC driver sends such a text as a long type that SQL Server receives
// as ntext, which = and RTRIM refuse.
QString longTextParameter(const QString& name);

} // namespace db::sqltext
