#!/usr/bin/env bash
# Builds the Debian package in its own build folder, without the tests:
#   bash tools/package.sh        ->  build-deb/tessaro_<version>_<arch>.deb
#   bash tools/package.sh test   the same, then checks it with lintian, installs
#                                it, checks the desktop's view of it and removes
#                                it again (needs root; changes the machine while
#                                it runs)
# Install it with: apt install ./build-deb/tessaro_*.deb
# Two builds in separate folders give the same bytes (without ccache, whose
# relative paths would make a cached build's debug information differ):
#   CCACHE_DISABLE=1 bash tools/package.sh
#   CCACHE_DISABLE=1 TESSARO_BUILD_DIR=build-deb2 bash tools/package.sh
#   cmp build-deb/tessaro_*.deb build-deb2/tessaro_*.deb
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TESSARO_BUILD_DIR=$(realpath -m "${TESSARO_BUILD_DIR:-$root/build-deb}")
export TESSARO_BUILD_DIR
export TESSARO_CMAKE_ARGS="-DBUILD_TESTING=OFF ${TESSARO_CMAKE_ARGS:-}"
# Debian's own build flags, hardening included: stack protector, checked
# string functions, read-only relocations bound at start. CMake takes them
# when it first configures the folder.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags maps the current folder out of the debug information; the
# build folder is mapped too, so that a build elsewhere links the same
# program (the build id is a digest of the unstripped file).
cd "$root"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$TESSARO_BUILD_DIR=build-deb"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
bash "$root/tools/setup.sh" package
if [ "${1:-}" = test ]; then
    version=$(sed -n 's/^project(Tessaro VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    bash "$root/tests/package/package_install.sh" "$TESSARO_BUILD_DIR/tessaro_${version}_$(dpkg --print-architecture).deb"
fi
