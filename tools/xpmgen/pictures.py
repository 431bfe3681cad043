"""The small coloured pictures of the toolbar buttons, the 32 x 32 icons and the cursor.
Each function draws on a fresh transparent canvas and returns it."""

from canvas import (
    BLACK, BLUE, CYAN, DARK_GREEN, DARK_GREY, GREEN, LIGHT_GREY, NAVY, NONE, OLIVE,
    RED, TEAL, WHITE, YELLOW, Canvas)
from font import DOLLAR_7, DOLLAR_9, big_dollar, medium_dollar

# The pictures of the toolbar buttons are this size; the button puts the picture in
# its upper part and the word below it.
PICTURE_W, PICTURE_H = 40, 18


def dollar(canvas, x, y, rows, colour):
    canvas.pattern(x, y, rows, {"#": colour})


def ringed_dollar(rows, colour, dark=None):
    """A dollar sign drawn from rows in colour, its right and lower rim in dark when given,
    ringed in black, on a transparent canvas one pixel larger all round."""
    sign = Canvas(len(rows[0]) + 2, len(rows) + 2)
    dollar(sign, 1, 1, rows, colour)
    if dark is not None:
        shade(sign, colour, dark)
    sign.outline(BLACK)
    return sign


def cheque(canvas, x0, y0, paper, ink):
    """A cheque 34 x 16 with its top-left corner at (x0, y0): paper with a black edge,
    the owner's address at the top left and the date at the top right, the payee line
    with the amount box beside it, the amount in words, the memo and the signature."""
    canvas.fill_rect(x0, y0, x0 + 33, y0 + 15, paper)
    canvas.frame(x0, y0, x0 + 33, y0 + 15, BLACK)
    lines = [(3, 11, 2), (3, 8, 4), (21, 30, 3), (3, 18, 7), (3, 27, 10), (3, 11, 13), (18, 30, 13)]
    for left, right, y in lines:
        canvas.hline(x0 + left, x0 + right, y0 + y, ink)
    canvas.frame(x0 + 21, y0 + 6, x0 + 30, y0 + 8, ink)  # the amount box


def check_picture():
    """A light-blue cheque with lines of writing."""
    c = Canvas(PICTURE_W, PICTURE_H)
    cheque(c, 3, 1, CYAN, NAVY)
    return c


def savings_picture():
    """A red cheque with lines of writing."""
    c = Canvas(PICTURE_W, PICTURE_H)
    cheque(c, 3, 1, RED, WHITE)
    return c


def deposit_picture():
    """A yellow deposit slip with a heading and two ruled columns."""
    c = Canvas(PICTURE_W, PICTURE_H)
    c.fill_rect(8, 0, 31, 17, YELLOW)
    c.frame(8, 0, 31, 17, BLACK)
    c.fill_rect(9, 1, 30, 3, OLIVE)                    # heading strip
    c.vline(19, 4, 16, BLACK)                          # the column divider
    for y in range(6, 17, 3):
        c.hline(10, 17, y, BLACK)                      # left column: the checks
        c.hline(22, 29, y, BLACK)                      # right column: their amounts
    return c


def interest_picture():
    """A white cheque with a yellow dollar sign on it."""
    c = Canvas(PICTURE_W, PICTURE_H)
    c.fill_rect(3, 1, 36, 16, WHITE)
    c.frame(3, 1, 36, 16, BLACK)
    for y in (5, 8, 11, 14):
        c.hline(18, 33, y, DARK_GREY)
    c.blit(ringed_dollar(DOLLAR_9, YELLOW), 7, 4)
    return c


