#!/bin/sh
# The real program with a command line it refuses: it says why on standard error, shows nothing
# on standard output and ends with status 2, before the toolkit starts (no display is set, so a
# started toolkit would abort instead).
set -u
tallowick=$1
failed=0
refused() {
    expected=$1
    shift
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tallowick" "$@" 2>&1 >/dev/null)
    status=$?
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tallowick" "$@" 2>/dev/null)
    if [ "$status" -ne 2 ] || [ -n "$out" ] ||
        [ "$(printf '%s\n' "$err" | head -n 1)" != "tallowick: $expected" ]; then
        echo "FAIL: tallowick $*: status $status, standard output '$out', standard error:"
        printf '%s\n' "$err"
        failed=1
    fi
}
refused "one account file at a time: 'b.acc' is one too many" a.acc b.acc
refused "unknown option '--bogus'" --bogus
refused "unknown option '-platform'" -platform offscreen
refused "the account file's name is empty" ""
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tallowick" --version)
[ "$version" = "Tallowick 0.3" ] || { echo "FAIL: --version gave '$version'"; failed=1; }
[ $failed -eq 0 ] && echo "the refused command lines are refused"
exit $failed
