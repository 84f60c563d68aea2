#!/usr/bin/env bash
# Start-up against the lightest command: whole processes timed by hyperfine, from process
# start to the end of the menu's first frame (headless, one frame) over `dunewhirl
# settings`, both on the same store. Prints the ratio with the pictures and sounds kept
# from an earlier run (the usual start) and with an empty cache (the very first start),
# and the peak resident memory of a headless run at the menu.
#
#   bash bench/start_ratio.sh [build/dunewhirl]      (pin with taskset -c 0,1 to compare)
set -euo pipefail
binary="$(realpath "${1:-build/dunewhirl}")"
command -v hyperfine >/dev/null || { echo "start_ratio: hyperfine is needed (apt-get install hyperfine)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache" SDL_AUDIODRIVER=dummy
data="$work/data"
mkdir -p "$data"
# A store past its first launch, so both commands read the same settings.
"$binary" --headless --frames 2 --data-dir "$data" >/dev/null 2>&1

hyperfine -N --warmup 5 --runs 40 --export-json "$work/times.json" \
  "$binary settings --data-dir $data" \
  "$binary --headless --frames 1 --data-dir $data" >&2
hyperfine -N --runs 10 --prepare "rm -rf $work/cache" --export-json "$work/cold.json" \
  "$binary --headless --frames 1 --data-dir $data" >&2

python3 - "$work" "$binary" "$data" <<'PY'
import json, resource, subprocess, sys
work, binary, data = sys.argv[1:]
warm = json.load(open(f"{work}/times.json"))["results"]
cold = json.load(open(f"{work}/cold.json"))["results"][0]
settings, start = warm[0]["median"], warm[1]["median"]
print(f"settings_ms={settings * 1e3:.1f} start_ms={start * 1e3:.1f} cold_start_ms={cold['median'] * 1e3:.1f}")
print(f"ratio_start_to_settings={start / settings:.2f}")
print(f"ratio_cold_start_to_settings={cold['median'] / settings:.2f}")
# Peak resident memory over a second of the menu.
subprocess.run([binary, "--headless", "--frames", "60", "--data-dir", data],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
print(f"menu_rss_mb={resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024:.1f}")
PY