def machine_picture():
    """A cash machine: a green screen showing a dollar sign beside a keypad, and the
    slot the notes come out of."""
    c = Canvas(PICTURE_W, PICTURE_H)
    c.fill_rect(4, 0, 35, 17, TEAL)
    c.frame(4, 0, 35, 17, BLACK)
    c.fill_rect(7, 2, 20, 12, GREEN)                   # the screen
    c.frame(7, 2, 20, 12, BLACK)
    dollar(c, 12, 4, DOLLAR_7, BLACK)
    for row in range(4):                               # keypad of 3 x 4 keys
        for col in range(3):
            x, y = 23 + 3 * col, 2 + 3 * row
            c.fill_rect(x, y, x + 1, y + 1, WHITE)
    c.fill_rect(7, 14, 32, 15, BLACK)                  # the note slot
    return c


def banknote(canvas, x0, y0, x1, y1):
    """A green banknote: dark border, inner frame, an oval portrait, corner marks."""
    canvas.fill_rect(x0, y0, x1, y1, GREEN)
    canvas.frame(x0, y0, x1, y1, DARK_GREEN)
    canvas.frame(x0 + 2, y0 + 2, x1 - 2, y1 - 2, DARK_GREEN)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    canvas.ellipse(cx, cy, 4.6, 3.6, DARK_GREEN)
    canvas.ellipse(cx, cy, 2.6, 1.8, GREEN)
    for x, y in ((x0 + 4, y0 + 4), (x1 - 5, y0 + 4), (x0 + 4, y1 - 5), (x1 - 5, y1 - 5)):
        canvas.fill_rect(x, y, x + 1, y + 1, DARK_GREEN)


def cash_picture():
    """A green banknote."""
    c = Canvas(PICTURE_W, PICTURE_H)
    banknote(c, 3, 2, 36, 15)
    return c


def piggy_picture():
    """A green banknote with a yellow dollar coin lying on it."""
    c = Canvas(PICTURE_W, PICTURE_H)
    banknote(c, 1, 1, 30, 14)
    coin = Canvas(15, 15)
    coin.disc(7, 7, 6.5, YELLOW)
    coin.edge(OLIVE, {YELLOW})
    dollar(coin, 5, 4, DOLLAR_7, OLIVE)
    coin.outline(BLACK)
    c.blit(coin, 24, 3)
    return c


def two_discs(canvas, cx, cy, r, gap):
    """Two overlapping discs, red on the left and yellow on the right, with a black rim."""
    canvas.disc(cx - gap, cy, r, RED)
    canvas.disc(cx + gap, cy, r, YELLOW)
    canvas.outline(BLACK)


def charge_picture():
    """Two overlapping discs, red and yellow."""
    c = Canvas(PICTURE_W, PICTURE_H)
    two_discs(c, 19.5, 8.5, 7.6, 5.5)
    return c


def refund_picture():
    """The same two discs with a dollar sign over them."""
    c = Canvas(PICTURE_W, PICTURE_H)
    two_discs(c, 19.5, 8.5, 7.6, 5.5)
    c.blit(ringed_dollar(DOLLAR_9, WHITE), 16, 3)
    return c


# The icons.

ICON = 32


def card(canvas, face):
    """A bank card 30 x 20 with rounded corners and a black edge, in the middle of the
    icon; the area outside it stays transparent."""
    x0, y0, x1, y1 = 1, 6, 30, 25
    canvas.fill_rect(x0, y0, x1, y1, face)
    canvas.frame(x0, y0, x1, y1, BLACK)
    for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        canvas.set(x, y, NONE)
    for x, y in ((x0 + 1, y0 + 1), (x1 - 1, y0 + 1), (x0 + 1, y1 - 1), (x1 - 1, y1 - 1)):
        canvas.set(x, y, BLACK)
    return x0, y0, x1, y1


def mastercard_icon():
    """A white card carrying two overlapping discs, red and yellow."""
    c = Canvas(ICON, ICON)
    card(c, WHITE)
    discs = Canvas(ICON, ICON)
    two_discs(discs, 15.5, 15.5, 7.0, 4.5)
    c.blit(discs, 0, 0)
    return c


