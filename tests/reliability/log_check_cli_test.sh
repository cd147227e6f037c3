#!/bin/sh
# The log checker as a command: exit status 0 for a well-formed log read
# from a file or from standard input, 1 with the place for a damaged one,
# 2 for a file it cannot read.
#   log_check_cli_test.sh TOOL FIXTURE_DIR
set -u
tool=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check WHAT EXPECTED_STATUS EXPECTED_TEXT STATUS OUTPUT
    if [ "$4" -ne "$2" ]; then
        echo "FAIL: $1: exit status $4, expected $2"; echo "$5"; failures=$((failures + 1))
    elif ! printf '%s' "$5" | grep -qF -- "$3"; then
        echo "FAIL: $1: output lacks \"$3\":"; echo "$5"; failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}

out=$("$tool" "$fixtures/every_report.log" 2>&1); check "a good log from a file" 0 "well formed, 35 reports" $? "$out"
out=$("$tool" < "$fixtures/quit.log" 2>&1); check "a good log from standard input" 0 "3 reports" $? "$out"
out=$("$tool" - < "$fixtures/quit.log" 2>&1); check "a good log from \"-\"" 0 "3 reports" $? "$out"

head -c 150 "$fixtures/every_report.log" > "$work/cut.log"
out=$("$tool" "$work/cut.log" 2>&1); check "a truncated log" 1 "line 4, column 16 (byte 150)" $? "$out"

sed 's/Radio Button 3/Radio Button x/' "$fixtures/every_report.log" > "$work/bad.log"
out=$("$tool" "$work/bad.log" 2>&1); check "a corrupted line" 1 "column 20" $? "$out"

printf 'GLUT: Mouse left GLUT window...\nGLUT: ' > "$work/bare.log"
out=$("$tool" "$work/bare.log" 2>&1); check "a bare prefix at the end" 1 "line 2, column 7" $? "$out"
out=$("$tool" --allow-bare-end "$work/bare.log" 2>&1); check "a bare prefix at the end, allowed" 0 "2 reports" $? "$out"

out=$("$tool" --list "$fixtures/quit.log" 2>&1); check "the report list" 0 "100 scale" $? "$out"
out=$("$tool" "$work/missing.log" 2>&1); check "a missing file" 2 "cannot read" $? "$out"

[ "$failures" -eq 0 ]
