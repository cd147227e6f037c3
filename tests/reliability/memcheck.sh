#!/bin/sh
# One valgrind memcheck run of the viewer: start-up plus a short input
# storm (the same storm as the test suite's, driven by the storm test
# program, with the viewer run under valgrind). Passes when valgrind
# reports no error after the suppressions in valgrind.supp (code that Mesa,
# Xlib and freeglut own) and no memory definitely lost.
#
#   tests/reliability/memcheck.sh [BUILD_DIR] [EVENTS]
#
# BUILD_DIR is a build without sanitizers (default: build); EVENTS the
# storm's size (default 400). valgrind's own report is kept in
# BUILD_DIR/test-artifacts/memcheck/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
events=${2:-400}
out="$build/test-artifacts/memcheck"

if ! command -v valgrind >/dev/null 2>&1; then
    echo "memcheck: installing valgrind"
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends valgrind >/dev/null
fi
if grep -q '^VELLUMOR_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "memcheck: $build is a sanitizer build; valgrind needs a plain one" >&2
    exit 2
fi
[ -x "$build/tests/reliability_input_storm" ] ||
    cmake --build "$build" --target reliability_input_storm >/dev/null

rm -rf "$out"
mkdir -p "$out"
status=0
VELLUMOR_STORM_EVENTS=$events VELLUMOR_STORM_WARMUP=0 \
VELLUMOR_STORM_WRAPPER="valgrind --tool=memcheck --error-exitcode=99 --num-callers=40 --keep-debuginfo=yes \
--leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
--suppressions=$here/valgrind.supp --gen-suppressions=all --log-file=$out/valgrind.%p.log" \
    "$build/tests/reliability_input_storm" >"$out/storm.txt" 2>&1 || status=$?

for log in "$out"/valgrind.*.log; do
    grep -E 'ERROR SUMMARY|definitely lost' "$log" | sed "s|^|memcheck: |"
done
if [ "$status" -ne 0 ]; then
    echo "memcheck: FAILED (valgrind's exit status 99 means errors); see $out/"
    grep -E 'Failure|exit status|replay with' "$out/storm.txt" | head -n 20
    exit 1
fi
echo "memcheck: no errors"
