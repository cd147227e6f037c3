#!/bin/sh
# The viewer's parts depend one way: the wiring (src/viewer/start_up.cpp,
# and main.cpp through start_up.h) includes the panels', the input's and
# the viewer state's headers; the panels include of the viewer only its
# state; the input includes of them only the state (where its record of
# the pointer's crossings lives); the rest of the viewer includes no
# header of the panels or the input. The panels' chief header,
# control_ids.h, declares the identifiers and nothing else.
#   source_layout_test.sh SOURCE_DIR
set -eu
cd "$1/src"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# includes FILE: the project headers FILE includes, one a line.
includes() { sed -n 's/^#include "\(.*\)"/\1/p' "$1"; }

for f in viewer/*.cpp viewer/*.h; do
    case $f in viewer/start_up.cpp) continue ;; esac
    for h in $(includes "$f"); do
        case $h in panels/* | input/*) fail "$f includes $h: only the wiring (viewer/start_up.cpp) may" ;; esac
    done
done
for f in panels/*.cpp panels/*.h; do
    for h in $(includes "$f"); do
        case $h in viewer/viewer_state.h | panels/* | input/*) ;; viewer/*) fail "$f includes $h" ;; esac
    done
done
for f in input/*.cpp input/*.h; do
    for h in $(includes "$f"); do
        case $h in viewer/viewer_state.h) ;; viewer/* | panels/*) fail "$f includes $h" ;; esac
    done
done
# Outside comments, control_ids.h holds the #pragma and the enum alone.
declared=$(sed 's|//.*||' panels/control_ids.h | grep -v '^ *$' | grep -v '^#pragma once$' |
           grep -vE '^ *(enum \{|[A-Z_]+ = [0-9]+,|\};)$' || true)
[ -z "$declared" ] || fail "panels/control_ids.h declares more than the identifiers: $declared"

[ "$failures" -eq 0 ] || exit 1
echo "source layout: the parts depend one way"
