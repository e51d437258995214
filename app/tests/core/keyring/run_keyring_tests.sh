#!/usr/bin/env bash
# Runs the keychain tests in one of four settings, each in a throwaway home
# with a private session bus that ends with the run:
#   available   gnome-keyring's secret service, unlocked
#   locked      the secret service with no unlocked keyring
#   no-service  a session bus on which nothing provides the secret service
#   no-bus      no session bus at all
set -euo pipefail
mode=$1
program=$2
shift 2

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chmod 700 "$home"
export HOME=$home XDG_RUNTIME_DIR=$home XDG_DATA_HOME=$home/.local/share \
  XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache
export KEYRING_TEST_MODE=$mode
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

case $mode in
  available)
    dbus-run-session -- sh -c '
      echo -n throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null
      exec "$@"' sh "$program" "$@"
    ;;
  locked)
    # The bus starts the keyring daemon on demand; no keyring is unlocked and
    # no prompt can be shown.
    dbus-run-session -- "$program" "$@"
    ;;
  no-service)
    cat >"$home/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$home</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-run-session --config-file="$home/session.conf" -- "$program" "$@"
    ;;
  no-bus)
    "$program" "$@"
    ;;
  *)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
