#!/bin/sh
# A build of the library and the viewer alone (no tests, benchmarks or
# tools) configures, asks CMake for no package beyond the library's own
# (OpenGL for GL, GLUT, and X11 for Xlib), and has the viewer's
# target but none of the X test support.
#   library_only_test.sh CMAKE SOURCE_DIR WORK_DIR C_COMPILER CXX_COMPILER
set -eu
cmake=$1
source=$(cd "$2" && pwd)
work=$3
rm -rf "$work"
mkdir -p "$work"

if ! "$cmake" -S "$source" -B "$work/build" -DCMAKE_C_COMPILER="$4" -DCMAKE_CXX_COMPILER="$5" \
        -DVELLUMOR_TESTS=OFF -DVELLUMOR_BENCH=OFF -DVELLUMOR_TOOLS=OFF \
        --trace >"$work/trace.txt" 2>&1; then
    echo "library-only configure failed:"
    grep -v "^/" "$work/trace.txt" | tail -n 20
    exit 1
fi

# The project's own find_package calls (the find modules make more of their own).
found=$(grep -E "^$source/[^ ]*\([0-9]+\): +find_package\(" "$work/trace.txt" |
        sed 's/.*find_package( *\([A-Za-z0-9_]*\).*/\1/' | sort -u)
status=0
for package in $found; do
    case $package in
        OpenGL | GLUT | X11) ;;
        *) echo "a library-only build asks for $package"; status=1 ;;
    esac
done
targets=$("$cmake" --build "$work/build" --target help)
for target in glui vellumor; do
    printf '%s\n' "$targets" | grep -qE "^\.\.\. $target\$" || { echo "no target $target"; status=1; }
done
for target in vtest vtest_session glui_testing vellumor-headless; do
    printf '%s\n' "$targets" | grep -qE "^\.\.\. $target\$" && { echo "target $target is there"; status=1; }
done
[ "$status" -eq 0 ] && echo "library-only: configures with$(printf ' %s' $found) only"
exit $status
