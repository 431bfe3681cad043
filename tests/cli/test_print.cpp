// twk print run as a user runs it: a table of runs with their status, what they tell, and the
// PDF they leave (read back with pdftotext, checked with qpdf), or that they leave none.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Must stand above kRuns, whose entries copy it when they are built at start-up. The expected
// outputs spell the layout's name out again, so a change of the name has to be made there too.
const std::string kThree = "Letter, three checks per page";

// The words of each page of a PDF, one line of words a page.
std::vector<std::string> FPages(const std::string &pdf) {
    // The last argument "-" sends the text to standard output, where it is read from text.out.
    CliRun text = FRunProgram("pdftotext", {"-raw", pdf, "-"});
    std::vector<std::string> pages;
    std::string page;
    for (char c : text.out) {
        // pdftotext ends each page with a form feed, so a page is stored when its form feed comes,
        // and whatever follows the last one is dropped: "A\nB\fC\n\f" gives "A B" and "C ".
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            // A line break becomes a space so that a phrase the layout breaks over two lines is
            // still found as one.
            page += c == '\n' ? ' ' : c;
        }
    }
    return pages;
}

// One row of the table. The capital words in it stand for paths known only once the run has its
// folder; besides OUT and ACC, the arguments may be BAD, MISSING or NOWHERE.
struct PrintRun {
    const char *name;
    std::vector<std::string> args; // "OUT" is the PDF's path, "ACC" a copy of the account
    const char *account;           // the fixture copied to ACC
    int status;
    // Compared as a whole, so the summary line has to match to its newline.
    const char *out;     // what standard output says, OUT for the path; "" for nothing
    const char *err;     // a part of standard error; "" for nothing at all
    // Five checks at three to a page give 2, while the layout with two stubs takes a page for each
    // check. With 0 the test also demands that no file is left at OUT.
    int pages;           // of the PDF, 0 when none is written
    // Not looked at when pages is 0.
    const char *printed; // a part of the first page's words
};

