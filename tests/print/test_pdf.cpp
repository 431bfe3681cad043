// Checks and registers as PDFs, read back with pdftotext: every item of each installed layout
// (and of a turned one) at its coordinates, the words of the check form, the positions and the
// offset, blocking, the grid and the boxes, a register of many pages with every line in order;
// each PDF accepted by qpdf --check. And a printer run through a CUPS PDF printer where the
// machine has one.
#include "pdf_read.h"
#include "print_fixture.h"

#include "dialogs/ENTRY.h"
#include "print/DRAW.h"
#include "print/JOBS.h"
#include "print/PRINTER.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// turned.chk is read from here by its path, while the installed layouts come from
// FInstalledLayouts.
const fs::path kLayouts = fs::path(TWK_PRINT_TEST_DIR) / "layouts";

// Googletest builds a new fixture object for each test, so a test starts with an empty list_ and a
// folder of its own.
class PdfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep apart the files of tests that run at the same
        // time.
        folder_ = fs::temp_directory_path() /
                  ("twk_print_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The variable only has to be set: even an empty value keeps the folder.
        if (!std::getenv("TWK_KEEP_PDFS"))
            fs::remove_all(folder_);
    }

    // The PDF of the job written to a file of the test's folder, accepted by qpdf.
    std::string Checks(const CheckJob &job, const std::string &name,
                       std::vector<std::string> *notes = nullptr) {
        // A caller that passes no notes expects none, so a note then fails the test. told.front()
        // is evaluated only when that expectation fails, which means told has an element by then.
        std::string pdf, error;
        std::vector<std::string> told;
        EXPECT_TRUE(FChecksPdf(job, pdf, told, error)) << error;
        if (notes != nullptr)
            *notes = told;
        else
            EXPECT_TRUE(told.empty()) << told.front();
        return Written(pdf, name);
    }
    // The expectations here don't stop the test: the path is returned even after a failure. A name
    // used twice in one test writes over the earlier PDF.
    std::string Written(const std::string &pdf, const std::string &name) {
        std::string path = (folder_ / name).string();
        std::string error;
        EXPECT_TRUE(FWritePdfFile(path, pdf, error)) << error;
        EXPECT_EQ(FQpdfRefusal(path), "") << name;
        return path;
    }
    // Each call adds another sample check to list_, but the job holds only the new one. Tests
    // below count on the sample's values: the amount 1234.56, the date 07/08/24 and a payee with
    // "Quantum" in the name.
    CheckJob SampleJob(const CheckLayout &layout) {
        CheckJob job;
        job.layout = layout;
        job.checks = {FCheckFace(list_.AddSample())};
        return job;
    }

    PrintList list_;
    fs::path folder_;
};

CheckLayout FLayoutFile(const fs::path &path) {
    LayoutRead read = FReadLayoutFile(path.string());
    // A failed read is reported but the layout is returned all the same, so the failures that
    // follow in the test may only be consequences of this one.
    EXPECT_TRUE(read.ok) << path << ": " << read.error;
    return read.layout;
}

CheckLayout FLayoutText(const std::string &text) {
    LayoutRead read = FReadLayout(text);
    EXPECT_TRUE(read.ok) << read.error;
    return read.layout;
}

// A box in layout coordinates.
struct Box {
    double left, top, right, bottom;
};

// The page's box of words in the layout's coordinates: the drawing's moves (the offset and the
// check's position, the translation) taken back, then its rotation.
Box FInLayout(const CheckLayout &layout, double shiftX, double shiftY, const Box &page) {
    // The angle is negated to undo the turn. With a rotation of 90 and no shift, the page point
    // (0, 10) comes back as the layout point (10, 0).
    double a = -layout.rotation * M_PI / 180;
    // The box starts inside out, so the first corner sets all four of its sides.
    Box box{1e9, 1e9, -1e9, -1e9};
    // All four corners are turned back, since after a rotation any of them may be the outermost.
    // For an angle that is no multiple of 90 the result is wider than the words themselves.
    for (double px : {page.left, page.right})
        for (double py : {page.top, page.bottom}) {
            // The shifts are taken off before the rotation is undone. In the other order they
            // would be turned along with the point and the box would land elsewhere.
            double x = px - shiftX - layout.translate_x, y = py - shiftY - layout.translate_y;
            double lx = x * std::cos(a) - y * std::sin(a), ly = x * std::sin(a) + y * std::cos(a);
            box = {std::min(box.left, lx), std::min(box.top, ly), std::max(box.right, lx),
                   std::max(box.bottom, ly)};
        }
    return box;
}

