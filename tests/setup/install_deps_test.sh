#!/bin/sh
# scripts/install-deps against stand-ins for id, dpkg-query, sudo and
# apt-get: what each package set holds, that nothing is installed when
# nothing is missing, that root installs directly and others through sudo
# (which, like the real one, passes on none of the caller's environment),
# that the command it prints is the one it runs, and that apt's output
# stays out of sight unless apt fails.
#   install_deps_test.sh INSTALL_DEPS
set -eu
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
mkdir "$fake/bin"
# Only the stand-ins and these tools are on PATH, so a real sudo or apt-get
# is never found.
for tool in grep sh env mktemp rm cat; do
    ln -s "$(command -v $tool)" "$fake/bin/$tool"
done
cat >"$fake/bin/id" <<'END'
#!/bin/sh
echo "$FAKE_UID"
END
cat >"$fake/bin/dpkg-query" <<'END'
#!/bin/sh
# dpkg-query -W -f='${Status}' PACKAGE
for p in $FAKE_MISSING; do
    if [ "$p" = all ] || [ "$p" = "$3" ]; then
        echo "dpkg-query: no packages found matching $3" >&2
        exit 1
    fi
done
printf 'install ok installed'
END
# apt-get logs its arguments and says what the real one says on a first
# install; FAKE_APT_FAIL makes the install fail as it does for a package
# that does not exist.
cat >"$fake/bin/apt-get" <<'END'
#!/bin/sh
echo "apt-get $* (DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-})" >>"$FAKE_LOG"
echo "Selecting previously unselected package xvfb."
echo "debconf: delaying package configuration, since apt-utils is not installed" >&2
if [ -n "${FAKE_APT_FAIL:-}" ] && [ "$1" = install ]; then
    echo "E: Unable to locate package $FAKE_APT_FAIL" >&2
    exit 100
fi
END
# sudo resets the environment: only PATH and the stand-ins' own variables
# go through.
cat >"$fake/bin/sudo" <<'END'
#!/bin/sh
printf 'sudo ' >>"$FAKE_LOG"
exec env -i PATH="$PATH" FAKE_LOG="$FAKE_LOG" FAKE_APT_FAIL="${FAKE_APT_FAIL:-}" "$@"
END
chmod +x "$fake/bin/"*

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run SET UID MISSING [sudo]: runs the script; its output in $out, its exit
# status in $status, what reached apt-get in $log.
run() {
    rm -f "$fake/log" "$fake/bin/sudo.off"
    [ "${4:-sudo}" = sudo ] || mv "$fake/bin/sudo" "$fake/bin/sudo.off"
    status=0
    out=$(unset DEBIAN_FRONTEND; PATH="$fake/bin" FAKE_UID=$2 FAKE_MISSING=$3 FAKE_LOG="$fake/log" \
          FAKE_APT_FAIL=${FAKE_APT_FAIL:-} /bin/sh "$script" $1 2>&1) || status=$?
    [ -f "$fake/bin/sudo.off" ] && mv "$fake/bin/sudo.off" "$fake/bin/sudo"
    log=$(cat "$fake/log" 2>/dev/null || true)
}

# The package sets, read from the install command when every package is missing.
set_of() {
    run "$1" 0 all
    printf '%s\n' "$log" | sed -n 's/^apt-get install -y -qq --no-install-recommends \(.*\) (DEBIAN.*/\1/p'
}
has() { case " $1 " in *" $2 "*) return 0 ;; esac; return 1; }

run_set=$(set_of run)
test_set=$(set_of test)
deb_set=$(set_of deb)
fuzz_set=$(set_of fuzz)
default_set=$(set_of "")
for p in cmake g++ freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev xvfb libx11-dev libxtst-dev libpng-dev; do
    has "$run_set" "$p" || fail "run set lacks $p: $run_set"
done
for p in libgtest-dev libbenchmark-dev valgrind clang libclang-rt-dev; do
    has "$run_set" "$p" && fail "run set has $p: $run_set"
