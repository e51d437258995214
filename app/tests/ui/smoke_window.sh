#!/bin/sh
# Starts the real program under Xvfb with a real, unlocked keyring in a throwaway home and
# folder, and checks that its window comes up at its minimum size and that the start wrote
# "version.txt" beside the executable. Usage: smoke_window.sh path/to/records
set -eu
program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run" "$work/app"
chmod 700 "$work/run"
cp "$program" "$work/app/records"

cat >"$work/inner.sh" <<'INNER'
#!/bin/sh
set -eu
cd "$1/app"
./records & app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "نرم افزار مالی" | head -n 1)
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
i=0
while [ ! -f version.txt ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
import -window root "$1/shot.png" || true
kill $app
echo "window $geometry"
echo "version $(cat version.txt 2>/dev/null || echo missing)"
INNER
chmod +x "$work/inner.sh"

out=$(HOME="$work/home" XDG_RUNTIME_DIR="$work/run" dbus-run-session -- sh -c '
  echo -n pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$1"' "$work/inner.sh" "$work" 2>/dev/null)
echo "$out"
echo "$out" | grep -q "^window 1200x600$"
echo "$out" | grep -q "^version [0-9][0-9]*$"
