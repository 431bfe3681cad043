"""A small pixel canvas in the sixteen standard VGA colours, with the few shapes the
program's pictures are drawn from, and its writing as a C XPM array."""

# The sixteen standard VGA colours, each with the one character that stands for it in
# the XPM text. The characters are chosen so that the text reads like the picture:
# '.' is the light grey of a button face, 'k' black, 'w' white, ' ' transparent.
PALETTE = {
    "k": "#000000",  # black
    "m": "#800000",  # dark red (maroon)
    "g": "#008000",  # dark green
    "o": "#808000",  # olive
    "n": "#000080",  # navy
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    ".": "#C0C0C0",  # light grey
    "d": "#808080",  # dark grey
    "R": "#FF0000",  # red
    "G": "#00FF00",  # green
    "Y": "#FFFF00",  # yellow
    "B": "#0000FF",  # blue
    "M": "#FF00FF",  # magenta
    "C": "#00FFFF",  # cyan
    "w": "#FFFFFF",  # white
}

NONE = " "  # transparent; written as the XPM colour "None"

NEIGHBOURS_8 = ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (1, 1), (-1, 1), (1, -1))

BLACK, DARK_RED, DARK_GREEN, OLIVE = "k", "m", "g", "o"
NAVY, PURPLE, TEAL, LIGHT_GREY = "n", "p", "t", "."
DARK_GREY, RED, GREEN, YELLOW = "d", "R", "G", "Y"
BLUE, MAGENTA, CYAN, WHITE = "B", "M", "C", "w"


class Canvas:
    """A width x height grid of palette characters; drawing outside it is clipped."""

    def __init__(self, width, height, fill=NONE):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.rows[y][x]
        return NONE

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def fill_rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle whose corners (x0, y0) and (x1, y1) are both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        """A one-pixel outline of the rectangle, corners included."""
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def hline(self, x0, x1, y, colour):
        for x in range(x0, x1 + 1):
            self.set(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(y0, y1 + 1):
            self.set(x, y, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        """Fills the ellipse around (cx, cy); half-pixel centres give even sizes."""
        for y in range(self.height):
            for x in range(self.width):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, colour)

    def disc(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def pattern(self, x0, y0, rows, colours):
        """Draws a hand-drawn pattern: each character of rows is looked up in colours;
        characters that colours does not name leave the canvas as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.set(x0 + dx, y0 + dy, colours[ch])

    def blit(self, other, x0, y0):
        """Copies another canvas onto this one; its transparent pixels are not copied."""
        for y in range(other.height):
            for x in range(other.width):
                colour = other.rows[y][x]
                if colour != NONE:
                    self.set(x0 + x, y0 + y, colour)

    def outline(self, colour, inside=None):
        """Gives every drawn pixel (or only those of the colours in inside) a one-pixel
        border of colour on its transparent neighbours, diagonals included."""
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if self.rows[y][x] != NONE:
                    continue
                for dx, dy in NEIGHBOURS_8:
                    n = self.get(x + dx, y + dy)
                    if n != NONE and (inside is None or n in inside):
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.rows[y][x] = colour

    def edge(self, colour, inside):
        """Recolours the pixels of the colours in inside that touch a pixel of another
        colour or the canvas border (4-neighbours): a one-pixel rim inside a shape."""
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if self.rows[y][x] not in inside:
                    continue
                for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    nx, ny = x + dx, y + dy
                    inside_canvas = 0 <= nx < self.width and 0 <= ny < self.height
                    if not inside_canvas or self.rows[ny][nx] not in inside:
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.rows[y][x] = colour

    def colours(self):
        """The palette characters in use, in palette order, transparency last."""
        used = {ch for row in self.rows for ch in row}
        ordered = [ch for ch in PALETTE if ch in used]
        if NONE in used:
            ordered.append(NONE)
        return ordered

    def to_xpm(self, name, description, hotspot=None):
        """The C text of an XPM array named name_xpm, with a comment that says what
        it shows; hotspot (x, y) goes into the values line, as cursors need."""
        used = self.colours()
        values = f"{self.width} {self.height} {len(used)} 1"
        if hotspot is not None:
            values += f" {hotspot[0]} {hotspot[1]}"
        lines = ["/* XPM */", f"/* {description} */"]
        lines.append(f"static const char *const {name}_xpm[] = {{")
        lines.append(f'"{values}",')
        for ch in used:
            lines.append(f'"{ch} c {"None" if ch == NONE else PALETTE[ch]}",')
        for i, row in enumerate(self.rows):
            end = "," if i + 1 < self.height else ""
            lines.append('"' + "".join(row) + '"' + end)
        lines.append("};")
        return "\n".join(lines) + "\n"
