#!/usr/bin/env bash
# Installs everything Velkoran needs to build and test on Debian 12. Run as root.
# With --missing it installs nothing and prints the packages not yet installed (any user).
set -euo pipefail
packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libgl-dev
    qtkeychain-qt6-dev libqt6svg6 qt6-translations-l10n
    unixodbc unixodbc-dev odbcinst tdsodbc libsqliteodbc
    dbus gnome-keyring libsecret-1-0
    libzint-dev libzbar-dev poppler-utils
    fonts-dejavu-core
)
if [ "${1:-}" = --missing ]; then
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
    done
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
# The ODBC drivers must be registered for unixODBC to find them by name.
for driver in FreeTDS SQLite3; do
    if ! odbcinst -q -d -n "$driver" >/dev/null 2>&1; then
        echo "ODBC sürücüsü kayıtlı değil: $driver" >&2
        exit 1
    fi
done