done
for p in $run_set libgtest-dev libbenchmark-dev valgrind openbox xclip dpkg-dev file libxxf86vm-dev libxrandr-dev; do
    has "$test_set" "$p" || fail "test set lacks $p: $test_set"
done
for p in cmake g++ pkg-config freeglut3-dev dpkg-dev file; do
    has "$deb_set" "$p" || fail "deb set lacks $p: $deb_set"
done
has "$deb_set" libgtest-dev && fail "deb set has libgtest-dev: $deb_set"
for p in cmake g++ freeglut3-dev clang libclang-rt-dev; do
    has "$fuzz_set" "$p" || fail "fuzz set lacks $p: $fuzz_set"
done
[ "$default_set" = "$test_set" ] || fail "no argument installs '$default_set', not the test set"

# Nothing missing: silent, and apt-get is never called, with or without sudo.
for uid in 0 1000; do
    run test $uid ""
    [ "$status" -eq 0 ] && [ -z "$out" ] && [ -z "$log" ] ||
        fail "uid $uid, nothing missing: status $status, output '$out', apt-get '$log'"
done

# Root installs just what is missing, without sudo, with no questions and
# no recommended extras, and says the command it runs; apt's own output
# is not shown.
install="apt-get install -y -qq --no-install-recommends libpng-dev xvfb (DEBIAN_FRONTEND=noninteractive)"
run run 0 "xvfb libpng-dev"
[ "$status" -eq 0 ] || fail "root: status $status: $out"
command="apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libpng-dev xvfb"
[ "$out" = "install-deps: installing libpng-dev xvfb: $command" ] || fail "root: says '$out'"
root_log="apt-get update -qq (DEBIAN_FRONTEND=)
$install"
[ "$log" = "$root_log" ] || fail "root: apt-get got '$log'"

# Another user goes through sudo, which the noninteractive front end
# gets through.
run run 1000 "xvfb libpng-dev"
[ "$status" -eq 0 ] || fail "user with sudo: status $status: $out"
[ "$out" = "install-deps: installing libpng-dev xvfb: sudo sh -c '$command'" ] ||
    fail "user with sudo: says '$out'"
[ "$log" = "sudo $root_log" ] || fail "user with sudo: apt-get got '$log'"

# Without sudo: fails, installs nothing and names the command to run as
# root, the very one root runs.
run run 1000 "xvfb libpng-dev" nosudo
[ "$status" -ne 0 ] || fail "user without sudo: status 0"
[ -z "$log" ] || fail "user without sudo: apt-get got '$log'"
printed=$(printf '%s\n' "$out" | sed -n 's/^install-deps: run as root: //p')
[ -n "$printed" ] || fail "user without sudo: says '$out'"
printf '%s\n' "$out" | grep -q "not found" && fail "user without sudo: says '$out'"
rm -f "$fake/log"
(unset DEBIAN_FRONTEND; PATH="$fake/bin" FAKE_LOG="$fake/log" sh -c "$printed") >/dev/null 2>&1 ||
    fail "the printed command fails: $printed"
[ "$(cat "$fake/log" 2>/dev/null)" = "$root_log" ] ||
    fail "the printed command '$printed' runs '$(cat "$fake/log" 2>/dev/null)', not what root runs"

# apt failing: its output is shown, and the script fails.
FAKE_APT_FAIL=xvfb run run 0 "xvfb"
[ "$status" -ne 0 ] || fail "apt failing: status 0"
printf '%s\n' "$out" | grep -qxF "E: Unable to locate package xvfb" || fail "apt failing: says '$out'"

# An unknown set is refused.
run tset 0 all
[ "$status" -eq 2 ] && [ -z "$log" ] || fail "unknown set: status $status, apt-get '$log'"

[ "$failures" -eq 0 ] || exit 1
echo "install-deps: all cases pass"
