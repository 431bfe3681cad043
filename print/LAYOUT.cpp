// Reading check layouts from their key files, and finding the layouts installed with the program.
#include "print/LAYOUT.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace {

// One row of the table that turns a Type_N value into an item type.
struct TypeName {
    const char *name;
    LayoutItemType type;
};

// Names are matched without regard to case. A new type needs its row here, or its items are left
// out with a note, and a case in FItemText for what it prints.
constexpr TypeName kTypeNames[] = {
    {"PAYEE", LayoutItemType::payee},
    {"DATE", LayoutItemType::date},
    {"NOTES", LayoutItemType::notes},
    {"CHECK_NUMBER", LayoutItemType::check_number},
    {"MEMO", LayoutItemType::memo},
    {"ACTION", LayoutItemType::action},
    {"AMOUNT_WORDS", LayoutItemType::amount_words},
    {"AMOUNT_NUMBER", LayoutItemType::amount_number},
    {"ADDRESS", LayoutItemType::address},
    {"TEXT", LayoutItemType::text},
    {"PICTURE", LayoutItemType::picture},
    {"DATE_FORMAT", LayoutItemType::date_format},
    {"SPLITS_AMOUNT", LayoutItemType::splits_amount},
    {"SPLITS_MEMO", LayoutItemType::splits_memo},
    {"SPLITS_ACCOUNT", LayoutItemType::splits_account},
};

// What blocking pads with when a layout only says that it wants it.
constexpr const char kDefaultBlocking[] = "***";

// The "\r" is among the blanks because getline leaves it at the end of each line of a file with CR
// LF line ends.
std::string FTrimmed(const std::string &text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The lengths are compared first, so the loop can index both texts. The casts are needed because
// tolower is not defined for a negative char, which a byte above 127 can be.
bool FSameWord(const std::string &a, const char *b) {
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; i++)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

// A value's escapes: "\s" a space, "\n" a line end, "\t" a tab, "\r" a return, "\\" a backslash.
// Any other backslash stays as it is.
std::string FUnescaped(const std::string &value) {
    std::string out;
    for (size_t i = 0; i < value.size(); i++) {
        // A backslash that ends the value has nothing to escape and is copied. Parse trims a value
        // before it is unescaped, so a "\s" at either end gives a blank that stays.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += value[i];
        }
    }
    return out;
}

