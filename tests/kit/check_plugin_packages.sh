#!/usr/bin/env bash
# Two plugins in one project, made by new_plugin.cmake from the kit that
# BUILD installs: cpack packs each into a zip pair of its own, named after
# the plugin and its version, that holds its files and nothing of the other.
# Usage: check_plugin_packages.sh BUILD
set -euo pipefail
build=$1

work=$(mktemp -d /tmp/plugin-packages.XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --component kit --prefix "$work/kit" >/dev/null
mkdir "$work/project"
cd "$work/project"
for plugin in first second; do
    cmake -DNAME=$plugin -DCOMMAND=GetFile -DAUTHOR=Lab -DDESCRIPTION=Plugin \
        -P "$work/kit/share/TalvenorZVPluginKit/new_plugin.cmake" >/dev/null
done
# Another version for the second, whose GUI script keeps its file name.
sed -i 's/VERSION 1.0/VERSION 2.1/' second/CMakeLists.txt
printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(both LANGUAGES C CXX)' \
    'add_subdirectory(first)' 'add_subdirectory(second)' >CMakeLists.txt
cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$work/kit" >/dev/null
cmake --build build >/dev/null
(cd build && cpack -B packages >/dev/null)

expected="first-1.0-Linux-symbols.zip: symbols/first_v10.so.debug
first-1.0-Linux.zip: plugins/first_v10.expectations.json plugins/first_v10.js plugins/first_v10.so
second-2.1-Linux-symbols.zip: symbols/second_v21.so.debug
second-2.1-Linux.zip: plugins/second_v10.js plugins/second_v21.expectations.json plugins/second_v21.so"
made=$(cd build/packages && for zip in *.zip; do
    echo "$zip: $(cmake -E tar tf "$zip" | grep -v '/$' | sort | tr '\n' ' ' | sed 's/ $//')"
done)
if [ "$made" != "$expected" ]; then
    echo "FAILED: cpack made"
    echo "$made"
    echo "instead of"
    echo "$expected"
    exit 1
fi
echo "each plugin has its zip pair"
