# Sourced by the tests of the packages that the kit's cpack makes, as
#   source cpack_packages.sh BUILD GENERATOR
# It gives `work`, a temporary folder that the test's end removes (a test
# that sets its own EXIT trap removes it there); `fail MESSAGE`, which ends
# the test with it; and the packages that cpack's GENERATOR makes from
# BUILD in "$work/packages", or cpack's log and the test's end.
work=$(mktemp -d "/tmp/$(basename "$0" .sh).XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

(cd "$1" && cpack -G "$2" -B "$work/packages" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    fail "cpack -G $2"
}
