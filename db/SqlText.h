#pragma once

#include <QString>

namespace db::sqltext {

// Whether C opens a literal ('…'), a quoted name ("…") or a bracketed name ([…]).
bool opensQuoted(QChar c);
// The index of the character that closes the literal or name opened at AT, -1 when it is not
// closed. A doubled quote inside a literal reads as two literals side by side, which ends alike.
qsizetype quotedEnd(const QString& sql, qsizetype at);

} // namespace db::sqltext
