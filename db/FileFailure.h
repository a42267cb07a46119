#pragma once

#include <QString>

class QFileDevice;

namespace db {

// Why a file could not be read or written, as the operator reads it: "disk dolu" for a full disk,
// the system's own text where it names something less common.
QString fileFailureCause(const QFileDevice& file);
// The same for a write the system cut short, which leaves no error on the file: the system's last
// error, so call it right after the write.
QString shortWriteCause(const QString& path);

} // namespace db
