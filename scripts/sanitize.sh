#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# a build folder of their own and runs every test there. Any sanitizer report fails the
# run, also one in a passing test or in a game process a test starts: address and leak
# reports are written to files, undefined-behaviour reports (which cannot be sent to a
# file when both checkers run) are found in the full test output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --packages-only

root="$PWD"
build="${SANITIZE_BUILD_DIR:-build-sanitize}"
reports="$root/$build/sanitizer-reports"
# Light optimisation and line tables only: the build is most of the run's time, and the
# reports still name file and line.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1 -g1"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Only leaks inside third-party libraries (graphics drivers, fonts, audio) are suppressed.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

mkdir -p "$build"
rm -rf "$reports"
mkdir -p "$reports"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Sanitize -DDW_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"

status=0
log="$root/$build/sanitize-tests.log"
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ctest --verbose -j"${JOBS:-$(nproc)}" >"$log" 2>&1) || status=$?
grep -E '\*\*\*(Failed|Exception)|Timeout|tests passed|tests failed' "$log" || true

if grep -qE 'runtime error:|ERROR: [A-Za-z]+Sanitizer' "$log"; then
  echo "sanitize: sanitizer reports in the test output ($log):"
  grep -E -A12 'runtime error:|ERROR: [A-Za-z]+Sanitizer' "$log" | head -400
  status=1
fi
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitize: sanitizer report files:"
  for f in "$reports"/*; do
    echo "---- $f"
    cat "$f"
  done
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "sanitize: FAILED"
  exit "$status"
fi
echo "sanitize: every test passed with no sanitizer report"
