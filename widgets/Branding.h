#pragma once

#include "Version.h"

#include <QString>
#include <QStringList>

namespace widgets {

inline QString programVersion()
{
    return QStringLiteral(VELKORAN_VERSION);
}

// The maker's name appears on the login window, in empty grids and in the about box.
inline QString makerName()
{
    return QStringLiteral("Velkoran Yazılım");
}

inline QStringList aboutLines()
{
    return {QStringLiteral("Yapımcı: Velkoran Yazılım"),
            QStringLiteral("Geliştiren: Velkoran Yazılım Geliştirme Ekibi"),
            QStringLiteral("Müşteri: Serbest Muhasebeci Mali Müşavirlik Büroları")};
}

} // namespace widgets
