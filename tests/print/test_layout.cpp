// Reading check layouts: fixtures beside their expected readings, a table of damaged layouts
// refused with their lines, font descriptions, and the layouts installed with the program found
// by their titles.
#include "print/LAYOUT.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kLayouts = std::filesystem::path(TWK_PRINT_TEST_DIR) / "layouts";

std::string FNumber(double n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

// The enum's value is the index, so the names must stand in the order of the enumerators. A type
// added to the enum needs its name at the same place here, or later types are dumped under wrong
// names.
const char *FTypeName(LayoutItemType type) {
    static const char *const kNames[] = {
        "PAYEE",   "DATE",         "NOTES",         "CHECK_NUMBER", "MEMO",
        "ACTION",  "AMOUNT_WORDS", "AMOUNT_NUMBER", "ADDRESS",      "TEXT",
        "PICTURE", "DATE_FORMAT",  "SPLITS_AMOUNT", "SPLITS_MEMO",  "SPLITS_ACCOUNT"};
    return kNames[(int)type];
}

// The style follows the size whatever the order in the description: "Sans Bold 12" comes out as
// "Sans 12 bold". Both the .reading files and kFonts rely on this form.
std::string FFontText(const LayoutFont &f) {
    return f.family + " " + FNumber(f.size) + (f.bold ? " bold" : "") + (f.italic ? " italic" : "");
}

// A line break in an item's text is written as a backslash and an n, so that each item keeps to
// one line of the dump.
std::string FEscaped(const std::string &text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// A reading as the .reading files hold it, one fact a line.
std::string FDump(const LayoutRead &read) {
    // A refused reading is dumped as this one line alone, so a fixture can also expect a refusal.
    if (!read.ok)
        return "refused at line " + std::to_string(read.line) + ": " + read.error + "\n";
    const CheckLayout &l = read.layout;
    std::ostringstream out;
    out << "title: " << l.title << "\n";
    out << "guid: " << l.guid << "\n";
    out << "font: " << FFontText(l.font) << "\n";
    out << "rotation: " << FNumber(l.rotation) << ", translation " << FNumber(l.translate_x) << ";"
        << FNumber(l.translate_y) << "\n";
    out << "grid: " << (l.show_grid ? "yes" : "no") << ", boxes: " << (l.show_boxes ? "yes" : "no")
        << ", blocking: \"" << l.blocking << "\"\n";
    out << "positions: ";
    // The height is written only together with positions; a layout without them shows "none".
    if (l.positions.empty())
        out << "none";
    else
        out << FNumber(l.height) << " apart: ";
    for (size_t i = 0; i < l.positions.size(); i++)
        out << (i > 0 ? " | " : "") << l.positions[i];
    out << "\n";
    for (const LayoutItem &item : l.items) {
        out << "item " << item.number << " " << FTypeName(item.type) << " at " << FNumber(item.x)
            << ";" << FNumber(item.y);
        // The optional parts are written only if the item has them, so the dump tells an item with
        // a font of its own from one without.
        if (item.has_box)
            out << " box " << FNumber(item.w) << "x" << FNumber(item.h);
        if (item.has_font)
            out << ", font " << FFontText(item.font);
        // Indexed by the enum's value, so left, center and right must keep this order.
        const char *aligns[] = {"left", "center", "right"};
        out << ", align " << aligns[(int)item.align];
        if (item.has_blocking)
            out << ", blocking \"" << item.blocking << "\"";
        if (!item.text.empty())
            out << ", text \"" << FEscaped(item.text) << "\"";
        if (!item.filename.empty())
            out << ", file \"" << item.filename << "\"";
        out << "\n";
    }
    for (const std::string &note : read.notes)
        out << "note: " << note << "\n";
    return out.str();
}

// A file that cannot be opened gives an empty text. FDump never returns one, so a fixture whose
// .reading is missing fails the comparison.
std::string FReadWhole(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adding a fixture takes no code: a .chk file and a .reading of the same name beside it are
// enough.
TEST(LayoutReading, EachFixtureReadsAsItsReadingSays) {
    int fixtures = 0;
    for (const auto &entry : std::filesystem::directory_iterator(kLayouts)) {
        if (entry.path().extension() != ".chk")
            continue;
        fixtures++;
        std::filesystem::path expected = entry.path();
        expected.replace_extension(".reading");
        LayoutRead read = FReadLayoutFile(entry.path().string());
        EXPECT_EQ(FDump(read), FReadWhole(expected)) << entry.path();
        // Checked apart from the dump, which leaves the folder out so that the readings do not
        // depend on where the tests lie.
        EXPECT_EQ(read.layout.folder, kLayouts.string());
    }
    // Without this the test would pass on an empty folder, where the loop compares nothing.
    EXPECT_GE(fixtures, 2);
}

TEST(LayoutReading, LineEndsAndAMarkOfTheTextsCodingReadAlike) {
    const std::string plain = "[Top]\nTitle = T\n[Check Items]\nType_1 = DATE\nCoords_1 = 1;2\n";
    std::string crlf;
    for (char c : plain)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The third text starts with the UTF-8 byte order mark, which must not become part of the
    // first line.
    LayoutRead a = FReadLayout(plain), b = FReadLayout(crlf),
               c = FReadLayout("\xEF\xBB\xBF" + plain);
    EXPECT_EQ(FDump(a), FDump(b));
    EXPECT_EQ(FDump(a), FDump(c));
    // Three equal refusals would also have equal dumps, so the reading must have succeeded too.
    EXPECT_TRUE(a.ok) << a.error;
}

// One damaged layout: the line to be reported, or 0 where the fault belongs to no line, and a part
// of the expected message.
struct Refusal {
    const char *name;
    const char *text;
    int line;
    const char *says;
};

// Each text after "[Top]\nTitle = T\n" unless it starts with "!", which stands for the whole file.
const Refusal kRefusals[] = {
    {"no Top group", "![Check Items]\nType_1 = DATE\nCoords_1 = 1;2\n", 0, "no [Top] group"},
    {"an empty file", "!", 0, "no [Top] group"},
    {"a key before any group", "!Title = T\n[Top]\n", 1, "a key before the first group"},
    {"a line that is no key", "Just words\n", 3, "not a group, a key = value line"},
    {"a group not closed", "[Check Items\n", 3, "not closed by ]"},
    {"a key without name", " = 3\n", 3, "a value without its key"},
    {"a bad font", "Font = sans 12px\n[Check Items]\nType_1 = DATE\nCoords_1 = 1;2\n", 3,
     "Font is not a font"},
    {"a rotation in words", "Rotation = left\n", 3, "Rotation is not a number"},
    {"a translation of one number", "Translation = 5\n", 3, "Translation is not x;y"},
    {"a grid neither true nor false", "Show_Grid = maybe\n", 3, "Show_Grid is not true or false"},
    {"no items", "[Check Items]\nCoords_1 = 1;2\n", 3, "the layout has no items"},
    {"no Check Items at all", "", 0, "has no [Check Items]"},
    {"an item without coordinates", "[Check Items]\nType_1 = DATE\n", 4, "item 1 has no Coords_1"},
    {"coordinates in words", "[Check Items]\nType_1 = DATE\nCoords_1 = 10;ten\n", 5,
     "Coords_1 is not x;y or x;y;w;h: 10;ten"},
    {"three coordinates", "[Check Items]\nType_1 = DATE\nCoords_1 = 1;2;3\n", 5,
     "Coords_1 is not x;y or x;y;w;h"},
    {"a box of negative width", "[Check Items]\nType_1 = DATE\nCoords_1 = 1;2;-3;4\n", 5,
     "negative size"},
    {"an alignment of its own", "[Check Items]\nType_1 = DATE\nCoords_1 = 1;2\nAlign_1 = up\n", 6,
     "Align_1 is not left, center or right"},
    {"an item font without size in points",
     "[Check Items]\nType_1 = DATE\nCoords_1 = 1;2\nFont_1 = sans 0\n", 6, "Font_1 is not a font"},
    {"a picture without its file", "[Check Items]\nType_1 = PICTURE\nCoords_1 = 1;2\n", 4,
     "a PICTURE without Filename_1"},
    {"positions without height", "[Check Positions]\nName_1 = Top\nName_2 = Bottom\n", 3,
     "needs a Height above 0"},
    {"a height in words", "[Check Positions]\nHeight = tall\nName_1 = Top\n", 4,
     "Height is not a number"},
    {"a position left out", "[Check Positions]\nHeight = 200\nName_1 = Top\nName_3 = Bottom\n", 3,
     "Name_2 is missing"},
    {"an infinite coordinate", "[Check Items]\nType_1 = DATE\nCoords_1 = inf;2\n", 5,
     "Coords_1 is not x;y"},
};

TEST(LayoutReading, DamagedLayoutsAreRefusedWithTheirLine) {
    for (const Refusal &r : kRefusals) {
        // An empty fragment does not start with "!", so it still gets the two lines and tests a
        // layout with nothing but its title.
        std::string text =
            r.text[0] == '!' ? std::string(r.text + 1) : std::string("[Top]\nTitle = T\n") + r.text;
        LayoutRead read = FReadLayout(text);
        EXPECT_FALSE(read.ok) << r.name;
        EXPECT_EQ(read.line, r.line) << r.name << ": " << read.error;
        EXPECT_NE(read.error.find(r.says), std::string::npos) << r.name << ": " << read.error;
        if (r.line > 0) {
            EXPECT_EQ(read.error.rfind("line " + std::to_string(r.line) + ": ", 0), 0u)
                << r.name << ": " << read.error;
        }
        EXPECT_TRUE(read.layout.items.empty()) << r.name << ": nothing of a refused layout stays";
    }
}

TEST(LayoutReading, AFileThatCannotBeReadIsRefusedWithTheReason) {
    LayoutRead read = FReadLayoutFile((kLayouts / "no such layout.chk").string());
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("cannot be read: No such file or directory"), std::string::npos)
        << read.error;
    // Opening a folder for reading may succeed on Linux and fail only at the first read, so it is
    // a case apart from the missing file.
    LayoutRead folder = FReadLayoutFile(kLayouts.string());
    EXPECT_FALSE(folder.ok) << "a folder is no layout";
}

TEST(LayoutReading, ALayoutWithoutTitleIsCalledAfterItsFile) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "twk_layout_title";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before it is read.
    std::ofstream(folder / "My Stock.chk")
        << "[Top]\n[Check Items]\nType_1 = DATE\nCoords_1 = 1;2\n";
    LayoutRead read = FReadLayoutFile((folder / "My Stock.chk").string());
    // Removed before the assertions, so that a failing one leaves no folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.layout.title, "My Stock");
}

// A font description and the reading expected of it; the reading is unused where the description
// is refused.
struct FontCase {
    const char *description;
    bool ok;
    const char *reads; // family, size and style as FFontText writes them
};

// A missing size reads as 10 and a missing family as sans. Oblique counts as italic, Regular adds
// no style, and a comma after the family is dropped. Sizes of 0, below 0 or of 201 are refused, as
// are units and exponents.
const FontCase kFonts[] = {
    {"sans 10", true, "sans 10"},
    {"Sans Bold 12", true, "Sans 12 bold"},
    {"DejaVu Sans Mono Oblique 8.5", true, "DejaVu Sans Mono 8.5 italic"},
    {"Liberation Serif, Bold Italic 9", true, "Liberation Serif 9 bold italic"},
    {"monospace", true, "monospace 10"},
    {"Bold 14", true, "sans 14 bold"},
    {"Serif Regular 11", true, "Serif 11"},
    {"", false, ""},
    {"   ", false, ""},
    {"sans 0", false, ""},
    {"sans -3", false, ""},
    {"sans 201", false, ""},
    {"sans 12px", false, ""},
    {"sans 1e3", false, ""},
};

TEST(LayoutReading, FontDescriptions) {
    for (const FontCase &c : kFonts) {
        LayoutFont font;
        EXPECT_EQ(FParseLayoutFont(c.description, font), c.ok) << c.description;
        if (c.ok) {
            EXPECT_EQ(FFontText(font), c.reads) << c.description;
        }
    }
}

TEST(InstalledLayouts, ThreeOfOurOwnReadWholeAndAreFoundByTitle) {
    std::vector<std::string> notes;
    std::vector<CheckLayout> layouts = FInstalledLayouts(notes);
    // The message is evaluated only when the check fails, and then there is a first note to show.
    EXPECT_TRUE(notes.empty()) << notes.front();
    std::vector<std::string> titles;
    for (const CheckLayout &l : layouts) {
        titles.push_back(l.title);
        EXPECT_FALSE(l.items.empty()) << l.title;
        EXPECT_FALSE(l.folder.empty()) << l.title;
    }
    // The order counts as well as the titles. A layout added to the program must be entered here
    // and in the message expected further down.
    EXPECT_EQ(titles, (std::vector<std::string>{"Letter, check on top with two stubs",
                                                "Letter, three checks per page", "Wallet check"}));
    for (const CheckLayout &l : layouts) {
        // Every item of ours stands on the page, in its check's part of it.
        double bottom = l.positions.size() > 1 ? l.height : 792;
        // The limits are a Letter page in points, 612 by 792. An item's y is the lower edge of its
        // box, counted down from the top, so y less the height is the upper edge. With several
        // positions the lower limit is the height of one check, not of the page.
        for (const LayoutItem &item : l.items) {
            EXPECT_TRUE(item.x >= 0 && item.x + item.w <= 612) << l.title << " " << item.number;
            EXPECT_TRUE(item.y - item.h >= 0 && item.y <= bottom) << l.title << " " << item.number;
        }
        // All positions together must fit on the page: three of them leave at most 264 points
        // each.
        EXPECT_LE(l.height * (double)l.positions.size(), 792) << l.title;
    }

    // Titles are found whatever their case, and the layout found keeps its own spelling.
    std::string upper = "WALLET CHECK";
    LayoutRead found = FFindLayout(upper);
    ASSERT_TRUE(found.ok) << found.error;
    EXPECT_EQ(found.layout.title, "Wallet check");

    // The refusal lists every installed title, so the user can see what to ask for.
    LayoutRead missing = FFindLayout("Legal size");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "no layout is called \"Legal size\" (the layouts: Letter, check on "
                             "top with two stubs, Letter, three checks per page, Wallet check)");
}

TEST(InstalledLayouts, ANameWithAFolderOrEndingInChkIsAFile) {
    LayoutRead byPath = FFindLayout((kLayouts / "turned.chk").string());
    ASSERT_TRUE(byPath.ok) << byPath.error;
    EXPECT_EQ(byPath.layout.title, "Turned");
    // No folder here: the ending alone makes the name a file, so the error is about reading it and
    // not about an unknown title.
    LayoutRead missing = FFindLayout("nowhere.chk");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error.rfind("nowhere.chk: cannot be read", 0), 0u) << missing.error;
}

// The build tree's folder may stand anywhere among the folders searched; the test does not fix its
// place.
TEST(InstalledLayouts, ATestProgramOfTheBuildTreeFindsTheBuildTreesCopy) {
    std::vector<std::string> folders = FLayoutFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_NE(std::find(folders.begin(), folders.end(), std::string(TWK_BUILD_LAYOUTS)),
              folders.end());
}

} // namespace
