#!/usr/bin/env bash
# A project of two plugins in subfolders, made by new_plugin.cmake from the
# kit that BUILD installs (the Linux kit, or with PRESET msvc-cross the
# Windows kit and its toolchain), whose top folder finds the kit too:
# - built in two folders against the kit installed in two prefixes, each
#   module and its symbols are the same bytes, and on Linux the plugins,
#   one of another VERSION and CLASS, pass their tests;
# - cpack packs each plugin into a zip pair of its own, named after the
#   plugin and its version, that holds its files and nothing of the other,
#   and no path of the build's machine;
# - a new VERSION in the plugin's project() alone gives a module, a GUI
#   script and zips of that version;
# - validate names an error of the expectations beside a module by the
#   plugin's own file and its line.
# Usage: check_plugin_packages.sh BUILD PRESET
set -euo pipefail
build=$1
preset=$2

work=$(mktemp -d /tmp/plugin-packages.XXXXXX)
trap 'rm -rf "$work"' EXIT
case $preset in
    linux) platform=Linux module=so symbols=so.debug ;;
    msvc-cross) platform=win64 module=dll symbols=pdb ;;
    *) echo "FAILED: no such preset $preset"; exit 1 ;;
esac

# make_project FOLDER KIT: the project in FOLDER, configured and built
# against the kit installed at KIT.
make_project() {
    local folder=$1 kit=$2
    cmake --install "$build" --component kit --prefix "$kit" >/dev/null
    mkdir -p "$folder"
    (
        cd "$folder"
        new_plugin=$kit/share/TalvenorZVPluginKit/new_plugin.cmake
        cmake -DNAME=first -DCOMMAND=GetFile -DAUTHOR=Lab -DDESCRIPTION=Plugin -P "$new_plugin" >/dev/null
        cmake -DNAME=second -DCOMMAND=GetFile -DAUTHOR=Lab -DDESCRIPTION=Plugin -DVERSION=2.1 \
            -DCLASS=SecondPlugin -DHELP_FILE=second.html -P "$new_plugin" >/dev/null
        printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(lab LANGUAGES C CXX)' \
            'find_package(TalvenorZVPluginKit 1 REQUIRED NO_CMAKE_FIND_ROOT_PATH)' \
            'add_subdirectory(first)' 'add_subdirectory(second)' >CMakeLists.txt
        toolchain=()
        if [ "$preset" = msvc-cross ]; then
            toolchain=("-DCMAKE_TOOLCHAIN_FILE=$kit/share/TalvenorZVPluginKit/cmake/clang-cl-mingw-w64.cmake")
        fi
        cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$kit" "${toolchain[@]}" >/dev/null
        cmake --build build >/dev/null
    )
}

# The zips that cpack makes of the build in FOLDER, with the files in each.
packed() {
    (cd "$1/build" && rm -rf packages && cpack -B packages >/dev/null && cd packages && for zip in *.zip; do
        echo "$zip: $(cmake -E tar tf "$zip" | grep -v '/$' | tr '\n' ' ' | sed 's/ $//')"
    done)
}

# Each line's files in one order, whatever the module's extension.
in_order() {
    while read -r zip files; do
        echo "$zip $(tr ' ' '\n' <<<"$files" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
    done <<<"$1"
}

expect_packages() {
    local made
    made=$(in_order "$(packed "$1")")
    if [ "$made" != "$(in_order "$2")" ]; then
        echo "FAILED: $3: cpack made"
        echo "$made"
        echo "instead of"
        echo "$2"
        exit 1
    fi
}

here=$work/lab
elsewhere=$work/another-folder-for/lab
make_project "$here" "$work/kit"
make_project "$elsewhere" "$work/kits/of-another-length/kit"
# The plugins pass their tests; under Wine, kit_writing_a_plugin runs them.
if [ "$preset" = linux ] && ! tests=$(ctest --test-dir "$here/build" 2>&1); then
    echo "FAILED: the plugins' tests:"
    echo "$tests"
    exit 1
