#!/bin/sh
# Runs a test inside a private D-Bus session with a Secret Service of its own
# (gnome-keyring with a login keyring in a temporary home), so that the test
# meets a real credential store and never the user's.
# Where no such store can run here (tools missing, the daemon does not start),
# it says why and exits 77, which ctest reports as a skipped test.
set -eu
skip() {
    echo "SKIPPED: no private Secret Service can run here: $*" >&2
    echo "  (install gnome-keyring, dbus-daemon and dbus-bin: bash tools/install-deps.sh)" >&2
    exit 77
}
for tool in dbus-run-session gnome-keyring-daemon; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Inside the session: unlock a fresh login keyring with the secrets component,
# check that it owns the Secret Service name, then run the test.
dbus-run-session -- sh -c '
    printf "test-keyring" | gnome-keyring-daemon --unlock --components=secrets >"$HOME/daemon.out" 2>&1 || {
        cat "$HOME/daemon.out" >&2; exit 77; }
    i=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
              org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "true"; do
        i=$((i + 1))
        if [ "$i" -ge 50 ]; then cat "$HOME/daemon.out" >&2; exit 77; fi
        sleep 0.1
    done
    exec "$@"' sh "$@" || {
    rc=$?
    [ "$rc" -eq 77 ] && skip "gnome-keyring-daemon did not start in a private D-Bus session"
    exit "$rc"
}
