#!/bin/sh
# Runs a test program beside a real Secret Service: started under dbus-run-session, it unlocks a
# fresh keyring in a throw-away home, runs the program and removes the home again.
# Usage: with-keyring.sh GNOME_KEYRING_DAEMON PROGRAM [ARGUMENT ...]
daemon=$1
shift
home=$(mktemp -d) || exit 1
export HOME="$home" XDG_DATA_HOME="$home" XDG_RUNTIME_DIR="$home"
printf test | "$daemon" --unlock --components=secrets >/dev/null && "$@"
rc=$?
rm -rf "$home"
exit $rc
