#!/bin/sh
# scripts/install-deps against stand-ins for id, dpkg-query, sudo and
# apt-get: what each package set holds, that nothing is installed when
# nothing is missing, that root installs directly and others through sudo,
# and that without sudo it says the exact command to run as root.
#   install_deps_test.sh INSTALL_DEPS
set -eu
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
mkdir "$fake/bin"
# Only the stand-ins and grep are on PATH, so a real sudo or apt-get is never found.
ln -s "$(command -v grep)" "$fake/bin/grep"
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
cat >"$fake/bin/apt-get" <<'END'
#!/bin/sh
echo "apt-get $* (DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-})" >>"$FAKE_LOG"
END
cat >"$fake/bin/sudo" <<'END'
#!/bin/sh
printf 'sudo ' >>"$FAKE_LOG"
exec "$@"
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
          /bin/sh "$script" $1 2>&1) || status=$?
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

# Root installs just what is missing, without sudo.
run run 0 "xvfb libpng-dev"
[ "$status" -eq 0 ] || fail "root: status $status: $out"
[ "$out" = "install-deps: installing libpng-dev xvfb" ] || fail "root: says '$out'"
expected="apt-get update -qq (DEBIAN_FRONTEND=)
apt-get install -y -qq --no-install-recommends libpng-dev xvfb (DEBIAN_FRONTEND=noninteractive)"
[ "$log" = "$expected" ] || fail "root: apt-get got '$log'"

# Another user goes through sudo.
run test 1000 "valgrind"
[ "$status" -eq 0 ] || fail "user with sudo: status $status: $out"
expected="sudo apt-get update -qq (DEBIAN_FRONTEND=)
sudo apt-get install -y -qq --no-install-recommends valgrind (DEBIAN_FRONTEND=noninteractive)"
[ "$log" = "$expected" ] || fail "user with sudo: apt-get got '$log'"

# Without sudo: fails, installs nothing and names the command to run as root.
run fuzz 1000 "clang libclang-rt-dev" nosudo
[ "$status" -ne 0 ] || fail "user without sudo: status 0"
[ -z "$log" ] || fail "user without sudo: apt-get got '$log'"
printf '%s\n' "$out" |
    grep -qxF "install-deps: run as root: apt-get update && apt-get install -y clang libclang-rt-dev" ||
    fail "user without sudo: says '$out'"
printf '%s\n' "$out" | grep -q "not found" && fail "user without sudo: says '$out'"

# An unknown set is refused.
run tset 0 all
[ "$status" -eq 2 ] && [ -z "$log" ] || fail "unknown set: status $status, apt-get '$log'"

[ "$failures" -eq 0 ] || exit 1
echo "install-deps: all cases pass"