// A list's parts, separated by ";"; a last ";" ends the list and makes no empty part.
std::vector<std::string> FListParts(const std::string &value) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : value) {
        if (c == ';') {
            parts.push_back(FTrimmed(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // "10;20" and "10;20;" both give two parts, while "10;;20" has an empty one in the middle. An
    // empty value gives one empty part, so the result always has at least one.
    if (!FTrimmed(part).empty() || parts.empty())
        parts.push_back(FTrimmed(part));
    return parts;
}

// from_chars reads a decimal point whatever the locale, but takes no leading "+", which is why
// that is stepped over. Text after the number, "inf" and "nan" are refused. After a false, value
// may have changed.
bool FNumber(const std::string &text, double &value) {
    std::string t = FTrimmed(text);
    const char *begin = t.c_str(), *end = begin + t.size();
    if (begin != end && *begin == '+')
        begin++;
    auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && begin != end && std::isfinite(value);
}

// An empty value fails, as its one empty part is no number, so after a true there is at least one
// number. After a false the vector holds those before the bad part.
bool FNumbers(const std::string &value, std::vector<double> &numbers) {
    numbers.clear();
    for (const std::string &part : FListParts(value)) {
        double n;
        if (!FNumber(part, n))
            return false;
        numbers.push_back(n);
    }
    return true;
}

// flag keeps its value when the text is neither, which is how FBlocking can go on to take the text
// as characters.
bool FBoolean(const std::string &value, bool &flag) {
    if (FSameWord(value, "true") || value == "1") {
        flag = true;
        return true;
    }
    if (FSameWord(value, "false") || value == "0") {
        flag = false;
        return true;
    }
    return false;
}

// Blocking: true (the default characters), false (none), or the characters themselves.
std::string FBlocking(const std::string &value) {
    // "1" and "0" count as true and false, so neither can be the blocking character itself; any
    // other text, such as "##", is used as it is.
    bool flag;
    if (FBoolean(value, flag))
        return flag ? kDefaultBlocking : "";
    return value;
}

// A key's value and the line it is on.
struct Entry {
    std::string value;
    int line = 0;
};

using Group = std::map<std::string, Entry>;

// "Name_12" → "Name" and 12; false when the key has no "_" and a positive number at its end.
bool FNumberedKey(const std::string &key, std::string &name, int &number) {
    // The last "_" divides the key, so "A_B_3" gives "A_B" and 3.
    size_t bar = key.rfind('_');
    if (bar == std::string::npos || bar + 1 == key.size())
        return false;
    const char *begin = key.c_str() + bar + 1, *end = key.c_str() + key.size();
    auto [stop, error] = std::from_chars(begin, end, number);
    // A leading zero is refused, so "Name_01" is not a second spelling of "Name_1". "Name_1x"
    // fails because the number does not reach the end of the key.
    if (error != std::errc() || stop != end || number <= 0 || *begin == '0')
        return false;
    name = key.substr(0, bar);
    return true;
}

// Reads a layout in two steps: Parse sorts the lines into groups and keys, then Build checks them
// and fills the layout. The first fault ends the reading, with its reason in the LayoutRead given
// to the constructor, which must outlive the reader.
class Reader {
  public:
    explicit Reader(LayoutRead &read) : read_(read) {}

    bool Parse(const std::string &text) {
        std::istringstream in(text);
        std::string raw;
        int line = 0;
        Group *group = nullptr;
        while (std::getline(in, raw)) {
            // Counted before blank lines and comments are skipped, so that the numbers in the
            // messages are those an editor shows.
            line++;
            // A UTF-8 byte order mark would otherwise stand before the "[" of the first group and
            // hide it.
            if (line == 1 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0)
                raw.erase(0, 3);
            std::string t = FTrimmed(raw);
            // A "#" starts a comment only at the front of a line; further on it is part of the
            // value.
            if (t.empty() || t[0] == '#')
                continue;
            if (t[0] == '[') {
                // The size test refuses "[]", a group without a name.
                if (t.back() != ']' || t.size() < 3)
                    return Refuse(line, "a group's name is not closed by ]: " + t);
                std::string name = t.substr(1, t.size() - 2);
                // A group that appears twice is one group: the later keys join the earlier ones,
                // or replace those of the same name, and lines_ keeps the later heading. The
                // pointer stays good as groups are added, since a map does not move its elements.
                group = &groups_[name];
                lines_[name] = line;
                continue;
            }
            // The first "=" divides the line, so "Text_3 = a=b" has the value "a=b".
            size_t equals = t.find('=');
            if (equals == std::string::npos)
                return Refuse(line, "not a group, a key = value line or a comment: " + t);
            if (group == nullptr)
                return Refuse(line, "a key before the first group: " + t);
            std::string key = FTrimmed(t.substr(0, equals));
            if (key.empty())
                return Refuse(line, "a value without its key: " + t);
            // Translations of a key ("Title[de]") are for other programs' menus.
            if (key.find('[') != std::string::npos)
                continue;
            (*group)[key] = Entry{FUnescaped(FTrimmed(t.substr(equals + 1))), line};
        }
        return true;
    }

    // Needs Parse to have run. [Top] and [Check Items] must be there, [Check Positions] may be
    // absent. The layout is filled as the checks go on, so a failure leaves it half made;
    // FReadLayout then empties it.
    bool Build(CheckLayout &layout) {
        auto top = groups_.find("Top");
        if (top == groups_.end())
            return Refuse(0, "not a check layout: it has no [Top] group");
        return Top(top->second, layout) && Positions(layout) && Items(layout);
    }

  private:
    bool Refuse(int line, const std::string &why) {
        read_.line = line;
        read_.error = line > 0 ? "line " + std::to_string(line) + ": " + why : why;
        return false;
    }

    // Keys come in the map's sorted order, not the file's, so with two bad values the one whose
    // key sorts first is reported. Keys not named here are passed over without a note.
    bool Top(const Group &top, CheckLayout &layout) {
        for (const auto &[key, e] : top) {
            if (key == "Title") {
                layout.title = e.value;
            } else if (key == "Guid") {
                layout.guid = e.value;
            } else if (key == "Font") {
                if (!FParseLayoutFont(e.value, layout.font))
                    return Refuse(e.line, "Font is not a font such as \"sans 10\": " + e.value);
            } else if (key == "Rotation") {
                if (!FNumber(e.value, layout.rotation))
                    return Refuse(e.line, "Rotation is not a number of degrees: " + e.value);
            } else if (key == "Translation") {
                std::vector<double> n;
                // Exactly two numbers: "10;20" moves by 10 in x and 20 in y, and a third number is
                // an error.
                if (!FNumbers(e.value, n) || n.size() != 2)
                    return Refuse(e.line, "Translation is not x;y: " + e.value);
                layout.translate_x = n[0];
                layout.translate_y = n[1];
            } else if (key == "Show_Grid" || key == "Show_Boxes") {
                bool &flag = key == "Show_Grid" ? layout.show_grid : layout.show_boxes;
                if (!FBoolean(e.value, flag))
                    return Refuse(e.line, key + " is not true or false: " + e.value);
            } else if (key == "Blocking") {
                layout.blocking = FBlocking(e.value);
            }
        }
        return true;
    }

    bool Positions(CheckLayout &layout) {
        auto found = groups_.find("Check Positions");
        if (found == groups_.end())
            return true;
        // Keyed by number, so that Name_10 comes after Name_2; the group's own order, by text, has
        // it before.
        std::map<int, std::string> names;
        const Entry *height = nullptr;
        for (const auto &[key, e] : found->second) {
            std::string name;
            int number;
            if (key == "Height")
                height = &e;
            else if (FNumberedKey(key, name, number) && name == "Name")
                names[number] = e.value;
        }
        int expected = 1;
        for (const auto &[number, name] : names) {
            // The numbers must run from 1 without a gap. With 1, 2 and 4, the 4 meets an expected
            // 3, which the ++ has by then made 4, so the message takes 1 off and names Name_3.
            if (number != expected++)
                return Refuse(lines_["Check Positions"],
                              "the positions are not numbered 1, 2, 3 ...: Name_" +
                                  std::to_string(expected - 1) + " is missing");
            layout.positions.push_back(name);
        }
        if (height != nullptr && !FNumber(height->value, layout.height))
            return Refuse(height->line, "Height is not a number: " + height->value);
        // With at most one position no Height is needed. Written as "not above 0" so that zero and
        // negative heights are both refused.
        if (layout.positions.size() > 1 && !(layout.height > 0))
            return Refuse(height != nullptr ? height->line : lines_["Check Positions"],
                          "a page of several positions needs a Height above 0");
        return true;
    }

    bool Items(CheckLayout &layout) {
        auto found = groups_.find("Check Items");
        if (found == groups_.end())
            return Refuse(0, "the layout has no [Check Items]: nothing would be printed");
        // The keys of each item, by number.
        std::map<int, std::map<std::string, const Entry *>> keys;
        // "Type_3" and "Coords_3" are gathered under 3 as "Type" and "Coords"; keys without a
        // number are passed over. The pointers lead into groups_, which must not change while they
        // are in use.
        for (const auto &[key, e] : found->second) {
            std::string name;
            int number;
            if (FNumberedKey(key, name, number))
                keys[number][name] = &e;
        }
        // Items are made in the order of their numbers, wherever they stand in the file. Gaps are
        // allowed here, unlike in the positions.
        for (auto &[number, item] : keys) {
            auto type = item.find("Type");
            if (type == item.end())
                continue; // keys of an item the layout does not have
            LayoutItem made;
            made.number = number;
            made.line = type->second->line;
            if (!Item(number, item, made))
                return false;
            // Lines count from 1, so the 0 that Item sets for an unknown type cannot be a real
            // line.
            if (made.line > 0)
                layout.items.push_back(made);
        }
        // Also reached when there were items but each had an unknown type.
        if (layout.items.empty())
            return Refuse(lines_["Check Items"],
                          "the layout has no items: nothing would be printed");
        return true;
    }

    // One item from its keys; an item of a type that is not known gets line 0 and is left out.
    bool Item(int number, std::map<std::string, const Entry *> &item, LayoutItem &made) {
        std::string n = std::to_string(number);
        // Items calls this only for an item that has a Type, so the pointer is not null.
        const Entry &type = *item["Type"];
        const TypeName *known = nullptr;
        for (const TypeName &t : kTypeNames)
            if (FSameWord(type.value, t.name))
                known = &t;
        if (known == nullptr) {
            read_.notes.push_back("line " + std::to_string(type.line) + ": item " + n +
                                  " has an unknown type " + type.value + " and is left out");
            made.line = 0;
            return true;
        }
        made.type = known->type;
        // Looking up a key that is not there adds it with a null pointer, which the tests here and
        // below read as "not given". This is why the map is not const.
        const Entry *coords = item["Coords"];
        if (coords == nullptr)
            return Refuse(type.line, "item " + n + " has no Coords_" + n);
        std::vector<double> c;
        if (!FNumbers(coords->value, c) || (c.size() != 2 && c.size() != 4))
            return Refuse(coords->line, "Coords_" + n + " is not x;y or x;y;w;h: " + coords->value);
        made.x = c[0];
        made.y = c[1];
        if (c.size() == 4) {
            // A box of negative size is refused, but one with a zero side is allowed and counts as
            // no box: "10;20;100;0" places the item at 10, 20 and leaves has_box false.
            if (c[2] < 0 || c[3] < 0)
                return Refuse(coords->line,
                              "Coords_" + n + " has a box of negative size: " + coords->value);
            made.has_box = c[2] > 0 && c[3] > 0;
            made.w = c[2];
            made.h = c[3];
        }
        if (const Entry *font = item["Font"]) {
            if (!FParseLayoutFont(font->value, made.font))
                return Refuse(font->line,
                              "Font_" + n + " is not a font such as \"sans 10\": " + font->value);
            // Set only when the item names a font, which tells its own font from the default that
            // made.font starts with.
            made.has_font = true;
        }
        if (const Entry *align = item["Align"]) {
            if (FSameWord(align->value, "left"))
                made.align = LayoutAlign::left;
            else if (FSameWord(align->value, "center") || FSameWord(align->value, "centre"))
                made.align = LayoutAlign::center;
            else if (FSameWord(align->value, "right"))
                made.align = LayoutAlign::right;
            else
                return Refuse(align->line,
                              "Align_" + n + " is not left, center or right: " + align->value);
        }
        // The flag is kept apart from the characters because "Blocking_3 = false" gives an empty
        // text and is still the item's own setting.
        if (const Entry *blocking = item["Blocking"]) {
            made.has_blocking = true;
            made.blocking = FBlocking(blocking->value);
        }
        if (const Entry *text = item["Text"])
            made.text = text->value;
        if (const Entry *file = item["Filename"])
            made.filename = file->value;
        // Checked once Filename has been read; the message gives the line of the Type, as there
        // may be no Filename line to point to.
        if (made.type == LayoutItemType::picture && made.filename.empty())
            return Refuse(type.line, "item " + n + " is a PICTURE without Filename_" + n);
        return true;
    }

    LayoutRead &read_;
    // Owns the entries that Positions and Items point into while they work.
    std::map<std::string, Group> groups_;
    // The line of each group's heading, for faults that belong to a group rather than to one key.
    std::map<std::string, int> lines_;
};

std::string FLower(std::string text) {
    for (char &c : text)
        c = (char)std::tolower((unsigned char)c);
    return text;
}

// The program's own file, for the folders beside it.
std::string FProgramPath() {
    // /proc/self/exe is Linux's link to the running program. When it cannot be read the result is
    // empty, and FLayoutFolders leaves out the folders it would find from it.
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? "" : self.string();
}

bool FHasLayouts(const std::string &folder) {
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception, and so counts as having no layouts.
    std::error_code failed;
    for (const auto &entry : std::filesystem::directory_iterator(folder, failed))
        if (entry.path().extension() == ".chk")
            return true;
    return false;
}

} // namespace

// The words are taken from the back: size, then style words, then the family. "DejaVu Sans Bold
// 10" gives size 10, bold and the family "DejaVu Sans". The result is built in a local and copied
// at the end, so font is unchanged on failure.
bool FParseLayoutFont(const std::string &description, LayoutFont &font) {
    std::istringstream in(description);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty())
        return false;
    LayoutFont made;
    // The size comes last; without one the font has the default size.
    std::string size = words.back();
    if (size.size() > 2 && FLower(size.substr(size.size() - 2)) == "px")
        return false; // pixels mean nothing on paper
    // A last word that starts like a number, after a sign or not, must be a size above 0 and at
    // most 200: "-5" is refused, not taken for a family. Any other word is left for the style and
    // family steps.
    size_t digit = size[0] == '-' || size[0] == '+' ? 1 : 0;
    if (digit < size.size() && (std::isdigit((unsigned char)size[digit]) || size[digit] == '.')) {
        if (!FNumber(size, made.size) || !(made.size > 0) || made.size > 200)
            return false;
        words.pop_back();
    }
    // Style words come after the family; a family's own words ("DejaVu Sans") come first.
    static const char *const kIgnored[] = {"Regular", "Normal", "Book",     "Roman",
                                           "Medium",  "Light",  "Condensed"};
    // Stops at the first word from the back that is no style word, so in "Book Antiqua Italic 12"
    // only "Italic" goes and "Book" stays in the family.
    while (!words.empty()) {
        const std::string &w = words.back();
        if (FSameWord(w, "Bold") || FSameWord(w, "Heavy") || FSameWord(w, "Semi-Bold"))
            made.bold = true;
        else if (FSameWord(w, "Italic") || FSameWord(w, "Oblique"))
            made.italic = true;
        else if (std::none_of(std::begin(kIgnored), std::end(kIgnored),
                              [&](const char *word) { return FSameWord(w, word); }))
            break;
        words.pop_back();
    }
    // A description of style and size alone keeps the default family.
    if (!words.empty()) {
        // The default family is cleared before the words are joined, or they would be added to it.
        made.family.clear();
        for (const std::string &w : words)
            made.family += (made.family.empty() ? "" : " ") + w;
        // A comma may divide family and style: "Sans, Bold 10" gives the family "Sans".
        if (made.family.back() == ',')
            made.family.pop_back();
    }
    font = made;
    return true;
}

LayoutRead FReadLayout(const std::string &text) {
    LayoutRead read;
    Reader reader(read);
    read.ok = reader.Parse(text) && reader.Build(read.layout);
    // A layout that failed part way is put back to an empty one; the error, its line and the notes
    // stay for the caller.
    if (!read.ok)
        read.layout = CheckLayout{};
    return read;
}

LayoutRead FReadLayoutFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    // An empty file passes this test, since the failed copy marks the output stream and not the
    // input; FReadLayout then refuses it for having no [Top].
    if (!in || in.bad()) {
        LayoutRead read;
        // The stream need not have set errno, so a plain input error stands in when it is 0.
        read.error = std::string("cannot be read: ") + std::strerror(errno ? errno : EIO);
        return read;
    }
    LayoutRead read = FReadLayout(text.str());
    if (!read.ok)
        return read;
    std::filesystem::path file(path);
    // A layout without a Title is called after its file: "blue.chk" becomes "blue".
    if (read.layout.title.empty())
        read.layout.title = file.stem().string();
    read.layout.folder = file.parent_path().string();
    return read;
}

