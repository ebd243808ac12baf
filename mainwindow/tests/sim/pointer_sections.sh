#!/usr/bin/env bash
# Clicks through every section and every Tweaks sub-page of the running application with a real
# pointer, on a private X server, and checks the window's size after each click.
#
#   pointer_sections.sh REPO BUILD LAYOUT_PROBE
#
# Starts Xvfb on a display it picks itself, builds a fresh simulated Mac in a temporary folder (with the
# backup folder in place, so no first-launch question comes), installs build/Velmora.app in it
# and starts it there. Click places come from LAYOUT_PROBE, run on the same display. Exits 77
# (skipped) when Xvfb, xdotool or bubblewrap is missing. Everything it started is ended on exit.
set -uo pipefail

repo=$1 build=$2 probe=$3
for tool in Xvfb xdotool bwrap; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[[ -x $build/Velmora.app/Contents/MacOS/Velmora ]] || { echo "no built bundle in $build"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pointer.XXXXXX")
xvfb_pid='' app_pid=''
finish() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf --one-file-system -- "$work"
}
trap finish EXIT

fail() { echo "FAIL: $*"; [[ -f $work/app.log ]] && sed 's/^/  app: /' "$work/app.log" | tail -20; exit 1; }

# A display that no server holds: Xvfb picks it and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=''
for _ in $(seq 100); do
  display=$(head -1 "$work/display" 2>/dev/null)
  [[ -n $display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[[ -n $display ]] || fail "Xvfb gave no display number"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM XAUTHORITY

# Where to click, from the window as the application builds it on this display.
"$probe" "$build/Velmora.app/Contents" >"$work/layout" 2>"$work/probe.log" || fail "layout probe: $(cat "$work/probe.log")"
place() { awk -v kind="$1" -v a="$2" -v b="${3:-}" '
  $1 == kind && $2 == a && (b == "" || $3 == b) { print (b == "" ? $3 " " $4 : $4 " " $5) }' "$work/layout"; }
probe_bars=$(awk '$1 == "bars" { print $2 }' "$work/layout")

# A fresh simulated Mac with the application installed and the backup folder made.
export VELMORA_SIM_BIN=$build/sim/bin
root=$("$repo/sim/enter" --root "$work/root" --prepare) || fail "could not prepare the sandbox root"
mkdir -p "$root/fs/Users/alex/Library/Application Support/Velmora"
cp -R "$build/Velmora.app" "$root/fs/Applications/"
"$repo/sim/enter" --root "$root" /Applications/Velmora.app/Contents/MacOS/Velmora >"$work/app.log" 2>&1 &
app_pid=$!

window=''
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1)
  [[ -n $window ]] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the application ended before showing its window"
  sleep 0.1
done
[[ -n $window ]] || fail "no window named Velmora appeared"

size() { xdotool getwindowgeometry --shell "$window" | awk -F= '$1 == "WIDTH" || $1 == "HEIGHT" { printf "%s ", $2 }'; }
# Waits until the window has the size (the resize is animated), then reports.
expect_size() {
  local want="$1 $2 " what=$3 got
  for _ in $(seq 50); do
    got=$(size)
    [[ $got == "$want" ]] && { echo "ok: $what: ${1}x$2"; return 0; }
    sleep 0.1
  done
  fail "$what: window is ${got% }, want ${1}x$2"
}
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click_section() { local p; p=$(place section "$1"); [[ -n $p ]] || fail "no place for section $1"; click_at $p; }
click_segment() { local p; p=$(place segment "$1" "$2"); [[ -n $p ]] || fail "no place for segment $2 of $1"; click_at $p; }

# The menu bar and toolbar above the content area, measured once on the Maintenance section.
sleep 0.5
read -r width height <<<"$(size)"
[[ $width == 654 ]] || fail "window is $width wide at start, want 654"
bars=$((height - 300))
((bars > 0)) || fail "window is $height high at start"
[[ $bars == "$probe_bars" ]] || fail "menu bar and toolbar are $bars high, the probe saw $probe_bars"
echo "ok: start: 654x$height (content 300, bars $bars)"

# The first showing of Tweaks reads the settings behind the progress sheet, which takes the
# window's clicks until it closes: wait for the last read to start, then for the sheet to go.
wait_for_reading() {
  local journal=$root/state/journal.log
  for _ in $(seq 300); do
    grep -q 'defaults read /private/var/db/launchd.db/' "$journal" 2>/dev/null && break
    sleep 0.1
  done
  grep -q 'defaults read /private/var/db/launchd.db/' "$journal" || fail "the settings were not read"
  for _ in $(seq 100); do
    [[ -z $(xdotool search --onlyvisible --name '^Untitled$' 2>/dev/null) ]] && return 0
    sleep 0.1
  done
  fail "the progress sheet stayed after the reading"
}

declare -A section_height=([Maintenance]=300 [Tweaks]=550 [Cleaning]=325 [Restore]=150)
first_tweaks=1
for section in Tweaks Cleaning Restore Maintenance Restore Tweaks Maintenance Cleaning; do
  click_section "$section"
  expect_size 654 $((section_height[$section] + bars)) "section $section"
  if [[ $section == Tweaks && $first_tweaks == 1 ]]; then
    wait_for_reading
    first_tweaks=0
  fi
done

tweaks_heights=(550 460 620 230 190 360 620 670)
click_section Tweaks
expect_size 654 $((550 + bars)) "section Tweaks"
for segment in 1 2 3 4 5 6 7 0 7 4; do
  click_segment SegmentedControl1 "$segment"
  expect_size 654 $((tweaks_heights[segment] + bars)) "Tweaks sub-page $segment"
done
# Left on Misc, the section comes back on Finder.
click_segment SegmentedControl1 7
expect_size 654 $((670 + bars)) "Tweaks sub-page 7"
click_section Maintenance
expect_size 654 $((300 + bars)) "section Maintenance"
click_section Tweaks
expect_size 654 $((550 + bars)) "Tweaks again after Misc"

# The Maintenance and Cleaning sub-pages switch in place.
click_section Maintenance
expect_size 654 $((300 + bars)) "section Maintenance"
for segment in 1 2 0; do
  click_segment SegmentedControl2 "$segment"
  sleep 0.3
  expect_size 654 $((300 + bars)) "Maintenance sub-page $segment"
done
click_section Cleaning
expect_size 654 $((325 + bars)) "section Cleaning"
for segment in 1 2 3 0; do
  click_segment SegmentedControl3 "$segment"
  sleep 0.3
  expect_size 654 $((325 + bars)) "Cleaning sub-page $segment"
done

kill -0 "$app_pid" 2>/dev/null || fail "the application ended during the clicks"
echo "all sizes as expected"
