#!/usr/bin/env bash
# CPU use of the real program on an X server (xvfb-run): first with only the
# index window open, then with every toy opened from the index window's
# buttons. Prints percent of one core and the process's wake-ups a second
# (voluntary context switches) over each measuring period.
# usage: bench/cpu_usage.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
secs=${2:-20}
inner=$(mktemp)
cat > "$inner" <<INNER
#!/usr/bin/env bash
set -u
$build/bin/klarion & pid=\$!
sleep 8
hz=\$(getconf CLK_TCK)
measure() {
  local t0 c0 t1 c1
  t0=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
  c0=\$(awk '/^voluntary_ctxt_switches/ {print \$2}' /proc/\$pid/status)
  sleep $secs
  t1=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
  c1=\$(awk '/^voluntary_ctxt_switches/ {print \$2}' /proc/\$pid/status)
  echo "\$1: cpu \$(echo "scale=2; (\$t1-\$t0)*100/\$hz/$secs" | bc) % of one core, \$(( (c1-c0)/$secs )) wake-ups/s"
}
measure "index window only"
index=\$(xdotool search --name "Power Quality Klarion -" | head -1)
visible() { xdotool search --onlyvisible --name . 2>/dev/null | wc -l; }
# Toy buttons of the index window (twips in its client area). A click that
# opened nothing (the window was not ready) is repeated.
for b in "240 480" "3120 480" "6000 480" "8880 480" "240 2400" "3120 2400" "6000 2400" "8880 2400"; do
  set -- \$b
  for try in 1 2 3; do
    before=\$(visible)
    xdotool windowraise "\$index"
    sleep 0.3
    xdotool mousemove --window "\$index" \$(( (\$1 + 1350) / 15 )) \$(( (\$2 + 907) / 15 + 22 )) click 1
    sleep 1
    if [ "\$1 \$2" = "8880 480" ]; then
      # The flicker toy's warning: its Continue button.
      warning=\$(xdotool search --onlyvisible --name "Warning!" | tail -1)
      [ -n "\$warning" ] || continue
      xdotool windowraise "\$warning"
      xdotool mousemove --window "\$warning" 230 172 click 1
      sleep 1
      [ -z "\$(xdotool search --onlyvisible --name "Warning!")" ] || continue
    fi
    [ "\$(visible)" -gt "\$before" ] && break
  done
done
sleep 3
echo "windows open: \$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | grep -c .)"
xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sed 's/^/  /'
measure "every toy open"
kill \$pid; wait \$pid 2>/dev/null
INNER
chmod +x "$inner"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "$inner"
rm -f "$inner"