// The order matters, because FInstalledLayouts reads just the first of these folders that holds
// layouts: those near the program come before the installed one, and the build tree's is last.
std::vector<std::string> FLayoutFolders() {
    std::vector<std::string> candidates;
    // For a program /usr/bin/twk, ".." leads to /usr/share/tallowick/checks; for one in
    // /usr/libexec/tallowick, "../.." leads to the same folder. The paths are normalized so that
    // equal folders are equal as text in the duplicate check below.
    std::string self = FProgramPath();
    // Beside a program in bin/, and beside twk print's in libexec/tallowick/.
    if (!self.empty())
        for (const char *up : {"..", "../.."})
            candidates.push_back(
                (std::filesystem::path(self).parent_path() / up / "share" / "tallowick" / "checks")
                    .lexically_normal()
                    .string());
    candidates.push_back(TWK_INSTALLED_LAYOUTS);
    // The build tree's copy serves only programs of that build tree, never an installed one.
    std::string build = TWK_BUILD_TREE;
    // The "/" is part of the comparison, so that a program in /src/build2 is not taken for one of
    // the tree /src/build.
    if (!self.empty() && self.compare(0, build.size() + 1, build + "/") == 0)
        candidates.push_back(TWK_BUILD_LAYOUTS);
    std::vector<std::string> folders;
    for (const std::string &c : candidates) {
        std::error_code failed;
        if (std::filesystem::is_directory(c, failed) &&
            std::find(folders.begin(), folders.end(), c) == folders.end())
            folders.push_back(c);
    }
    return folders;
}

