#!/usr/bin/env bash
# Fresh Debian 12, as root: installs, builds, creates the demo databases and a settings file that
# points at them (only when missing; an operator's own are never overwritten), and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
demo="$PWD/demo"
if [ ! -e "$demo/ETA_MASTERV8.sqlite" ]; then
    ./build/velkoran-cli demo "$demo"
fi
settings="$PWD/build/velkoran.INI"
if [ ! -e "$settings" ]; then
    printf '[ETA]\r\nSunucu=sqlite:%s\r\nKullanici=ETA\r\nFirma=DEMO\r\nDonem=2026\r\n[VEGA]\r\nSunucu=sqlite:%s\r\nKullanici=sa\r\nFirma=VEGADB\r\nDonem=F0101\r\nDonemYil=D01\r\n' \
        "$demo" "$demo" >"$settings"
fi
# The demo folder is the program's working folder: the report templates are looked up there.
for template in build/*.frf; do
    [ -e "$demo/$(basename "$template")" ] || cp "$template" "$demo/"
done
cd "$demo"
exec "$OLDPWD/build/velkoran"
