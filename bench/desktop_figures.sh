#!/usr/bin/env bash
# Figures of the windowed game under Xvfb: time to the first presented frame,
# peak memory, the CPU share of a game standing still at 60 and 30 fps, and the
# frame rate while the mouse moves over the window (it must stay at the target).
# Usage: bench/desktop_figures.sh BUILD_DIR
set -euo pipefail
build=${1:-build/bench}
exe="$build/zarnel-gems"
[ -x "$exe" ] || { echo "no $exe"; exit 1; }
"$(dirname "$0")/../scripts/deps.sh" xvfb xauth xdotool >/dev/null
export SDL_AUDIODRIVER=dummy
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x1100x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT

# A returning player's game on the board, made through the headless runner.
printf 'pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\nstart\nnew-game hard\nwait 1\nquit\n' |
  SDL_VIDEODRIVER=dummy "$exe" --headless --data-dir "$data" --seed 1 --script - >/dev/null 2>&1

# Start-up: five runs, each kept for 5 s (intro, splash, the resumed board) for its peak memory.
for i in 1 2 3 4 5; do
  out=$("$exe" --data-dir "$data" --quit-after-frames 300 2>&1 || true)
  ms=$(echo "$out" | sed -n 's/.*First frame presented after \([0-9]*\) ms.*/\1/p' | head -1)
  mem=$(echo "$out" | sed -n 's/.*Peak memory \([0-9]*\) MB.*/\1/p' | head -1)
  echo "startup run $i: first frame ${ms} ms, peak memory over 5 s ${mem} MB"
done

# CPU share standing still on the resumed board: let it settle, then measure user+system time over 10 s.
for fps in 60 30; do
  "$exe" --data-dir "$data" --target-fps "$fps" >/dev/null 2>&1 &
  pid=$!
  sleep 5
  read -r -a a < "/proc/$pid/stat"
  t0=$(( ${a[13]} + ${a[14]} ))
  sleep 10
  read -r -a b < "/proc/$pid/stat"
  t1=$(( ${b[13]} + ${b[14]} ))
  kill "$pid"; wait "$pid" 2>/dev/null || true
  hz=$(getconf CLK_TCK)
  awk -v d=$((t1 - t0)) -v hz="$hz" -v fps="$fps" 'BEGIN { printf "cpu share standing still at %d fps: %.2f %% of one core\n", fps, 100 * d / hz / 10 }'
done

# The frame rate while the mouse moves all the time: 300 frames, timed, at each target.
for fps in 60 30; do
  ( while true; do for x in 300 400 500 600; do xdotool mousemove "$x" 500 2>/dev/null; done; done ) &
  mover=$!
  t0=$(date +%s.%N)
  "$exe" --data-dir "$data" --target-fps "$fps" --quit-after-frames 300 >/dev/null 2>&1
  t1=$(date +%s.%N)
  kill "$mover"; wait "$mover" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v fps="$fps" 'BEGIN { printf "mouse moving at a target of %d fps: %.1f fps over 300 frames\n", fps, 300 / (b - a) }'
done
