#pragma once

#include <QString>

class QFileDevice;

namespace db {

// Why a file could not be read or written, as the operator reads it: "disk dolu" for a full disk,
// the system's own text where it names something less common.
QString fileFailureCause(const QFileDevice& file);

} // namespace db
