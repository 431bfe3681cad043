#!/bin/sh
# Makes the Debian package with cpack -G DEB from the build folder and checks it: its fields and
# its run-time dependencies by package name, apt's resolution of it, lintian (no error), and its
# files, extracted into a throw-away root and checked as an install (checks.sh). Arguments: the
# build folder, the source folder, 1 when twk is built.
. "$(dirname "$0")/checks.sh"
out=$scratch
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    fail "cpack -G DEB"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$out/tallowick_0.3_$arch.deb
if [ ! -f "$deb" ]; then
    ls "$out"
    fail "cpack made no tallowick_0.3_$arch.deb"
    exit 1
fi

for row in "Package tallowick" "Version 0.3" "Architecture $arch" "Section misc" \
    "Priority optional"; do
    got=$(dpkg-deb -f "$deb" "${row%% *}")
    [ "$got" = "${row#* }" ] || fail "${row%% *} is '$got', not '${row#* }'"
done
# One dependency a line, without its version.
dependencies=$(dpkg-deb -f "$deb" Depends | sed 's/, /\n/g; s/ ([^)]*)//g')
for wanted in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
    "fonts-liberation2 | fonts-liberation"; do
    printf '%s\n' "$dependencies" | grep -qxF "$wanted" ||
        fail "Depends has no '$wanted': $(dpkg-deb -f "$deb" Depends)"
done
# apt finds every dependency by its name (a simulated install: nothing is changed).
if ! apt-get install -s -o Debug::NoLocking=1 "$deb" >"$out/apt.log" 2>&1 ||
    ! grep -q '^Inst tallowick (0.3' "$out/apt.log"; then
    cat "$out/apt.log"
    fail "apt-get cannot install the package"
fi

# Everything under /usr, owned by root, the programs stripped.
dpkg-deb -c "$deb" >"$out/contents"
awk '$2 != "root/root" || $6 !~ /^\.\/usr\// { print; bad = 1 } END { exit bad }' \
    "$out/contents" || fail "files outside /usr or not owned by root"
lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 || fail "lintian reports errors"
grep -v '^running with root privileges' "$out/lintian.log"

root=$out/root
dpkg -x "$deb" "$root"
for program in tallowick $([ "$have_twk" = 1 ] && echo twk); do
    file "$root/usr/bin/$program" | grep -q ', stripped' || fail "usr/bin/$program is not stripped"
done
check_tree "$root/usr"
[ $failed -eq 0 ] && echo "$(basename "$deb"): fields, dependencies, files and lintian are right"
exit $failed
