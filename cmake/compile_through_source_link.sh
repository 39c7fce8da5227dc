#!/usr/bin/env bash
# Runs the compiler with every path into the source tree given through the
# link to it in the build folder, the folder the compiler runs in, and every
# path into the build folder relative to it: the compiler then sees the same
# names for the sources whatever the checkout's folder and the build's (see
# reproducible_build.cmake). The build folder comes first, since it may lie
# inside the source tree.
# Usage: compile_through_source_link.sh SOURCE_DIR LINK COMPILER ARGUMENT...
set -euo pipefail
source_dir=$1
link=$2
shift 2
arguments=()
for argument in "$@"; do
    argument=${argument//"$PWD/"/}
    arguments+=("${argument//"$source_dir/"/"$link/"}")
done
exec "${arguments[@]}"
