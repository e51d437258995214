#!/bin/sh
# Runs the given test program in a real X session whose accessibility bus says a screen reader
# is on, so that Qt sends its accessibility events, and with an unlocked keyring for the
# program's key; the session's bus, keyring and X server go with it.
set -e
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" HOME="$runtime" QT_QPA_PLATFORM=xcb SCREEN_READER_RUNS=1
exec dbus-run-session -- sh -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
  echo -n throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$@"' sh "$@"
