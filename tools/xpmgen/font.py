"""The five-pixel-high capitals that write the words under the toolbar pictures, and the
dollar signs the pictures share."""

# Each letter is five rows; '#' is ink. Letters are 3 to 5 pixels wide, as each needs to
# stay legible at this size (M, V and W need five columns, I and E do with three).
LETTERS = {
    "A": [".##.", "#..#", "####", "#..#", "#..#"],
    "C": [".###", "#...", "#...", "#...", ".###"],
    "D": ["###.", "#..#", "#..#", "#..#", "###."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "G": [".###", "#...", "#.##", "#..#", ".###"],
    "H": ["#..#", "#..#", "####", "#..#", "#..#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "K": ["#..#", "#.#.", "##..", "#.#.", "#..#"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "O": [".##.", "#..#", "#..#", "#..#", ".##."],
    "P": ["###.", "#..#", "###.", "#...", "#..."],
    "R": ["###.", "#..#", "###.", "#.#.", "#..#"],
    "S": [".###", "#...", ".##.", "...#", "###."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "V": ["#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
}

HEIGHT = 5
SPACING = 1

# A dollar sign seven pixels high, for the small pictures.
DOLLAR_7 = ["..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."]

# A dollar sign nine pixels high, for the larger pictures.
DOLLAR_9 = [
    "..#..",
    ".####",
    "#.#..",
    "#.#..",
    ".###.",
    "..#.#",
    "..#.#",
    "####.",
    "..#..",
]

# The S of a bold dollar sign for the 32 x 32 icons, 18 x 24; the bar through it is
# drawn over it (columns 7 to 9, every row) by big_dollar().
BIG_S = [
    "",
    "",
    "....##########....",
    "..##############..",
    ".#####......#####.",
    "#####........####.",
    "####..........###.",
    "####..............",
    "#####.............",
    ".#######..........",
    "..##########......",
    "....###########...",
    "......###########.",
    ".........#########",
    "............######",
    ".............#####",
    "..............####",
    ".###..........####",
    ".####........#####",
    ".#####......#####.",
    "..##############..",
    "....##########....",
    "",
    "",
]


# The S of a smaller bold dollar sign, 10 x 13, with its bar in columns 4 and 5.
MEDIUM_S = [
    "",
    "..######..",
    ".########.",
    "###....##.",
    "###.......",
    ".######...",
    "..#######.",
    "......####",
    ".......###",
    "##.....###",
    ".########.",
    "..######..",
    "",
]


def with_bar(s_rows, width, bar):
    """A dollar sign: the S of s_rows with a bar through every row in the columns bar,
    as rows of '#' and '.'."""
    rows = []
    for row in s_rows:
        cells = list(row.ljust(width, "."))
        for x in bar:
            cells[x] = "#"
        rows.append("".join(cells))
    return rows


def big_dollar():
    return with_bar(BIG_S, 18, (7, 8, 9))


def medium_dollar():
    return with_bar(MEDIUM_S, 10, (4, 5))


def text_width(word):
    return sum(len(LETTERS[ch][0]) for ch in word) + SPACING * (len(word) - 1)


def draw_text(canvas, x, y, word, colour):
    """Writes word with its top-left corner at (x, y)."""
    for ch in word:
        glyph = LETTERS[ch]
        canvas.pattern(x, y, glyph, {"#": colour})
        x += len(glyph[0]) + SPACING
