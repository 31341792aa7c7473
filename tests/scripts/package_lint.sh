#!/usr/bin/env bash
# Packs the build as its Debian package and has lintian check it, pedantic
# and informational tags included: no tag may remain but the known false
# positives below. Packed twice, the package comes out byte for byte the
# same: every time in it is the changelog's.
#   bash package_lint.sh <tessaro> <build-dir>     pack the build, then check
#   bash package_lint.sh --deb <package.deb>       check a package built before
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"

for tool in cpack dpkg-deb lintian; do
    command -v "$tool" >/dev/null || fatal "$tool is not installed"
done

pack() { # <build-dir> <folder>
    cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1 || fatal "cpack: $(cat "$2.log")"
    ls "$2"/tessaro_*.deb
}

# Tags that are no fault of the package: the German words of the program's
# own texts, which lintian's English word list takes for misspellings, and
# the fortify check, which finds no checked call because the compiler could
# prove every memcpy and its kind safe where it was made.
known='spelling-error-in-binary (Assistent Assistant|Programm Program|Programms Programs)|hardening-no-fortify-functions'
if [ "$1" = --deb ]; then
    deb=$2
else
    deb=$(pack "$2" "$work/first")
    again=$(pack "$2" "$work/again")
    cmp -s "$deb" "$again" || fail "two packages of the same build differ: $(cmp "$deb" "$again")"
    # The test build is made without Debian's build flags (tools/package.sh
    # adds them), so it binds its symbols lazily.
    grep -q -- '-z,now' "$2/CMakeCache.txt" || known+='|hardening-no-bindnow'
fi

status_lintian=0
lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || status_lintian=$?
grep -v '^running with root privileges' "$work/lintian.txt" >"$work/tags.txt" || true
cat "$work/tags.txt"
[ $status_lintian -eq 0 ] || fail "lintian ended with $status_lintian"
unknown=$(grep -Ev "^[EWIPX]: tessaro: ($known) " "$work/tags.txt" || true)
[ -z "$unknown" ] || fail "lintian tags beyond the known false positives: $unknown"
[ "$status" = 0 ] || finish
echo "package_lint: $(basename "$deb") has no lintian tag but $(wc -l <"$work/tags.txt") known false positive(s)"
