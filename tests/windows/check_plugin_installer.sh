#!/usr/bin/env bash
# The plugin's Windows installer, which `cpack -G NSIS` makes from BUILD,
# run silently under Wine as a lab's IT runs it, into a folder that /D=
# names and into the default one, TalvenorZV's under Program Files:
# - it puts exactly the module, its GUI script and its expectations into the
#   folder's plugins folder, with its uninstaller beside them, and registers
#   that uninstaller under Add/Remove Programs (NAME VERSION, its quiet
#   form with /S);
# - the Windows zvhost's validate passes the installed module;
# - the registered quiet uninstall removes every file and the entry.
# Runs in Wine's environment (WINEPREFIX).
# Usage: check_plugin_installer.sh BUILD ZVHOST NAME VERSION STEM
set -euo pipefail
build=$1
zvhost=$2
name=$3
version=$4
stem=$5
wine=/usr/lib/wine/wine64

source "$(dirname "${BASH_SOURCE[0]}")/../kit/cpack_packages.sh" "$build" NSIS
installer=$work/packages/$name-$version-win64.exe
[ -f "$installer" ] || fail "cpack made $(ls "$work/packages")"
uninstaller="Uninstall $name $version.exe"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name $version (TalvenorZV plugin)"
expected=$(printf '%s\n' "$stem.dll" "$stem.expectations.json" "$stem.js" "$uninstaller" | LC_ALL=C sort)

registered() {
    "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}
windows_path() {
    "$wine" winepath --windows "$1" 2>/dev/null | tr -d '\r'
}

# check_install FOLDER [/D=...]: installs into FOLDER, checks it there, and
# uninstalls it again. The installer reads /D= to the end of its command
# line, unquoted, as cmd passes it on; Wine would quote an argument with a
# blank.
check_install() {
    local folder=$1
    shift
    "$wine" cmd /c "$(windows_path "$installer") /S $*" </dev/null >/dev/null 2>&1 ||
        fail "the silent install $* ended with $?"
    local plugins=$folder/plugins
    installed=$(cd "$plugins" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort) || true
    [ "$installed" = "$expected" ] || fail "the install $* put [$installed] into $plugins, expected [$expected]"
    [ "$(find "$folder" -mindepth 1 -maxdepth 1)" = "$plugins" ] || fail "the install $* put more than plugins into $folder"

    local quiet
    quiet=$(registered QuietUninstallString)
    [ "$quiet" = "\"$(windows_path "$plugins/$uninstaller")\" /S" ] ||
        fail "Add/Remove Programs names the quiet uninstall [$quiet]"
    [ "$(registered DisplayName)" = "$name $version (TalvenorZV plugin)" ] || fail "the entry's name is [$(registered DisplayName)]"

    if ! said=$("$wine" "$zvhost" validate "$plugins/$stem.dll" 2>&1); then
        echo "$said"
        fail "validate fails the installed module"
    fi

    # As Add/Remove Programs runs it. The uninstaller hands its work to a
    # copy of itself and ends, so its end is awaited by what it removes.
    "$wine" "$plugins/$uninstaller" /S </dev/null >/dev/null 2>&1 || fail "the silent uninstall ended with $?"
    local deadline=$((SECONDS + 120))
    while [ -n "$(find "$plugins" -type f)" ] || [ -n "$(registered DisplayName)" ]; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "the silent uninstall leaves [$(find "$plugins" -type f)] and the entry [$(registered DisplayName)]"
        sleep 0.2
    done
}

check_install "$work/TalvenorZV folder" "/D=$(windows_path "$work/TalvenorZV folder")"
check_install "$WINEPREFIX/drive_c/Program Files/TalvenorZV"
echo "the installer puts the plugin into the host's plugins folder, registers it and uninstalls it all, silently"
