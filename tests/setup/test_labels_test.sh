#!/bin/sh
# The CTest labels the README names select what they say: `-L storm` the
# input and resize storms, `-L wm` the end-to-end tests under a window
# manager, each of them also an X test (`-L x11`).
#   test_labels_test.sh CTEST BUILD_DIR
set -eu
ctest=$1
build=$2

names() {
    "$ctest" --test-dir "$build" -N -L "^$1\$" | sed -n 's/^ *Test *#[0-9]*: //p' | sort
}

storm=$(names storm)
x11=$(names x11)
status=0
for prefix in reliability.InputStorm. reliability.ResizeStorm.; do
    if ! printf '%s\n' "$storm" | grep -qF "$prefix"; then
        echo "no test of $prefix* has the label storm"
        status=1
    fi
done
wm=$(names wm)
if ! printf '%s\n' "$wm" | grep -q '^wm\.'; then
    echo "no test has the label wm"
    status=1
fi
not_x11=$(printf '%s\n' "$storm" "$wm" | grep -vxF "$x11" || true)
if [ -n "$not_x11" ]; then
    echo "labelled storm or wm but not x11:"
    printf '  %s\n' "$not_x11"
    status=1
fi
[ "$status" -eq 0 ] && echo "labels: $(printf '%s\n' "$storm" | grep -c .) storm and $(printf '%s\n' "$wm" | grep -c .) wm tests, all of them x11"
exit $status