const PrintRun kRuns[] = {
    {"the checks not cleared, by default",
     {"print", "checks", "ACC", "--layout", kThree, "-o", "OUT"},
     "dates.acc",
     0,
     "OUT: 5 checks on 2 pages, layout Letter, three checks per page\n",
     "",
     2,
     "Leap 96"},
    {"by number, a range and one",
     {"print", "checks", "ACC", "--numbers", "101-102,107", "-o", "OUT"},
     "dates.acc",
     0,
     "OUT: 3 checks on 3 pages, layout Letter, check on top with two stubs\n",
     "",
     3,
     "Not leap 93"},
    {"from the last position",
     {"print", "checks", "ACC", "--numbers", "101", "--layout", "wallet CHECK", "--position", "3",
      "--offset", "2,-1.5", "-o", "OUT"},
     "dates.acc",
     0,
     "OUT: 1 check on 1 page, layout Wallet check\n",
     "",
     1,
     "One Only"},
    {"a range that names no check",
     {"print", "checks", "ACC", "--numbers", "101,500-600", "-o", "OUT"},
     "dates.acc",
     1,
     "OUT: 1 check on 1 page, layout Letter, check on top with two stubs\n",
     "ACC: no check is numbered 500 to 600\n",
     1,
     "Not leap 93"},
    {"no check chosen",
     {"print", "checks", "ACC", "--numbers", "900", "-o", "OUT"},
     "dates.acc",
     1,
     "",
     "there is no check to print (no check has the numbers given); nothing is written",
     0,
     ""},
    {"every check cleared",
     {"print", "checks", "ACC", "-o", "OUT"},
     "account.acc",
     1,
     "",
     "every check is cleared; choose checks with --numbers",
     0,
     ""},
    {"a damaged account",
     {"print", "checks", "ACC", "--numbers", "101", "-o", "OUT"},
     "damaged.acc",
     1,
     "OUT: 1 check on 1 page, layout Letter, check on top with two stubs\n",
     "1 record could not be read (at line 32) and is left out.",
     1,
     "Corner Grocery"},
    {"numbers that are none",
     {"print", "checks", "ACC", "--numbers", "110-101", "-o", "OUT"},
     "dates.acc",
     2,
     "",
     "--numbers: a range runs from the smaller number to the larger",
     0,
     ""},
    {"an offset past an inch",
     {"print", "checks", "ACC", "--offset", "80,0", "-o", "OUT"},
     "dates.acc",
     2,
     "",
     "--offset: an offset is X,Y in points, each from -72 to 72",
     0,
     ""},
    {"a position the layout has not",
     {"print", "checks", "ACC", "--layout", kThree, "--position", "4", "-o", "OUT"},
     "dates.acc",
     2,
     "",
     "--position: the layout Letter, three checks per page has 3 positions to a page, 1 to 3",
     0,
     ""},
    {"a layout not installed",
     {"print", "checks", "ACC", "--layout", "Legal", "-o", "OUT"},
     "dates.acc",
     1,
     "",
     "no layout is called \"Legal\" (the layouts: Letter, check on top with "
     "two stubs, Letter, three checks per page, Wallet check)",
     0,
     ""},
    {"a damaged layout file",
     {"print", "checks", "ACC", "--layout", "BAD", "-o", "OUT"},
     "dates.acc",
     1,
     "",
     "bad.chk: line 4: Coords_1 is not x;y or x;y;w;h: 1",
     0,
     ""},
    {"the account as the output",
     {"print", "checks", "ACC", "--numbers", "101", "-o", "ACC"},
     "dates.acc",
     2,
     "",
     "is the account file",
     0,
     ""},
    {"an output in no folder",
     {"print", "checks", "ACC", "--numbers", "101", "-o", "NOWHERE"},
     "dates.acc",
     2,
     "",
     "cannot be written",
     0,
     ""},
    {"an account that is not there",
     {"print", "checks", "MISSING", "-o", "OUT"},
     "dates.acc",
     2,
     "",
     "MISSING",
     0,
     ""},
    {"the register",
     {"print", "register", "ACC", "-o", "OUT"},
     "account.acc",
     0,
     "OUT: 5 lines on 1 page, Checking Register\n",
     "",
     1,
     "Checking Register"},
    {"the savings register",
     {"print", "register", "ACC", "--ledger", "savings", "-o", "OUT"},
     "account.acc",
     0,
     "OUT: 4 lines on 1 page, Savings Register\n",
     "",
     1,
     "Savings Register"},
    {"a ledger of no name",
     {"print", "register", "ACC", "--ledger", "cash", "-o", "OUT"},
     "account.acc",
     2,
     "",
     "--ledger",
     0,
     ""},
    {"no output named", {"print", "register", "ACC"}, "account.acc", 2, "", "-o", 0, ""},
    {"print alone", {"print"}, "account.acc", 2, "", "A subcommand is required", 0, ""},
};

// Replaces each occurrence of what; it must not be empty, since an empty text is found at every
// position and the loop would not end.
std::string FReplaced(std::string text, const std::string &what, const std::string &by) {
    // The search goes on after the text just put in, so a path that itself holds the word replaced
    // is not replaced again without end.
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += by.size())
        text.replace(at, what.size(), by);
    return text;
}

