# Checks of an installed Tallowick, shared by test_install.sh and test_deb.sh, which source it
# with their arguments: the build folder, the source folder, 1 when twk is built. check_tree
# PREFIX checks that every file is where the launcher, the icon theme and the MIME database look
# for it, and that the validators pass. A failure sets failed=1; $scratch is a temporary folder,
# removed at exit.
set -u
build=$1
src=$2
have_twk=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
desktop_id=tallowick
appstream_id=org.tallowick.Tallowick
account_type=application/x-tallowick-account
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# The files an install puts under its prefix, sorted.
expected_files() {
    {
        cat "$src/tests/packaging/files.txt"
        if [ "$have_twk" = 1 ]; then
            echo bin/twk
            echo libexec/tallowick/twk-print
            echo share/man/man1/twk.1.gz
        fi
    } | LC_ALL=C sort
}

# A key's value in the launcher's [Desktop Entry] group.
desktop_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"
}

# Width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# The type the MIME database in $mime_data gives a file, as a file manager asks for it.
file_type() {
    XDG_DATA_HOME="$mime_data/home" XDG_DATA_DIRS="$mime_data/share:/usr/share" \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}

check_tree() {
    prefix=$1
    work=$(mktemp -d)

    actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    if [ "$actual" != "$(expected_files)" ]; then
        fail "the installed files are not the expected ones (< expected, > installed):"
        expected_files >"$work/expected"
        printf '%s\n' "$actual" >"$work/actual"
        diff "$work/expected" "$work/actual"
    fi
    for program in tallowick $([ "$have_twk" = 1 ] && echo twk); do
        [ -x "$prefix/bin/$program" ] || fail "bin/$program is not an executable"
    done
    "$prefix/bin/tallowick" --version | grep -qx 'Tallowick 0.3' || fail "tallowick --version"
    # The installed twk finds the check layouts installed beside it, by their titles.
    if [ "$have_twk" = 1 ]; then
        "$prefix/bin/twk" print checks "$src/tests/cli/fixtures/account.acc" --numbers 101 \
            --layout "Wallet check" -o "$work/check.pdf" >/dev/null 2>"$work/print" ||
            { cat "$work/print"; fail "twk print checks on an installed layout"; }
    fi

    # The validators.
    desktop=$prefix/share/applications/$desktop_id.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/$appstream_id.metainfo.xml" >"$work/as" 2>&1 ||
        { cat "$work/as"; fail "appstreamcli validate"; }
    appstreamcli validate-tree --no-net "$prefix" >"$work/as" 2>&1 ||
        { cat "$work/as"; fail "appstreamcli validate-tree $prefix"; }

    # The launcher.
    for row in "Type=Application" "Name=Tallowick" "GenericName=Checkbook" \
        "Exec=tallowick %f" "Icon=$desktop_id" "Categories=Office;Finance;" \
        "MimeType=$account_type;" "Terminal=false"; do
        [ "$(desktop_key "${row%%=*}")" = "${row#*=}" ] || fail "launcher: $row expected, got '$(desktop_key "${row%%=*}")'"
    done
    [ -n "$(desktop_key Comment)" ] || fail "launcher: no Comment"

    # The icon: at every size in a folder of the hicolor theme, as large as its folder says.
    theme=/usr/share/icons/hicolor/index.theme
    [ -f "$theme" ] || fail "no $theme (hicolor-icon-theme) to check the icon folders against"
    sizes=0
    for icon in "$prefix"/share/icons/hicolor/*/apps/"$(desktop_key Icon)".png; do
        folder=${icon#"$prefix/share/icons/hicolor/"}
        folder=${folder%/*}
        size=${folder%/apps}
        sizes=$((sizes + 1))
        grep -q "^Directories=.*\(^\|[=,]\)$folder\(,\|\$\)" "$theme" ||
            fail "icon folder $folder is not one of the theme's"
        [ "$(png_size "$icon")" = "$size" ] || fail "icon $folder is $(png_size "$icon")"
    done
    [ $sizes -eq 8 ] || fail "the icon is there at $sizes sizes, not 8"

    # The account file type, in a MIME database made from the installed definition alone, and the
    # launcher registered for it (found on the PATH, as its TryExec asks).
    mime_data=$work/data
    mkdir -p "$mime_data/home" "$mime_data/share/mime/packages" "$mime_data/share/applications"
    cp "$prefix"/share/mime/packages/*.xml "$mime_data/share/mime/packages/"
    cp "$desktop" "$mime_data/share/applications/"
    update-mime-database "$mime_data/share/mime" >"$work/umd" 2>&1 || { cat "$work/umd"; fail "update-mime-database"; }
    update-desktop-database "$mime_data/share/applications" || fail "update-desktop-database"
    files=$work/files
    mkdir "$files"
    account=$src/tests/fuzz/corpus/valid_example.acc
    cp "$account" "$files/march.acc"
    cp "$account" "$files/march"
    cp "$account" "$files/march.BAK"
    cp "$account" "$files/march.txt"
    sed 's/$/\r/' "$account" >"$files/windows.acc"
    printf 'Dear Sir,\nyour account 4711 ...\n' >"$files/letter.acc"
    printf 'TWKX 1.0\n' >"$files/other.acc"
    for row in "march.acc $account_type" "march $account_type" "windows.acc $account_type" \
        "letter.acc text/plain" "other.acc text/plain" "march.BAK application/x-trash" \
        "march.txt text/plain"; do
        name=${row%% *}
        want=${row#* }
        got=$(file_type "$files/$name")
        [ "$got" = "$want" ] || fail "$name is taken for '$got', not $want"
    done
    registered=$(PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$mime_data/home" \
        XDG_DATA_DIRS="$mime_data/share:/usr/share" gio mime "$account_type")
    printf '%s\n' "$registered" | grep -q "^Registered applications:" &&
        printf '%s\n' "$registered" | grep -q "$desktop_id.desktop" ||
        { printf '%s\n' "$registered"; fail "the launcher is not registered for $account_type"; }

    # The help document, and the manual pages.
    cmp -s "$prefix/share/doc/tallowick/MENU.html" "$src/resources/help/MENU.html" ||
        fail "share/doc/tallowick/MENU.html is not the program's help"
    for page in tallowick $([ "$have_twk" = 1 ] && echo twk); do
        title=$(gzip -dc "$prefix/share/man/man1/$page.1.gz" | sed -n 1p)
        case $title in
        ".TH $(echo "$page" | tr a-z A-Z) 1 "*) ;;
        *) fail "$page.1.gz begins with '$title'" ;;
        esac
    done
    rm -rf "$work"
}
