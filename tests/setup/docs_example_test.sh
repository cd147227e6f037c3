#!/bin/sh
# The code that docs/panel-library.md's Adding a control quotes is the
# tally that the tests build and run (tests/glui_core/tally.h): every
# ```cpp block of that section, in pieces between its "    ..." lines, is
# found there line for line.
#   docs_example_test.sh SOURCE_DIR
set -eu
cd "$1"
awk '
FNR == NR { src = src $0 "\n"; next }
/^## / { in_section = ($0 == "## Adding a control") }
!in_section { next }
/^```cpp$/ { in_block = 1; piece = ""; blocks++; next }
in_block && /^```$/ { check(); in_block = 0; next }
in_block && $0 == "    ..." { check(); next }
in_block { piece = piece $0 "\n" }
function check() {
    if (piece != "" && index(src, piece) == 0) {
        printf "FAIL: not in tests/glui_core/tally.h as quoted:\n%s", piece
        failed = 1
    }
    piece = ""
}
END {
    if (blocks == 0) { print "FAIL: no code in the section Adding a control"; exit 1 }
    if (failed) exit 1
    printf "docs example: %d blocks as the tally has them\n", blocks
}
' tests/glui_core/tally.h docs/panel-library.md
