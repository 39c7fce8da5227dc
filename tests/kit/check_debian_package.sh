#!/usr/bin/env bash
# The kit's Debian package as `cpack -G DEB` makes it from BUILD, checked as
# a user and Debian's checker meet it:
# - the package and its -dbgsym companion, named after the kit and its
#   VERSION, pass lintian without an error;
# - its programs are stripped, and the companion holds the debug information
#   of each under its build ID; its Depends name the C++ runtime that they
#   link and what building a plugin calls;
# - unpacked into any folder, bin/zvhost runs and its validate checks in the
#   host built with AddressSanitizer that lies beside the program, and a
#   plugin made from the template builds against that folder and validates.
# Where TALVENORZV_TEST_INSTALLS_PACKAGES is 1 (a machine of its own, as
# CI's), the package is also installed on the system with apt-get: zvhost on
# the PATH, its man page, a plugin made by the docs' steps with no prefix
# anywhere; removed, nothing of it is left.
# Usage: check_debian_package.sh BUILD VERSION
set -euo pipefail
build=$1
version=$2

source "$(dirname "${BASH_SOURCE[0]}")/cpack_packages.sh" "$build" DEB
package=$work/packages/talvenorzv-plugin-kit_${version}_amd64.deb
symbols=$work/packages/talvenorzv-plugin-kit-dbgsym_${version}_amd64.ddeb
made=$(cd "$work/packages" && ls ./*.deb ./*.ddeb 2>/dev/null | sed 's|^\./||' | tr '\n' ' ')
[ -f "$package" ] && [ -f "$symbols" ] || fail "cpack made $made"

if ! said=$(lintian --fail-on error "$package" "$symbols" 2>&1); then
    echo "$said"
    fail "lintian finds errors in the packages"
fi

depends=$(dpkg-deb --field "$package" Depends)
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libstdc++6 libgcc-s1 cmake g++; do
    grep -qxF "$needed" <<<"$depended" || fail "the package's Depends lack $needed: $depends"
done

root=$work/root
dpkg-deb --extract "$package" "$root"
dpkg-deb --extract "$symbols" "$work/symbols"
programs=$(find "$root" -type f -exec sh -c 'head -c 4 "$1" | grep -q "^.ELF"' _ {} \; -print)
[ -n "$programs" ] || fail "the package holds no program"
while IFS= read -r program; do
    if readelf --section-headers "$program" | grep -qE '\.(debug_info|symtab)\b'; then
        fail "${program#"$root"} is not stripped"
    fi
    id=$(readelf --notes "$program" | sed -n 's/^ *Build ID: //p')
    [ -n "$id" ] || fail "${program#"$root"} has no build ID"
    debug=$work/symbols/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    readelf --section-headers "$debug" 2>/dev/null | grep -q '\.debug_info' ||
        fail "the -dbgsym package holds no debug information for ${program#"$root"}"
done <<<"$programs"

man_page=$root/usr/share/man/man1/zvhost.1.gz
zcat "$man_page" 2>/dev/null | grep -q '^\.SH NAME' || fail "the package holds no compressed man page zvhost(1)"

# Unpacked elsewhere, the command finds its program and the checking host
# from its own path.
"$root/usr/bin/zvhost" --version >/dev/null || fail "the unpacked zvhost does not run"
plugin_from_template() {
    local kit=$1 folder=$2
    mkdir -p "$folder"
    (cd "$folder" && cmake -DNAME=labtimer -DCOMMAND=GetProtocolFile -DAUTHOR=Lab -DDESCRIPTION=Plugin \
        -P "$kit/share/TalvenorZVPluginKit/new_plugin.cmake" >/dev/null)
}
plugin_from_template "$root/usr" "$work/unpacked"
(cd "$work/unpacked/labtimer" && cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null &&
    cmake --build build >/dev/null) || fail "a plugin does not build against the unpacked kit"
said=$("$root/usr/bin/zvhost" validate "$work/unpacked/labtimer/build/labtimer_v10.so" 2>&1) ||
    fail "the unpacked zvhost's validate fails the template's plugin: $said"
if grep -q "no host built with AddressSanitizer" <<<"$said"; then
    fail "the unpacked zvhost's validate finds no checking host: $said"
fi

echo "the kit's Debian package passes lintian, is stripped with its symbols apart and runs from any folder"
if [ "${TALVENORZV_TEST_INSTALLS_PACKAGES:-}" != 1 ]; then
    echo "not installed on this system, where TALVENORZV_TEST_INSTALLS_PACKAGES is not 1"
    exit 0
fi
# Installed on this system: the docs' steps with no prefix and no
# TALVENORZV_KIT, then removed without a trace.
dpkg-query --status talvenorzv-plugin-kit >/dev/null 2>&1 && fail "talvenorzv-plugin-kit is installed already"
export DEBIAN_FRONTEND=noninteractive
apt-get install --yes --no-install-recommends "$package" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get install"
}
listed=$(dpkg-query --listfiles talvenorzv-plugin-kit)
remove() {
    apt-get remove --yes talvenorzv-plugin-kit >"$work/apt.log" 2>&1 || {
        cat "$work/apt.log"
        fail "apt-get remove"
    }
}
trap 'remove; rm -rf "$work"' EXIT
[ "$(command -v zvhost)" = /usr/bin/zvhost ] || fail "zvhost is not on the PATH"
# A system whose dpkg leaves out man pages (Debian's container images) has
# none to find.
if ! grep -qsE '^path-exclude[= ]+/usr/share/man/' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/*; then
    man --where zvhost >/dev/null || fail "man finds no zvhost(1)"
fi
plugin_from_template /usr "$work/installed"
(cd "$work/installed/labtimer" && env -u TALVENORZV_KIT cmake --workflow --preset linux >"$work/workflow.log" 2>&1 &&
    zvhost run --answers labtimer.answers build/linux/labtimer_v10.so >/dev/null) || {
    cat "$work/workflow.log"
    fail "the docs' steps with the installed kit"
}
trap 'rm -rf "$work"' EXIT
remove
while IFS= read -r path; do
    # The system's own folders stay.
    if [ -e "$path" ] && ! dpkg-query --search "$path" >/dev/null 2>&1; then
        fail "apt-get remove leaves $path"
    fi
done <<<"$listed"
echo "the kit's Debian package installs, builds a plugin with no prefix and leaves nothing when removed"