// Empty parts are dropped, so repeated separators count as one and an empty text gives no parts:
// "a  b" split at spaces gives "a" and "b".
std::vector<std::string> FSplit(const std::string &text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The blocking is taken as a set of characters, not as a sequence: with "#=", the word
// "#=1234.56#=" becomes "1234.56". Such characters inside the word stay, and a word made of
// nothing else becomes empty.
std::string FStripped(std::string word, const std::string &blocking) {
    if (blocking.empty())
        return word;
    size_t first = word.find_first_not_of(blocking);
    if (first == std::string::npos)
        return "";
    size_t last = word.find_last_not_of(blocking);
    return word.substr(first, last - first + 1);
}

// Every run of consecutive words of the page that reads as `line` (blocking characters at its
// ends left aside), as its box on the page.
std::vector<Box> FOccurrences(const PdfPage &page, const std::string &line,
                              const std::string &blocking) {
    std::vector<std::string> wanted = FSplit(line, ' ');
    std::vector<Box> found;
    const std::vector<PdfWord> &w = page.words;
    // The sizes are added rather than subtracted because they are unsigned: a page with fewer
    // words than the line would otherwise wrap round to a huge bound. An empty line matches
    // nowhere.
    for (size_t i = 0; wanted.size() > 0 && i + wanted.size() <= w.size(); i++) {
        bool same = true;
        for (size_t k = 0; same && k < wanted.size(); k++)
            same = FStripped(w[i + k].text, blocking) == wanted[k];
        if (!same)
            continue;
        // The box of the run is the union of its words' boxes, again grown from an inside-out
        // start.
        Box box{1e9, 1e9, -1e9, -1e9};
        for (size_t k = 0; k < wanted.size(); k++)
            box = {std::min(box.left, w[i + k].x_min), std::min(box.top, w[i + k].y_min),
                   std::max(box.right, w[i + k].x_max), std::max(box.bottom, w[i + k].y_max)};
        found.push_back(box);
    }
    return found;
}

// Where an item's text must start, end or be centred along its line, by its box and alignment.
bool FAtItsPlace(const LayoutItem &item, const Box &box) {
    // Without a box there is no width to align in, so the text is expected to start at x whatever
    // the item's alignment says.
    if (!item.has_box || item.align == LayoutAlign::left)
        return std::fabs(box.left - item.x) <= 1;
    // For x = 400 and w = 100 the text has to end at 500, give or take a point.
    if (item.align == LayoutAlign::right)
        return std::fabs(box.right - (item.x + item.w)) <= 1;
    return std::fabs((box.left + box.right) / 2 - (item.x + item.w / 2)) <= 1;
}

// Checks that every item of the check at `slot` of page `page` stands at its coordinates: the
// last line of its text within 1 point along the line, its foot within one line of the item's y;
// the lines before it above it, in order.
void FExpectItemsInPlace(const CheckJob &job, const PdfPage &page, int slot, double offsetX = 0,
                         double offsetY = 0) {
    // The slot counts from 0 while the job's first_position counts from 1, so position 3 is slot
    // 2.
    const CheckLayout &layout = job.layout;
    // Only the first check of the job is looked for. A caller that tests other slots must have put
    // the same check in them.
    const CheckFace &face = job.checks.front();
    for (const LayoutItem &item : layout.items) {
        // An item whose text is empty is passed over, so nothing is said here about where it
        // stands.
        std::vector<std::string> lines = FSplit(FItemText(item, face), '\n');
        if (lines.empty())
            continue;
        const LayoutFont &font = item.has_font ? item.font : layout.font;
        // This is both the distance between the lines of an item and the tolerance for their feet:
        // 13 points for a font of size 10.
        double lineHeight = font.size * 1.3;
        std::string blocking = item.has_blocking ? item.blocking : layout.blocking;
        double previous = -1e9;
        for (size_t i = 0; i < lines.size(); i++) {
            // The item's y is the foot of its last line, and the earlier lines are counted upwards
            // from it. Three lines of a size 10 font at y = 100 have their feet at 74, 87 and 100.
            double foot = item.y - (double)(lines.size() - 1 - i) * lineHeight;
            bool placed = false;
            double bottom = 0;
            // The same words may stand in several places of the page, for instance once per check,
            // so one occurrence at the right place is enough and the others are ignored.
            for (const Box &onPage : FOccurrences(page, lines[i], blocking)) {
                // A check's position moves the drawing down by whole layout heights, so it is
                // taken back together with the vertical offset.
                Box box = FInLayout(layout, offsetX, offsetY + slot * layout.height, onPage);
                if (FAtItsPlace(item, box) && std::fabs(box.bottom - foot) <= lineHeight &&
                    box.bottom > previous) {
                    placed = true;
                    bottom = box.bottom;
                }
            }
            EXPECT_TRUE(placed) << layout.title << ": item " << item.number << " line \""
                                << lines[i] << "\" is not at " << item.x << ";" << foot;
            // The next line has to end lower than this one, which keeps the lines of an item in
            // order even though the tolerance is a whole line.
            previous = bottom;
        }
    }
}

TEST_F(PdfTest, EveryItemOfEachInstalledLayoutAndOfATurnedOneStandsAtItsCoordinates) {
    std::vector<std::string> notes;
    std::vector<CheckLayout> layouts = FInstalledLayouts(notes);
    // The count is fixed, so this has to change when a layout is added to the installed ones or
    // taken away.
    ASSERT_EQ(layouts.size(), 3u);
    layouts.push_back(FLayoutFile(kLayouts / "turned.chk"));
    for (const CheckLayout &layout : layouts) {
        CheckJob job = SampleJob(layout);
        std::vector<PdfPage> pages = FPdfWords(Checks(job, layout.title + ".pdf"));
        ASSERT_EQ(pages.size(), 1u) << layout.title;
        // Sizes are in points, 72 to the inch: 8.5 by 11 inches make 612 by 792.
        EXPECT_EQ(pages[0].width, 612) << "US Letter";
        EXPECT_EQ(pages[0].height, 792);
        FExpectItemsInPlace(job, pages[0], 0);
    }
}

// The words on the check are the very words the check form shows under its amount, before the
// dashes that fill its line.
TEST_F(PdfTest, TheWordsAreTheCheckFormsWords) {
    // The amount in words is the layout's only item, so all the words of the page joined together
    // are the printed amount.
    CheckLayout layout = FLayoutText("[Top]\nTitle = Words\n[Check Items]\nType_1 = AMOUNT_WORDS\n"
                                     "Coords_1 = 20;100\n");
    // Among the amounts are one below a dollar, whole ones with and without decimals, one with a
    // single decimal, and 8.255, where the form and the print must agree on the third decimal.
    for (const char *amount : {"1234.56", "0.01", "19.5", "7000000", "8.255", "1000", "110.10"}) {
        MainStruct &check = list_.Add(KIND_CHECK, "1", amount);
        CheckJob job;
        job.layout = layout;
        job.checks = {FCheckFace(check)};
        std::vector<PdfPage> pages = FPdfWords(Checks(job, "words.pdf"));
        ASSERT_EQ(pages.size(), 1u);
        std::string printed;
        for (const PdfWord &w : pages[0].words)
            printed += (printed.empty() ? "" : " ") + w.text;
        // The call passes no length, so the buffer has to be large enough for the longest line the
        // form can make.
        char line[200];
        FAmountWordsLine(amount, line);
        std::string form = line;
        // The dashes go first, then the space they leave behind: "A B ----" becomes "A B " and
        // then "A B". Dashes inside the words stay. If nothing but dashes is found, npos + 1 is 0
        // and the whole line is erased.
        form.erase(form.find_last_not_of('-') + 1);
        form.erase(form.find_last_not_of(' ') + 1);
        EXPECT_EQ(printed, form) << amount;
        // Two empty texts would be equal as well, so the comparison alone would not notice that
        // nothing was printed.
        EXPECT_FALSE(printed.empty()) << amount;
    }
}

TEST_F(PdfTest, ChecksTakeThePositionsInTurnFromTheFirstOneChosenAndTheOffsetMovesEveryWord) {
    std::vector<std::string> notes;
    LayoutRead three = FFindLayout("Letter, three checks per page");
    ASSERT_TRUE(three.ok) << three.error;
    CheckJob job = SampleJob(three.layout);
    job.checks.assign(4, job.checks.front());
    // Four checks on a layout of three positions: the first takes the last position of page 1, and
    // the other three fill page 2 from its top.
    job.first_position = 3;
    std::vector<PdfPage> pages = FPdfWords(Checks(job, "positions.pdf"));
    ASSERT_EQ(pages.size(), 2u) << "one check at the bottom of page 1, three on page 2";
    EXPECT_EQ(FCheckJobPages(job), 2);
    FExpectItemsInPlace(job, pages[0], 2);
    for (int slot = 0; slot < 3; slot++)
        FExpectItemsInPlace(job, pages[1], slot);
    // The checks are identical, so three of them must give exactly three times the words of one.
    // This also shows that nothing else is printed on either page.
    EXPECT_EQ(pages[1].words.size(), 3 * pages[0].words.size());

    CheckJob one = SampleJob(three.layout);
    std::vector<PdfPage> plain = FPdfWords(Checks(one, "plain.pdf"));
    one.offset_x = 5;
    one.offset_y = -3.5;
    std::vector<PdfPage> moved = FPdfWords(Checks(one, "moved.pdf"));
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(plain[0].words.size(), moved[0].words.size());
    // Both PDFs hold the same words in the same order, so they can be compared by index. The
    // vertical coordinate grows downwards, so the offset of -3.5 moves the words up.
    for (size_t i = 0; i < plain[0].words.size(); i++) {
        EXPECT_NEAR(moved[0].words[i].x_min - plain[0].words[i].x_min, 5, 0.01) << i;
        EXPECT_NEAR(moved[0].words[i].y_max - plain[0].words[i].y_max, -3.5, 0.01) << i;
    }

    job.first_position = 4;
    std::string pdf, error;
    EXPECT_FALSE(FChecksPdf(job, pdf, notes, error));
    EXPECT_EQ(error, "the first position is one of 1 to 3 on this layout, not 4");
    job.checks.clear();
    // The position is made valid again, so that the refusal that follows can only come from the
    // missing checks.
    job.first_position = 1;
    EXPECT_FALSE(FChecksPdf(job, pdf, notes, error));
    EXPECT_EQ(error, "there is no check to print");
}

TEST_F(PdfTest, BlockingFillsTheBoxOrStandsOnBothSides) {
    CheckLayout layout =
        FLayoutText("[Top]\nTitle = B\nBlocking = *\n[Check Items]\n"
                    "Type_1 = AMOUNT_NUMBER\nCoords_1 = 400;100;100;14\nAlign_1 = right\n"
                    "Type_2 = AMOUNT_WORDS\nCoords_2 = 20;130;500;14\n"
                    "Type_3 = AMOUNT_NUMBER\nCoords_3 = 20;160\nBlocking_3 = #=\n"
                    "Type_4 = PAYEE\nCoords_4 = 20;190;300;14\n");
    std::vector<PdfPage> pages = FPdfWords(Checks(SampleJob(layout), "blocking.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    // Gives the first word that contains the text. The blocking characters in the search texts
    // tell the items apart, since items 1 and 3 print the same amount.
    auto word = [&](const std::string &text) {
        for (const PdfWord &w : pages[0].words)
            if (w.text.find(text) != std::string::npos)
                return w;
        ADD_FAILURE() << text << " is not printed";
        return PdfWord{};
    };
    PdfWord padded = word("*1234.56");
    // The amount has 7 characters, so the first one that is no star must be 7 from the end. In
    // "***1234.56" that is index 3 of 10, and a star after the amount would break the equality.
    EXPECT_EQ(padded.text.find_first_not_of('*'), padded.text.size() - 7)
        << "a box: filled before a right-aligned amount only";
    EXPECT_NEAR(padded.x_max, 500, 1);
    EXPECT_LT(padded.x_min, 406) << "the stars fill the box from its left, less than one";
    // The words' box runs from 20 to 520. The last star may end up to 8 points short of that, and
    // half a point is allowed beyond it.
    PdfWord cents = word("Cents*");
    EXPECT_LE(cents.x_max, 520.5);
    EXPECT_GT(cents.x_max, 512) << "the stars run to the box's end";
    EXPECT_EQ(word("#=1234.56").text, "#=1234.56#=") << "no box: on both sides";
    EXPECT_EQ(word("Quantum").text, "Quantum") << "the payee is no amount";
}

TEST_F(PdfTest, TheGridAndTheBoxesAreDrawnOnlyWhenTheLayoutAsks) {
    // The y of the coordinates is the foot of the box: with y = 200 and a height of 20 its top
    // edge is at 180.
    const std::string items = "[Check Items]\nType_1 = PAYEE\nCoords_1 = 100;200;300;20\n";
    for (bool shown : {false, true}) {
        std::string flag = shown ? "true" : "false";
        CheckLayout layout = FLayoutText("[Top]\nTitle = G\nShow_Grid = " + flag +
                                         "\nShow_Boxes = " + flag + "\n" + items);
        std::string path = Checks(SampleJob(layout), "grid.pdf");
        std::vector<PdfPage> pages = FPdfWords(path);
        ASSERT_EQ(pages.size(), 1u);
        std::vector<std::string> marks;
        for (const PdfWord &w : pages[0].words)
            if (w.text == "72" || w.text == "144" || w.text == "720")
                marks.push_back(w.text);
        // 72 and 144 along both edges, 720 down the left one only (the page is 612 wide).
        EXPECT_EQ(marks.size(), shown ? 5u : 0u) << "the inch marks of both edges";
        // The rendered page is 612 pixels wide, one for each point, so pixels are addressed with
        // the layout's coordinates. An edge on the border between two pixels may darken either,
        // which is why the box's top is looked for in both rows 179 and 180.
        GreyPage grey = FRenderPage(path, 1);
        ASSERT_EQ(grey.width, 612);
        // The box's top edge, away from the text and from the grid's lines.
        EXPECT_EQ(std::min(grey.At(250, 179), grey.At(250, 180)) < 230, shown) << "the box";
        // The pixel is half an inch from the left edge, at a height that is no multiple of 36, so
        // it lies on an upright line. The threshold is close to white because the grid may be
        // drawn very light.
        EXPECT_EQ(grey.At(36, 50) < 250, shown) << "a grid line";
    }
}

TEST_F(PdfTest, TheAccountsTextsPrintAsTheirCharacters) {
    MainStruct &check = list_.Add(KIND_CHECK, "9", "5");
    // The field holds single bytes of Windows-1252, whereas the layout's text below is written as
    // UTF-8. A hex escape takes in every hex digit after it, so a letter from a to f must not
    // follow one directly.
    FCopyField(check.order, "Caf\xE9 \x80uro \x93quoted\x94");
    CheckJob job;
    job.layout = FLayoutText("[Top]\nTitle = C\n[Check Items]\nType_1 = PAYEE\nCoords_1 = 20;40\n"
                             "Type_2 = TEXT\nCoords_2 = 20;80\nText_2 = Payez à l'ordre de\n");
    job.checks = {FCheckFace(check)};
    std::vector<PdfPage> pages = FPdfWords(Checks(job, "texts.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    std::string printed;
    for (const PdfWord &w : pages[0].words)
        printed += w.text + " ";
    // The trailing space is expected because the loop puts one after each word.
    EXPECT_EQ(printed, "Café €uro “quoted” Payez à l'ordre de ");
}

TEST_F(PdfTest, APictureIsDrawnInItsBoxAndOneThatCannotBeReadIsTold) {
    QImage square(20, 20, QImage::Format_RGB32);
    square.fill(QColor(0, 0, 0));
    ASSERT_TRUE(square.save(QString::fromStdString((folder_ / "logo.png").string())));
    // The stream is a temporary, destroyed at the end of the statement, so the file is complete
    // and closed before the layout is read.
    std::ofstream(folder_ / "stock.chk") << "[Top]\nTitle = P\n[Check Items]\n"
                                            "Type_1 = PICTURE\nCoords_1 = 300;400;50;50\n"
                                            "Filename_1 = logo.png\n"
                                            "Type_2 = PICTURE\nCoords_2 = 20;40\n"
                                            "Filename_2 = missing.png\n"
                                            "Type_3 = DATE\nCoords_3 = 20;80\n";
    CheckJob job = SampleJob(FLayoutFile(folder_ / "stock.chk"));
    // The notes are asked for here because one is expected; without the pointer, Checks would fail
    // the test over it.
    std::vector<std::string> notes;
    std::string path = Checks(job, "picture.pdf", &notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "item 2: the picture " + (folder_ / "missing.png").string() +
                            " cannot be read; it is left out");
    GreyPage grey = FRenderPage(path, 1);
    ASSERT_EQ(grey.width, 612);
    // The box spans 300 to 350 across and 350 to 400 down, so this pixel is its middle, and the
    // one tested next lies 5 points above its top.
    EXPECT_LT(grey.At(325, 375), 50)
        << "the picture, scaled into its box from the folder of its layout";
    EXPECT_GT(grey.At(325, 345), 200) << "above its box";
    std::vector<PdfPage> pages = FPdfWords(path);
    ASSERT_EQ(pages.size(), 1u);
    // The date must be the only text, so the missing picture leaves no words of its own in its
    // place.
    ASSERT_EQ(pages[0].words.size(), 1u);
    EXPECT_EQ(pages[0].words[0].text, "07/08/24") << "the rest is drawn";
}

// Runs of spaces become one and those at the ends go, so that "  a   b " gives "a b". Lines read
// back from the PDF can then be compared with the job's lines whatever the width of their columns.
std::string FSpaced(const std::string &line) {
    std::string out;
    for (char c : line)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

TEST_F(PdfTest, ARegisterOfAThousandLinesTakesItsPagesWithEveryLineInOrder) {
    for (int i = 0; i < 1000; i++) {
        std::string number = std::to_string(1000 + i);
        std::string amount = std::to_string(i % 97) + "." + std::to_string(10 + i % 90);
        list_.Add(i % 3 == 0 ? KIND_CHECKING_DEPOSIT : KIND_CHECK, number.c_str(), amount.c_str());
    }
    RegisterJob job = FRegisterJob(Ledger::checking, list_.first(), "5000", "/home/me/books.acc");
    ASSERT_EQ(job.lines.size(), 1000u);
    std::string path = Written(
        [&] {
            std::string pdf, error;
            EXPECT_TRUE(FRegisterPdf(job, pdf, error)) << error;
            return pdf;
        }(),
        "register.pdf");
    std::vector<std::string> pages = FPdfLayoutText(path);
    int perPage = FRegisterLinesPerPage();
    ASSERT_GT(perPage, 40);
    // Rounded up, so that a part-filled last page counts: at 60 lines a page, 1059 / 60 gives 17
    // pages.
    size_t expectedPages = (1000 + (size_t)perPage - 1) / (size_t)perPage;
    ASSERT_EQ(pages.size(), expectedPages);
    EXPECT_EQ(FRegisterJobPages(job), (int)expectedPages);
    // Runs on from page to page without being reset, so a line lost, repeated or out of order at a
    // page break shows up as a mismatch.
    size_t next = 0;
    for (size_t p = 0; p < pages.size(); p++) {
        std::vector<std::string> lines;
        for (const std::string &line : FSplit(pages[p], '\n'))
            if (!FSpaced(line).empty())
                lines.push_back(FSpaced(line));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front(), "Checking Register") << p;
        EXPECT_EQ(lines[1], FSpaced(job.header)) << p;
        std::string footer = "/home/me/books.acc Page " + std::to_string(p + 1) + " of " +
                             std::to_string(pages.size());
        EXPECT_EQ(lines.back(), footer) << p;
        // The title, the header and the footer are not register lines.
        size_t held = lines.size() - 3;
        // Every page but the last must be full. At 60 lines a page the 17th would hold 1000 - 16 *
        // 60 = 40 lines.
        EXPECT_EQ(held, p + 1 < pages.size() ? (size_t)perPage : 1000 - p * (size_t)perPage)
            << "page " << p + 1;
        for (size_t i = 2; i + 1 < lines.size() && next < job.lines.size(); i++, next++)
            EXPECT_EQ(lines[i], FSpaced(job.lines[next])) << "line " << next;
    }
    EXPECT_EQ(next, 1000u);
}

TEST_F(PdfTest, ARegisterWithoutLinesIsOnePageWithItsHeader) {
    // Nothing has been added to list_ in this test, and the empty file name is what the footer
    // reports as "(no file)".
    RegisterJob job = FRegisterJob(Ledger::cash, list_.first(), "", "");
    std::string pdf, error;
    ASSERT_TRUE(FRegisterPdf(job, pdf, error)) << error;
    std::vector<std::string> pages = FPdfLayoutText(Written(pdf, "empty.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> lines;
    for (const std::string &line : FSplit(pages[0], '\n'))
        if (!FSpaced(line).empty())
            lines.push_back(FSpaced(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Money Register", FSpaced(job.header),
                                               "(no file) Page 1 of 1"}));
}

TEST_F(PdfTest, APdfThatCannotBeWrittenLeavesTheFileAsItWas) {
    std::string pdf, error;
    RegisterJob job = FRegisterJob(Ledger::checking, list_.first(), "", "");
    ASSERT_TRUE(FRegisterPdf(job, pdf, error));
    // The folder in the middle of this path is never created, so the file cannot be opened for
    // writing.
    std::string missing = (folder_ / "no folder" / "out.pdf").string();
    EXPECT_FALSE(FWritePdfFile(missing, pdf, error));
    // rfind from position 0 tests whether the message starts with this text. The reason that
    // follows is left open.
    EXPECT_EQ(error.rfind(missing + ": cannot be written: ", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(missing));
}

// The Print dialog's answer drives the printer: its PDF file, and a range of pages printed alone
// with their own page numbers.
TEST_F(PdfTest, ThePrintDialogsRangeOfPagesPrintsThosePagesAlone) {
    for (int i = 0; i < 200; i++)
        list_.Add(KIND_CHECK, std::to_string(100 + i).c_str(), "1");
    RegisterJob job = FRegisterJob(Ledger::checking, list_.first(), "", "books.acc");
    int pages = FRegisterJobPages(job);
    // 200 lines make 4 pages as long as a page takes between 50 and 66 of them; outside that range
    // the page numbers used below no longer fit.
    ASSERT_EQ(pages, 4);
    PRINTDLG chosen{};
    chosen.lStructSize = sizeof chosen;
    // These flags make the page range count and send the output to szOutputFile instead of a
    // printer.
    chosen.Flags = PD_PAGENUMS | PD_PRINTTOFILE;
    chosen.nFromPage = 2;
    chosen.nToPage = 3;
    chosen.nCopies = 1;
    std::string path = (folder_ / "range.pdf").string();
    std::snprintf(chosen.szOutputFile, sizeof chosen.szOutputFile, "%s", path.c_str());
    std::string error;
    ASSERT_TRUE(FPrintRegister(chosen, job, error)) << error;
    EXPECT_EQ(FQpdfRefusal(path), "");
    std::vector<std::string> text = FPdfLayoutText(path);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_NE(text[0].find("Page 2 of 4"), std::string::npos);
    EXPECT_NE(text[1].find("Page 3 of 4"), std::string::npos);
    // With lines counted from 0, the first line of page 2 has the index of the lines per page. The
    // page's text keeps its column spacing here, so only the start of the line is looked for.
    EXPECT_NE(text[0].find(FSpaced(job.lines[(size_t)FRegisterLinesPerPage()]).substr(0, 9)),
              std::string::npos)
        << "page 2 starts with its own first line";

    CheckJob checks = SampleJob(FLayoutFile(kLayouts / "turned.chk"));
    checks.checks.assign(3, checks.checks.front());
    // Different numbers show which of the checks was printed.
    checks.checks[1].check_number = "4712";
    checks.checks[2].check_number = "4713";
    // The flags and the output file stay as they were, so the checks' PDF replaces the register's
    // at the same path.
    chosen.nFromPage = chosen.nToPage = 2;
    std::vector<std::string> notes;
    ASSERT_TRUE(FPrintChecks(chosen, checks, notes, error)) << error;
    std::vector<PdfPage> printed = FPdfWords(path);
    ASSERT_EQ(printed.size(), 1u);
    std::string words;
    for (const PdfWord &w : printed[0].words)
        words += w.text + " ";
    EXPECT_NE(words.find("4712"), std::string::npos) << words;
    EXPECT_EQ(words.find("4711"), std::string::npos) << words;
    // FExpectItemsInPlace looks for the job's first check, so the one printed on page 2 is made
    // the only one.
    checks.checks = {checks.checks[1]};
    FExpectItemsInPlace(checks, printed[0], 0);
}

// The CUPS printer that writes PDFs (printer-driver-cups-pdf), when the machine has one.
std::string FCupsPdfPrinter() {
    int status;
    // Error output is dropped: where lpstat is missing there are no lines to search and the result
    // is the empty name.
    std::string devices = FRunCommand("lpstat -v 2>/dev/null", status);
    for (const std::string &line : FSplit(devices, '\n')) {
        // "device for PDF: cups-pdf:/"
        size_t colon = line.find(": cups-pdf:");
        // "device for " is 11 characters long. In "device for PDF: cups-pdf:/" the colon is at 14,
        // so 3 characters are taken: "PDF".
        if (line.rfind("device for ", 0) == 0 && colon != std::string::npos)
            return line.substr(11, colon - 11);
    }
    return "";
}

TEST_F(PdfTest, ChecksPrintedOnACupsPdfPrinterComeOutAsDrawn) {
    std::string printer = FCupsPdfPrinter();
    if (printer.empty())
        GTEST_SKIP() << "this machine has no CUPS PDF printer (lpstat -v lists no cups-pdf:/ "
                        "device; Debian's printer-driver-cups-pdf makes one)";
    // cups-pdf writes into the user's PDF folder (its Out setting, by default ~/PDF).
    fs::path out = fs::path(std::getenv("HOME") ? std::getenv("HOME") : "/root") / "PDF";
    // Remembers what is already in the folder, so that the new file can be told from older ones.
    // With the error code, a folder that does not exist yet gives no entries instead of an
    // exception.
    std::set<fs::path> before;
    std::error_code ignored;
    for (const auto &e : fs::directory_iterator(out, ignored))
        before.insert(e.path());
    CheckJob job = SampleJob(FLayoutFile(kLayouts / "turned.chk"));
    job.layout.title = "twk-cups-test";
    // No flags are set, so the job goes to the printer named below rather than to a file.
    PRINTDLG chosen{};
    chosen.lStructSize = sizeof chosen;
    std::snprintf(chosen.szPrinter, sizeof chosen.szPrinter, "%s", printer.c_str());
    chosen.nCopies = 1;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(FPrintChecks(chosen, job, notes, error)) << error;
    // The spooler works on its own time: its queue and its file are waited for, a minute at
    // most.
    fs::path printed;
    // 600 rounds with a pause of 100 ms make the minute. A file is accepted only once the
    // printer's queue is empty, so that one still being written is not picked up.
    for (int i = 0; i < 600 && printed.empty(); i++) {
        int status;
        bool queued = !FRunCommand("lpstat -o " + printer + " 2>/dev/null", status).empty();
        for (const auto &e : fs::directory_iterator(out, ignored))
            if (!queued && !before.count(e.path()) && e.path().extension() == ".pdf")
                printed = e.path();
        if (printed.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(printed.empty()) << "cups-pdf wrote nothing into " << out;
    EXPECT_EQ(FQpdfRefusal(printed.string()), "");
    // The spooler's PDF is made again from PostScript, its text no longer readable as words:
    // its page is compared, as pixels, with the PDF of the same checks.
    std::string ours = Checks(job, "ours.pdf");
    GreyPage spooled = FRenderPage(printed.string(), 1), drawn = FRenderPage(ours, 1);
    // The file lies in the user's own folder, not in the test's, so TearDown would not remove it.
    // This comes before the assertions because a failed one leaves the test at once.
    if (!std::getenv("TWK_KEEP_PDFS"))
        fs::remove(printed);
    ASSERT_EQ(spooled.width, 612);
    ASSERT_EQ(spooled.height, 792);
    ASSERT_EQ(drawn.width, 612);
    // Each page's ink stands within two pixels (points) of ink on the other page.
    auto inkNear = [](const GreyPage &page, int x, int y) {
        // Looks at the 5 by 5 pixels around the point, leaving out those beyond the page's edge.
        // Its limit of 160 is looser than the 96 that counts as ink below, so the softer edge of a
        // letter still matches.
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) {
                int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < page.width && py < page.height &&
                    page.At(px, py) < 160)
                    return true;
            }
        return false;
    };
    // Compared both ways: one direction finds ink that only the spooled page has, the other finds
    // ink that is missing from it.
    for (const auto &[one, other] : {std::pair{&spooled, &drawn}, std::pair{&drawn, &spooled}}) {
        int ink = 0, matched = 0;
        for (int y = 0; y < one->height; y++)
            for (int x = 0; x < one->width; x++)
                if (one->At(x, y) < 96) {
                    ink++;
                    matched += inkNear(*other, x, y);
                }
        // Without a minimum, two blank pages would pass, since 0 of 0 pixels meets the share
        // below.
        EXPECT_GT(ink, 500) << "the checks' texts are printed";
        // At least 98 in 100 dark pixels must match, in whole numbers: of 1000, 980 are needed.
        EXPECT_GE(matched, ink * 98 / 100) << matched << " of " << ink << " dark pixels";
    }
}

} // namespace

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The tests draw through the printing code, so its startup has to run before the first of
    // them.
    FPrintingStartup();
    return RUN_ALL_TESTS();
}