def visa_icon():
    """A card in bands of blue, white and yellow."""
    c = Canvas(ICON, ICON)
    x0, y0, x1, y1 = card(c, WHITE)
    c.fill_rect(x0 + 1, y0 + 2, x1 - 1, y0 + 6, BLUE)
    c.hline(x0 + 2, x1 - 2, y0 + 1, BLUE)
    c.fill_rect(x0 + 1, y1 - 6, x1 - 1, y1 - 2, YELLOW)
    c.hline(x0 + 2, x1 - 2, y1 - 1, YELLOW)
    return c


def discover_icon():
    """A black card with a red stripe across it."""
    c = Canvas(ICON, ICON)
    x0, y0, x1, y1 = card(c, BLACK)
    c.fill_rect(x0 + 1, y0 + 8, x1 - 1, y0 + 11, RED)
    return c


def xpress_icon():
    """A green card with a grey portrait in the middle."""
    c = Canvas(ICON, ICON)
    card(c, DARK_GREEN)
    bust = Canvas(ICON, ICON)
    bust.ellipse(15.5, 24.0, 7.5, 6.0, LIGHT_GREY)       # shoulders
    bust.disc(15.5, 13.5, 4.6, LIGHT_GREY)               # head
    bust.fill_rect(0, 25, ICON - 1, ICON - 1, NONE)      # cut at the card's lower edge
    bust.edge(DARK_GREY, {LIGHT_GREY})
    c.blit(bust, 0, 0)
    return c


def diners_icon():
    """A white card with a blue oval in the middle."""
    c = Canvas(ICON, ICON)
    card(c, WHITE)
    c.ellipse(15.5, 15.5, 8.6, 7.0, BLUE)
    c.ellipse(15.5, 15.5, 6.1, 4.6, WHITE)
    return c


def shade(canvas, colour, dark):
    """Darkens the right and lower rim of the pixels of colour: the side away from the
    light, so that a flat sign looks raised."""
    marks = [(x, y) for y in range(canvas.height) for x in range(canvas.width)
             if canvas.get(x, y) == colour
             and (canvas.get(x + 1, y) == NONE or canvas.get(x, y + 1) == NONE)]
    for x, y in marks:
        canvas.set(x, y, dark)


def twk_icon():
    """The program's sign: a bold yellow dollar with a black rim."""
    c = Canvas(ICON, ICON)
    c.blit(ringed_dollar(big_dollar(), YELLOW, OLIVE), 6, 3)
    return c


def zib_icon():
    """The program's icon: a cheque book, two cheques behind a light-blue one, with a
    green dollar sign in front."""
    c = Canvas(ICON, ICON)
    for i in (2, 1):                                       # the cheques behind
        c.fill_rect(1 + 2 * i, 8 - 2 * i, 29, 26 - 2 * i, WHITE)
        c.frame(1 + 2 * i, 8 - 2 * i, 29, 26 - 2 * i, BLACK)
    c.fill_rect(1, 8, 27, 26, CYAN)                        # the top cheque
    c.frame(1, 8, 27, 26, BLACK)
    c.fill_rect(2, 9, 26, 10, NAVY)                        # the book's binding
    for left, right, y in ((15, 24, 13), (4, 16, 17), (4, 14, 21), (4, 9, 24)):
        c.hline(left, right, y, NAVY)
    c.blit(ringed_dollar(medium_dollar(), GREEN, DARK_GREEN), 19, 15)
    return c


def x_cursor():
    """A black X, three pixels thick, with a white rim, centred on the hot spot (15, 15)."""
    c = Canvas(ICON, ICON)
    arm = 10
    for y in range(ICON):
        for x in range(ICON):
            dx, dy = x - 15, y - 15
            if max(abs(dx), abs(dy)) <= arm and (abs(dx - dy) <= 1 or abs(dx + dy) <= 1):
                c.set(x, y, BLACK)
    c.outline(WHITE)
    return c
