#!/usr/bin/env bash
# The device tests and the output window tests built with ThreadSanitizer in
# build-tsan/: only those programs and what they link. A data race or other
# report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir=$(MRV_TSAN=1 "$root/scripts/configure.sh")
cmake --build "$dir" --target device_tests device_qt_tests
export QT_QPA_PLATFORM=offscreen
# halt_on_error stops at the first report; the exit code is then not zero.
# The suppressions cover only what Qt's own threads do (see the file).
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-qt.supp ${TSAN_OPTIONS:-}"
cd "$dir"
./device_tests
./device_qt_tests