fi

modules=$(cd "$here/build" && find . -regextype posix-extended -regex ".*_v[0-9]+\.($module|$symbols)" | sort)
if [ "$(wc -l <<<"$modules")" -ne 4 ]; then
    echo "FAILED: the project built not two modules with their symbols:"
    echo "$modules"
    exit 1
fi
while IFS= read -r file; do
    if ! cmp -s "$here/build/$file" "$elsewhere/build/$file"; then
        echo "FAILED: $file differs between two folders and two kit prefixes"
        exit 1
    fi
done <<<"$modules"

expect_packages "$here" "first-1.0-$platform-symbols.zip: symbols/first_v10.$symbols
first-1.0-$platform.zip: README.txt plugins/first_v10.expectations.json plugins/first_v10.js plugins/first_v10.$module
second-2.1-$platform-symbols.zip: symbols/second_v21.$symbols
second-2.1-$platform.zip: README.txt plugins/second.html plugins/second_v21.expectations.json plugins/second_v21.js plugins/second_v21.$module" \
    "two plugins"

# With the Windows kit, one installer of the project holds both plugins'
# files and nothing of their symbols, and uninstalls each of them.
if [ "$preset" = msvc-cross ]; then
    (cd "$here/build" && cpack -G NSIS -B nsis >/dev/null)
    staged=$(cd "$here/build/nsis/_CPack_Packages/win64/NSIS"/*/ && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
    expected="plugins/first_v10.dll plugins/first_v10.expectations.json plugins/first_v10.js plugins/second.html plugins/second_v21.dll plugins/second_v21.expectations.json plugins/second_v21.js "
    if [ "$staged" != "$expected" ]; then
        echo "FAILED: the installer holds [$staged], expected [$expected]"
        exit 1
    fi
    for file in $expected; do
        if ! grep -qF "Delete \"\$INSTDIR\\${file//\//\\}\"" "$here/build/nsis/_CPack_Packages/win64/NSIS/project.nsi"; then
            echo "FAILED: the uninstaller leaves $file"
            exit 1
        fi
    done
fi

# The zipped expectations name no source of the build's machine.
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$here/build/packages/first-1.0-$platform.zip")
if grep -q '"source"' "$work/unpacked/plugins/first_v10.expectations.json"; then
    echo "FAILED: the zipped expectations name their source:"
    head -1 "$work/unpacked/plugins/first_v10.expectations.json"
    exit 1
fi

sed -i 's/^project(first VERSION 1.0 /project(first VERSION 1.1 /' "$here/first/CMakeLists.txt"
cmake --build "$here/build" >/dev/null
expect_packages "$here" "first-1.1-$platform-symbols.zip: symbols/first_v11.$symbols
first-1.1-$platform.zip: README.txt plugins/first_v11.expectations.json plugins/first_v11.js plugins/first_v11.$module
second-2.1-$platform-symbols.zip: symbols/second_v21.$symbols
second-2.1-$platform.zip: README.txt plugins/second.html plugins/second_v21.expectations.json plugins/second_v21.js plugins/second_v21.$module" \
    "first's new version"

# What validate finds wrong in the expectations beside a module is named by
# the plugin's own file, at its line.
if [ "$preset" = linux ]; then
    sed -i 's/"farewellLog":/"farewellLogs":/' "$here/first/first.expectations.json"
    line=$(grep -n '"farewellLogs"' "$here/first/first.expectations.json" | cut -d: -f1)
    cmake --build "$here/build" >/dev/null
    said=$("$work/kit/bin/zvhost" validate "$here/build/first/first_v11.so" 2>&1) || true
    expected=" $here/first/first.expectations.json:$line: unknown key \"farewellLogs\" in the file"
    if ! grep -qF -- "$expected" <<<"$said"; then
        echo "FAILED: validate said"
        echo "$said"
        echo "which does not name$expected"
        exit 1
    fi
fi
echo "each plugin has its zip pair, the same bytes from any folder, and its version once"
