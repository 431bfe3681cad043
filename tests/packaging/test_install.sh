#!/bin/sh
# Installs the build into a temporary prefix with cmake --install and checks the installed tree
# (checks.sh). Arguments: the build folder, the source folder, 1 when twk is built.
. "$(dirname "$0")/checks.sh"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install"; }
check_tree "$prefix"
[ $failed -eq 0 ] && echo "installed into a temporary prefix: every file in its place, validators passed"
exit $failed