// Each row gets its own folder and copy of the account, so rows do not depend on their order and a
// PDF left by one cannot pass for another's.
TEST(TwkPrint, EachRunsStatusWordsAndPdf) {
    for (const PrintRun &r : kRuns) {
        SCOPED_TRACE(r.name);
        CliTempFolder folder;
        std::string acc = folder.Path("my.acc"), out = folder.Path("out.pdf");
        std::string account = FReadFile(FFixture(r.account));
        FWriteFile(acc, account);
        // The fourth line gives Coords_1 a single number, which is what the row for a damaged
        // layout file expects to be told, line number included.
        FWriteFile(folder.Path("bad.chk"), "[Top]\n[Check Items]\nType_1 = DATE\nCoords_1 = 1\n");
        std::vector<std::string> args;
        // Taken by value, as the table is const and the placeholders are replaced in the copy.
        for (std::string a : r.args) {
            // Only an argument that is the placeholder as a whole is replaced, unlike in the
            // expected texts, where FReplaced finds it anywhere.
            a = a == "OUT" ? out : a == "ACC" ? acc : a;
            a = a == "BAD" ? folder.Path("bad.chk") : a == "MISSING" ? folder.Path("none.acc") : a;
            // The folders no/such are never made, so the output cannot be opened there.
            args.push_back(a == "NOWHERE" ? folder.Path("no/such/folder.pdf") : a);
        }
        CliRun run = FRunTwk(args);
        EXPECT_EQ(run.status, r.status) << run.err;
        EXPECT_EQ(run.out, FReplaced(r.out, "OUT", out));
        std::string err =
            FReplaced(FReplaced(r.err, "ACC", acc), "MISSING", folder.Path("none.acc"));
        // An empty text is found in any string, so a run that should tell nothing needs the exact
        // comparison.
        if (err.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find(err), std::string::npos) << run.err;
        // This covers the row that names the account itself as the output.
        EXPECT_EQ(FReadFile(acc), account) << "the account is never written";
        // Pages decide this, not the status: a run may end with 1 and still leave a PDF, as with
        // the damaged account.
        EXPECT_EQ(std::filesystem::exists(out), r.pages > 0);
        if (r.pages == 0)
            continue;
        EXPECT_EQ(FRunProgram("qpdf", {"--check", out}).status, 0);
        std::vector<std::string> pages = FPages(out);
        // Has to stop the test on a mismatch, because pages[0] is read next; the rows after it are
        // then not run.
        ASSERT_EQ((int)pages.size(), r.pages);
        EXPECT_NE(pages[0].find(r.printed), std::string::npos) << pages[0];
    }
}

TEST(TwkPrint, APdfToStandardOutputIsTheSameDrawingWithoutTheSummary) {
    CliTempFolder folder;
    CliRun toFile =
        FRunTwk({"print", "register", FFixture("account.acc"), "-o", folder.Path("a.pdf")});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    CliRun piped = FRunTwk({"print", "register", FFixture("account.acc"), "-o", "-"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the PDF header and no summary comes before it.
    ASSERT_EQ(piped.out.rfind("%PDF-", 0), 0u);
    // Written to a file because FPages takes a path. The words of the pages are compared, not the
    // bytes of the two files.
    FWriteFile(folder.Path("b.pdf"), piped.out);
    EXPECT_EQ(FPages(folder.Path("b.pdf")), FPages(folder.Path("a.pdf")));
}

} // namespace

namespace {

// Only twk print's own program draws with Qt; twk and its other commands load none of it.
TEST(TwkPrint, TwkItselfLoadsNoQtAndTellsWhenItsPrintProgramIsMissing) {
    // ldd also lists the libraries that other libraries bring in, so an indirect use of Qt would
    // show as well.
    CliRun libraries = FRunProgram("ldd", {TWK_BINARY});
    ASSERT_EQ(libraries.status, 0) << libraries.err;
    EXPECT_EQ(libraries.out.find("libQt"), std::string::npos) << libraries.out;

    CliTempFolder folder;
    std::string alone = folder.Path("twk");
    // The copy is alone in its folder, so no twk-print lies beside it.
    std::filesystem::copy_file(TWK_BINARY, alone);
    std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
    CliRun run = FRunProgram(
        alone, {"print", "register", FFixture("account.acc"), "-o", folder.Path("out.pdf")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "twk: twk print is not installed with this twk (twk-print is not beside "
                       "it)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.pdf")));
    // The same lone copy runs another command, which shows that only print depends on the program
    // beside it.
    CliRun balances = FRunProgram(alone, {"balances", FFixture("account.acc")});
    EXPECT_EQ(balances.status, 0) << "the other commands need no print program";
}

} // namespace
