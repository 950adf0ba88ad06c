#!/bin/sh
# Runs one toy in a real X server (Xvfb) with its own session bus and the
# desktop accessibility bus, and checks through that bus what a screen reader
# finds (accessibility_bus_test.py). Exit 77 (skipped) when Xvfb, the session
# bus, the accessibility bus or its Python bindings are not installed.
# Usage: accessibility_bus_test.sh KLARION SCRATCH_DIR
set -eu
klarion=$1
scratch=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
# The system's Python holds the Debian package's bindings (a python3 earlier on PATH may not).
python=
for p in /usr/bin/python3 python3; do
  if "$p" -c 'import pyatspi' 2>/dev/null; then python=$p; break; fi
done
[ -n "$python" ] || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch/config"
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch"
chmod 700 "$scratch"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$python" "$here/accessibility_bus_test.py" "$klarion"
