#pragma once

#include <QByteArray>
#include <QString>

namespace app::cp1254 {

// Windows code page 1254 (Turkish). Bytes the code page leaves undefined map to the C1 control
// of the same value, as Windows does, so they survive a round trip; characters outside the code
// page are written as '?'.
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);
// Whether every character of the text has a place in the code page.
bool canEncode(const QString& text);

} // namespace app::cp1254
