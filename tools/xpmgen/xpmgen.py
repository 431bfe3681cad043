#!/usr/bin/env python3
"""Draws the program's pictures (the toolbar bitmaps, the cursor and the icons) and
writes them as C XPM files under resources/. With --check it writes nothing and fails
when a file under resources/ differs from what it would write."""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree

from canvas import BLACK, DARK_GREY, LIGHT_GREY, WHITE, Canvas  # noqa: E402
from font import draw_text, text_width  # noqa: E402
import pictures  # noqa: E402

BUTTON_W, BUTTON_H = 50, 35
BEVEL = 2
PICTURE_X, PICTURE_Y = 5, 4   # where a raised button's picture starts
WORD_Y = 24                   # top of a raised button's word

# The toolbar's bitmaps: the name before _UP / _DOWN, the picture, the word. The card
# charge pair is named irregularly (TWK_CR_CHRG_UP with TWK_CR_CHG_DOWN), as the
# toolbar's table asks for them.
BUTTONS = [
    ("TWK_C_CHK_UP", "TWK_C_CHK_DOWN", pictures.check_picture, "CHECK"),
    ("TWK_C_DEP_UP", "TWK_C_DEP_DOWN", pictures.deposit_picture, "DEPOSIT"),
    ("TWK_C_INT_UP", "TWK_C_INT_DOWN", pictures.interest_picture, "INTEREST"),
    ("TWK_C_MAC_UP", "TWK_C_MAC_DOWN", pictures.machine_picture, "MACHINE"),
    ("TWK_A_SPEND_UP", "TWK_A_SPEND_DOWN", pictures.cash_picture, "CASH"),
    ("TWK_A_PIGGY_UP", "TWK_A_PIGGY_DOWN", pictures.piggy_picture, "SAVE"),
    ("TWK_CR_CHRG_UP", "TWK_CR_CHG_DOWN", pictures.charge_picture, "CHARGE"),
    ("TWK_CR_REF_UP", "TWK_CR_REF_DOWN", pictures.refund_picture, "CR"),
    ("TWK_S_SAV_UP", "TWK_S_SAV_DOWN", pictures.savings_picture, "SAVINGS"),
]

ICONS = [
    ("ZIB", pictures.zib_icon),
    ("TWK_ICON", pictures.twk_icon),
    ("MASTERCARD_ICON", pictures.mastercard_icon),
    ("VISA_ICON", pictures.visa_icon),
    ("DISCOVER_ICON", pictures.discover_icon),
    ("XPRESS_ICON", pictures.xpress_icon),
    ("DINERS_ICON", pictures.diners_icon),
]

CURSOR_HOTSPOT = (15, 15)


def button(picture, word, pressed):
    """A button face in light grey with a black outline. Raised: white bevel at the top
    and left, dark grey at the bottom and right. Pressed: a dark grey shadow at the top
    and left only, and the picture and word one pixel further right and down."""
    c = Canvas(BUTTON_W, BUTTON_H, LIGHT_GREY)
    c.frame(0, 0, BUTTON_W - 1, BUTTON_H - 1, BLACK)
    right, bottom = BUTTON_W - 2, BUTTON_H - 2
    if pressed:
        for i in range(1, BEVEL + 1):
            c.hline(1, right, i, DARK_GREY)
            c.vline(i, 1, bottom, DARK_GREY)
    else:
        for i in range(BEVEL):
            c.hline(1 + i, right - i, 1 + i, WHITE)
            c.vline(1 + i, 1 + i, bottom - i, WHITE)
            c.hline(1 + i + 1, right - i, bottom - i, DARK_GREY)
            c.vline(right - i, 1 + i + 1, bottom - i, DARK_GREY)
    shift = 1 if pressed else 0
    c.blit(picture, PICTURE_X + shift, PICTURE_Y + shift)
    x = (BUTTON_W - text_width(word)) // 2
    draw_text(c, x + shift, WORD_Y + shift, word, BLACK)
    return c


def all_files():
    """Every file this program writes: (path under resources/, text)."""
    files = []
    for up, down, draw, word in BUTTONS:
        picture = draw()
        what = (draw.__doc__ or "").strip().rstrip(".").lower()
        for name, pressed in ((up, False), (down, True)):
            look = "pressed in" if pressed else "raised"
            description = f"{name}: toolbar button, {look}: {what}; the word {word}."
            text = button(picture, word, pressed).to_xpm(name.lower(), description)
            files.append((f"bitmaps/{name}.xpm", text))
    cursor = pictures.x_cursor()
    description = "X_Cursor: a black X with a white outline, hot spot (15, 15)."
    files.append(("cursors/X_Cursor.xpm",
                  cursor.to_xpm("x_cursor", description, CURSOR_HOTSPOT)))
    for name, draw in ICONS:
        what = " ".join((draw.__doc__ or "").split()).rstrip(".")
        description = f"{name}: {what[0].lower() + what[1:]}."
        files.append((f"icons/{name}.xpm", draw().to_xpm(name.lower(), description)))
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "resources"))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=default_out, help="the resources folder")
    parser.add_argument("--check", action="store_true",
                        help="compare instead of writing; exit 1 when a file differs")
    args = parser.parse_args()
    stale = []
    for path, text in all_files():
        full = os.path.join(args.out, path)
        if args.check:
            try:
                with open(full, encoding="ascii") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="ascii", newline="\n") as f:
            f.write(text)
    if stale:
        print("out of date (run tools/xpmgen/xpmgen.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
