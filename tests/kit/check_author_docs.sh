#!/usr/bin/env bash
# The author's docs as the kit that BUILD installs lays them out: an index,
# README.md, that names every page; every link between the pages leads to a
# page there and to a heading of it; and no page but the changelog's history
# sends the author to a folder of the kit's repository, which the installed
# kit lacks.
# Usage: check_author_docs.sh BUILD
set -euo pipefail
build=$1

work=$(mktemp -d /tmp/author-docs.XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --component kit --prefix "$work/kit" >/dev/null
docs=$work/kit/share/doc/talvenorzv-plugin-kit
[ -f "$docs/README.md" ] || { echo "FAILED: the kit installs no $docs/README.md"; exit 1; }

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# A heading's anchor as Markdown renderers make it: lower case, without
# punctuation, blanks as hyphens.
anchors() {
    sed -n 's/^#\+ \+//p' "$1" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9_ -]//g; s/ /-/g'
}

for page in "$docs"/*.md; do
    name=$(basename "$page")
    if [ "$name" != README.md ] && ! grep -q "]($name[)#]\|\`$name\`" "$docs/README.md"; then
        fail "README.md does not name $name"
    fi
    # The changelog's history names the repository's folders as they were.
    if [ "$name" != CHANGELOG.md ] && grep -n 'templates/plugin' "$page"; then
        fail "$name names the repository's templates/plugin/, which the installed kit lacks"
    fi
    # Links into the docs: no scheme, no leading slash.
    while IFS= read -r link; do
        target=${link%%#*}
        anchor=${link#"$target"}
        anchor=${anchor#\#}
        [ -n "$target" ] || target=$name
        if [ ! -f "$docs/$target" ]; then
            fail "$name links $link, which is not among the installed docs"
        elif [ -n "$anchor" ] && ! anchors "$docs/$target" | grep -qxF -- "$anchor"; then
            fail "$name links $link, which is no heading of $target"
        fi
    done < <(grep -o ']([^):]*)' "$page" | sed 's/^](//; s/)$//' | grep -v '^/' || true)
done
[ "$failures" -eq 0 ] || exit 1
echo "the author's docs are an index and pages whose links hold where they are installed"
