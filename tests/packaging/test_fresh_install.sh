#!/bin/sh
# Installs the Debian package with apt on a fresh, minimal Debian 12 made by mmdebstrap, and
# runs the installed program there: apt must find every dependency by its name. It downloads
# the base system and the dependencies, so it runs only when TWK_FRESH_INSTALL=1 and as root
# with mmdebstrap at hand; otherwise it is skipped (status 77). Arguments as test_deb.sh's.
. "$(dirname "$0")/checks.sh"
if [ "${TWK_FRESH_INSTALL:-}" != 1 ] || [ "$(id -u)" -ne 0 ] || ! command -v mmdebstrap >/dev/null; then
    echo "skipped: needs TWK_FRESH_INSTALL=1, root and mmdebstrap (Debian package mmdebstrap)"
    exit 77
fi
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack -G DEB"; exit 1; }
deb=$(echo "$scratch"/tallowick_0.3_*.deb)
cp "$src/tests/fuzz/corpus/valid_example.acc" "$scratch/march.acc"
# Each hook runs in the new system (its /proc and /dev mounted); the system is thrown away.
in_root='chroot "$1" env DEBIAN_FRONTEND=noninteractive'
if ! mmdebstrap --variant=apt --mode=root bookworm /dev/null \
    --customize-hook="upload $deb /root/tallowick.deb" \
    --customize-hook="upload $scratch/march.acc /root/march.acc" \
    --customize-hook="$in_root apt-get install -y -q /root/tallowick.deb" \
    --customize-hook="$in_root tallowick --version | grep -qx 'Tallowick 0.3'" \
    --customize-hook="$in_root fc-match Arial | grep -q Liberation" \
    --customize-hook="$in_root test -f /usr/share/mime/application/x-tallowick-account.xml" \
    --customize-hook="$in_root sh -c 'QT_QPA_PLATFORM=offscreen timeout 5 tallowick /root/march.acc; test \$? -eq 124'" \
    >"$scratch/fresh.log" 2>&1; then
    tail -n 40 "$scratch/fresh.log"
    fail "apt install on a fresh Debian 12, or the installed program"
fi
[ $failed -eq 0 ] && echo "$(basename "$deb"): installed by apt on a fresh Debian 12, and runs there"
exit $failed
