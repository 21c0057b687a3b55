#!/usr/bin/env bash
# Builds the Debian package of a build tree, checks its file list and
# dependencies, unpacks it into a scratch root with dpkg -x and starts the
# unpacked program offscreen on a fresh demo database until the login waits.
#
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"

work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/orvix-uctenky_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $work/out"
deb="${debs[0]}"

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/files"
for f in ./usr/bin/orvix-uctenky ./usr/bin/orvix-stationdb ./usr/bin/orvix-emergency-code \
  ./usr/lib/orvix-uctenky/orvix-uctenky ./usr/lib/orvix-uctenky/libtermlink.so \
  ./usr/lib/orvix-uctenky/libqrcodes.so "./usr/lib/orvix-uctenky/Co" \
  ./usr/share/applications/orvix-uctenky.desktop \
  ./usr/share/icons/hicolor/scalable/apps/orvix-uctenky.svg; do
  grep -qxF -- "$f" "$work/files" || grep -q -- "^$f" "$work/files" || fail "$f missing from the package"
done
# Nothing of the build tree or the tests travels along.
if grep -E 'bench_|_tests?$|/build/|\.a$' "$work/files"; then fail "build or test files in the package"; fi

depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libfbclient2 libpugixml1v5; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
[ -x "$root/usr/bin/orvix-uctenky" ] || fail "the launcher is not executable"
[ "$(readlink "$root/usr/bin/orvix-stationdb")" = ../lib/orvix-uctenky/orvix-stationdb ] || fail "tool link"

# The demo database made by the packaged tool, and the program folder that opens it.
ORVIX_BIN_DIR="$root/usr/lib/orvix-uctenky" bash "$source/scripts/demo-db" "$work/db" "$work/program" >/dev/null

log="$work/program/Orvix-Vaduvod.log"
ORVIX_PROGRAM_DIR="$work/program" ORVIX_INSTANCE_NAME="orvix-package-test-$$" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/orvix-uctenky" >"$work/stdout" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  grep -aq "verze DB pro" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/stdout" >&2; fail "the program ended before the login"; }
  sleep 0.1
done
grep -aq "verze DB pro" "$log" 2>/dev/null || fail "the program did not reach the login within 60 s"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended at the login"
for name in libtermlink.so libqrcodes.so; do
  [ "$(readlink -f "$work/program/$name")" = "$(readlink -f "$root/usr/lib/orvix-uctenky/$name")" ] \
    || fail "$name not linked into the program folder"
done

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status after SIGTERM"
echo "package $(basename "$deb"): $(wc -l <"$work/files") entries, started to the login"
