// Check layouts: the `.chk` key files that describe where each part of a check goes on the stock
// (three checks to a page, a check with stubs, a wallet check ...), read into a plain description
// that the drawing follows; and the layouts installed with the program, found by their titles.
// No Qt: twk and the tests read layouts as the program does.
#pragma once

#include <string>
#include <vector>

// What an item of a layout shows. The split lists are for checks that pay several accounts; a
// checkbook's check has one amount, and they stay empty.
enum class LayoutItemType {
    payee,
    date,
    notes,
    check_number,
    memo,
    action,
    amount_words,
    amount_number,
    address,
    text,
    picture,
    date_format,
    splits_amount,
    splits_memo,
    splits_account,
};

enum class LayoutAlign { left, center, right };

// A font description such as "sans 10" or "Serif Bold Italic 12": the family, the size in
// points and the style words.
struct LayoutFont {
    std::string family = "sans";
    double size = 10;
    bool bold = false;
    bool italic = false;
};

// The font of a description: the family's words, style words (Bold, Italic, Oblique ...) and the
// size last ("sans" alone is 10 points, "Bold 12" the sans family). False for an empty one, a
// size in pixels, or a size that is not a positive number of points at most 200.
bool FParseLayoutFont(const std::string &description, LayoutFont &font);

// One item of [Check Items]: Type_N, Coords_N and its optional keys, N its number.
struct LayoutItem {
    int number = 0;
    LayoutItemType type = LayoutItemType::text;
    // The lower-left corner of the item's text, in points from the page's top-left, y downward.
    double x = 0, y = 0;
    // The optional box w × h whose lower-left corner is (x, y): the text is wrapped to its width
    // and clipped to it, and aligned in it.
    bool has_box = false;
    double w = 0, h = 0;
    bool has_font = false;
    LayoutFont font;
    LayoutAlign align = LayoutAlign::left;
    bool has_blocking = false;
    std::string blocking; // the characters that pad the item, empty for none
    std::string text;     // Text_N, for TEXT (and the format shown by DATE_FORMAT)
    std::string filename; // Filename_N, for PICTURE: relative to the layout's folder
    int line = 0;         // the line of its Type_N, for messages
};

struct CheckLayout {
    std::string title;
    std::string guid;
    LayoutFont font;
    double rotation = 0;                     // degrees, positive clockwise on the page
    double translate_x = 0, translate_y = 0; // applied before the rotation
    bool show_grid = false;
    bool show_boxes = false;
    std::string blocking; // the characters that pad the amounts, empty for none
    // The check positions of a page, top to bottom: check k is drawn (k-1) × height lower.
    double height = 0;
    std::vector<std::string> positions;
    std::vector<LayoutItem> items; // in the order of their numbers
    std::string folder;            // where the file is, for pictures; empty for a text
};

// What reading a layout gave: the layout, or the reason it was refused with the line it is
// on (0 for the file as a whole), and notes on what was left out.
struct LayoutRead {
    bool ok = false;
    CheckLayout layout;
    std::string error; // "line 12: Coords_3 is not x;y or x;y;w;h: 10;ten"
    int line = 0;
    std::vector<std::string> notes; // "line 20: item 7 has an unknown type FOO and is left out"
};

// Reads the text of a layout. Groups, keys and values are as in key files: "[Group]" lines,
// "Key = Value" lines, "#" comments and blank lines; a value's "\s", "\n", "\t" and "\\" stand
// for a space, a line end, a tab and a backslash; lists are separated by ";". Keys the layout
// does not use, and keys in other languages ("Title[de]"), are ignored, as are groups other than
// [Top], [Check Positions] and [Check Items]. Refused, with the line: a line that is none of
// these, a key before the first group, a number, list or font that does not read, an item
// without Coords_N, positions without a positive Height, a file without [Top] or without items.
// Blocking (in [Top] or Blocking_N) is true or false (true: "***"), or the characters themselves.
LayoutRead FReadLayout(const std::string &text);
// Reads a layout file; its title is the file's name without ".chk" when it has none. A file that
// cannot be read is refused with the reason ("cannot be read: No such file or directory").
LayoutRead FReadLayoutFile(const std::string &path);

// The folders the installed layouts are in: beside the program (its folder's
// ../share/tallowick/checks, or ../../share/tallowick/checks for twk print's program in
// libexec/tallowick), in the installation's data folder, and, for a program run from its build
// tree, the build tree's copy; those that exist, without repeats.
std::vector<std::string> FLayoutFolders();
// The installed layouts, read from the first folder that holds `.chk` files, sorted by title;
// the notes name those that could not be read. Each has `folder` set.
std::vector<CheckLayout> FInstalledLayouts(std::vector<std::string> &notes);
// The installed layout whose title is `title` (without regard to case), or, when `title` names a
// file (it holds a "/" or ends in ".chk"), that file. Refused with the reason when there is none:
// "no layout is called "X" (the layouts: A, B, C)".
LayoutRead FFindLayout(const std::string &title);