// Layouts come from a single folder, not merged from several. A file that cannot be used adds a
// note and the rest are still read.
std::vector<CheckLayout> FInstalledLayouts(std::vector<std::string> &notes) {
    std::vector<CheckLayout> layouts;
    for (const std::string &folder : FLayoutFolders()) {
        // A folder without .chk files is passed over, so it does not hide the layouts of a later
        // one.
        if (!FHasLayouts(folder))
            continue;
        std::vector<std::string> files;
        std::error_code failed;
        for (const auto &entry : std::filesystem::directory_iterator(folder, failed))
            if (entry.path().extension() == ".chk")
                files.push_back(entry.path().string());
        // A directory is walked in no set order; sorting makes the layouts and the notes come out
        // the same each time.
        std::sort(files.begin(), files.end());
        for (const std::string &file : files) {
            LayoutRead read = FReadLayoutFile(file);
            if (read.ok)
                layouts.push_back(read.layout);
            else
                notes.push_back(file + ": " + read.error);
        }
        break;
    }
    // Being stable, the sort keeps layouts of the same title in file order, so FFindLayout picks
    // the one whose file name sorts first.
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const CheckLayout &a, const CheckLayout &b) {
                         return FLower(a.title) < FLower(b.title);
                     });
    return layouts;
}

LayoutRead FFindLayout(const std::string &title) {
    // A "/" anywhere or a .chk ending makes it a path; a file in the current folder without that
    // ending has to be given as "./name". The text ".chk" alone is too short and is looked up as a
    // title.
    bool isFile = title.find('/') != std::string::npos ||
                  (title.size() > 4 && FLower(title.substr(title.size() - 4)) == ".chk");
    if (isFile) {
        LayoutRead read = FReadLayoutFile(title);
        // The reader's message does not say which file it is about, so the path is put in front.
        if (!read.ok)
            read.error = title + ": " + read.error;
        return read;
    }
    std::vector<std::string> notes;
    std::vector<CheckLayout> layouts = FInstalledLayouts(notes);
    LayoutRead read;
    std::string titles;
    for (const CheckLayout &layout : layouts) {
        if (FLower(layout.title) == FLower(title)) {
            read.ok = true;
            read.layout = layout;
            return read;
        }
        // The titles passed so far are gathered for the error below, which lists them all when
        // none matches.
        titles += (titles.empty() ? "" : ", ") + layout.title;
    }
    read.error = "no layout is called \"" + title + "\" (the layouts: " +
                 (titles.empty() ? std::string("none are installed") : titles) + ")";
    return read;
}
