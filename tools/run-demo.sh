#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing (through sudo when not run as root), builds the program,
# creates the demo databases and a settings file that points at them (an operator's own files are
# never overwritten), and starts the program. Everything it creates belongs to the user running it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then
    bash tools/install-deps.sh
elif [ -n "$(bash tools/install-deps.sh --missing)" ]; then
    echo "Eksik paketler kuruluyor (sudo parolası istenebilir)."
    sudo bash tools/install-deps.sh
fi
bash tools/build.sh velkoran velkoran-cli
demo="$PWD/demo"
if [ ! -e "$demo/ETA_MASTERV8.sqlite" ]; then
    ./build/velkoran-cli demo "$demo"
fi
settings="$PWD/build/velkoran.INI"
if [ ! -e "$settings" ]; then
    printf '[ETA]\r\nSunucu=sqlite:%s\r\nKullanici=ETA\r\nFirma=DEMO\r\nDonem=2026\r\n[VEGA]\r\nSunucu=sqlite:%s\r\nKullanici=sa\r\nFirma=VEGADB\r\nDonem=F0101\r\nDonemYil=D01\r\n' \
        "$demo" "$demo" >"$settings"
else
    # After the clone moved, a demo folder of its former place is pointed at the new one.
    while IFS= read -r old; do
        [ -d "$old" ] || sed -i "s|^Sunucu=sqlite:${old//|/\\|}\r\?\$|Sunucu=sqlite:${demo//|/\\|}\r|" "$settings"
    done < <(sed -n 's|^Sunucu=sqlite:\(.*/demo\)\r\?$|\1|p' "$settings" | sort -u)
fi
# The demo folder is the program's working folder: the report templates are looked up there.
for template in build/*.frf; do
    [ -e "$template" ] || continue
    [ -e "$demo/$(basename "$template")" ] || cp "$template" "$demo/"
done
# Without a session folder Qt warns on every start; a private one keeps that from the operator.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
fi
echo 'Velkoran başlıyor: giriş penceresinde "Bağlan" düğmesine basın (demo için parola gerekmez).'
cd "$demo"
exec "$OLDPWD/build/velkoran"
