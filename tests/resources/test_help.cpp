// Checks the help document against the program: it stands alone (no scripts, no outside files,
// every link of its index lands on an anchor), and it names every menu item, key, window and
// message the user meets, in the program's own words.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string and no error, so a test must check for
// emptiness before it trusts a "not found" result.
std::string ReadHelp() {
    std::ifstream in(TWK_HELP_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text a reader sees: tags removed, the few entities the document uses decoded, and every
// run of white space made one space.
std::string VisibleText(const std::string &html) {
    // Tags go before the entities are decoded: were "&lt;" turned into "<" first, the text after
    // it could be taken for a tag and removed. A tag leaves nothing in its place, so "Sa<b>ve</b>"
    // becomes "Save".
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    // "&amp;" stays last: "&amp;lt;" then ends as the visible "&lt;", where decoding it first
    // would produce "<". An entity missing from this table stays in the text as written, and a
    // phrase holding it will not match.
    const std::pair<const char *, const char *> entities[] = {{"&nbsp;", " "},  {"&quot;", "\""},
                                                              {"&mdash;", "-"}, {"&lt;", "<"},
                                                              {"&gt;", ">"},    {"&amp;", "&"}};
    for (auto [entity, character] : entities)
        text = std::regex_replace(text, std::regex(entity), character);
    // This runs after "&nbsp;" has become a space, so "Savings&nbsp;", a line break and
    // "Deposit..." join into "Savings Deposit...". Phrases may therefore wrap across lines in the
    // document.
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// Collects what the first group of the pattern matched, so each pattern needs one. The set drops
// repeats: ten links to one anchor count as one entry.
std::set<std::string> Captures(const std::string &html, const char *pattern) {
    std::set<std::string> found;
    // The iterator keeps a pointer to the regex, so it must be a named object that outlives the
    // loop.
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1].str());
    return found;
}

class Help : public testing::Test {
  protected:
    // Members are initialised in order of declaration, so html_ must stay above text_, which is
    // built from it.
    std::string html_ = ReadHelp();
    std::string text_ = VisibleText(html_);
};

TEST_F(Help, StandsAloneWithoutScriptsOrOutsideFiles) {
    // An empty string would pass each check below, so an unreadable file has to stop the test
    // here.
    ASSERT_FALSE(html_.empty()) << "cannot read " << TWK_HELP_FILE;
    EXPECT_EQ(html_.find("<script"), std::string::npos);
    EXPECT_EQ(html_.find("<img"), std::string::npos);
    // The first character may be neither "#" nor a quote: href="#index" is passed over, while
    // href="other.htm" is captured as "other.htm" and fails the test.
    EXPECT_TRUE(Captures(html_, "(?:href|src)=\"([^#\"][^\"]*)\"").empty())
        << "links to outside files";
}

TEST_F(Help, EveryLinkLandsOnAnAnchor) {
    // Both patterns leave the "#" outside the group, so name="check" and href="#check" both give
    // "check" and can be compared directly.
    const std::set<std::string> anchors = Captures(html_, "<a name=\"([^\"]+)\"");
    const std::set<std::string> links = Captures(html_, "href=\"#([^\"]+)\"");
    // The loop over anchors below excuses "index" from being linked, so its presence is demanded
    // here.
    ASSERT_TRUE(anchors.count("index"));
    for (const std::string &link : links)
        EXPECT_TRUE(anchors.count(link)) << "#" << link << " has no anchor";
    // Each section can be reached from the document.
    for (const std::string &anchor : anchors)
        EXPECT_TRUE(anchor == "index" || links.count(anchor)) << anchor << " is never linked";
}

TEST_F(Help, NamesEveryMenuItemAsTheMenuShowsIt) {
    // Each entry is matched exactly, including case, dots and spellings such as "Withdrawl";
    // correcting one here means correcting the document too.
    const char *const items[] = {"New Account...",
                                 "Open...",
                                 "Save as...",
                                 "Save",
                                 "Balances Show",
                                 "Change Initial Balances...",
                                 "Import Statement...",
                                 "Reconcile...",
                                 "Print Checks...",
                                 "Print",
                                 "Exit",
                                 "Checking",
                                 "Savings",
                                 "Money",
                                 "Credit Cards",
                                 "Check...",
                                 "Deposit...",
                                 "Cash Machine...",
                                 "Interest...",
                                 "Withdrawl Savings...",
                                 "Savings Deposit...",
                                 "Earned Interest...",
                                 "Spendature",
                                 "Piggy Bank",
                                 "Charge",
                                 "Refund",
                                 "Interest Charges",
                                 "Types Setup...",
                                 "by Date",
                                 "by Number",
                                 "Pie Chart",
                                 "Bar Chart",
                                 "Show Type",
                                 "Index",
                                 "About TWK V0.3"};
    // EXPECT rather than ASSERT lets one run report all the missing items.
    for (const char *item : items)
        EXPECT_NE(text_.find(item), std::string::npos) << item;
}

TEST_F(Help, NamesTheKeysAndSaysF9IsNotActive) {
    for (const char *key : {"F1", "F2", "F3", "F5", "F6", "F7", "F8", "Alt+X", "Alt+F4"})
        EXPECT_NE(text_.find(key), std::string::npos) << key;
    // F9 is left out of the list above because naming it is not enough: the sentence about it must
    // appear whole.
    EXPECT_NE(text_.find("F9 is shown, but is not active"), std::string::npos);
}

TEST_F(Help, UsesTheProgramsOwnTitlesAndMessages) {
    // These are plain substrings, not patterns, so the brackets, stars and dots in "Accounts
    // (*.acc)" stand for themselves. Write them with single spaces, as VisibleText leaves no
    // longer runs.
    const char *const words[] = {"Tallowick V0.3",
                                 "Checkbook Report",
                                 "Savings Report",
                                 "Credit Card Report",
                                 "Money Report",
                                 "Types Show",
                                 "Only one checking report can be opened.",
                                 "Clear Current Account?",
                                 "Save Current Account?",
                                 "Use Save as",
                                 "ACCOUNT OPEN",
                                 "ACCOUNT SAVE AS",
                                 "Accounts (*.acc)",
                                 "All Files (*.*)",
                                 "Date Format Invalid",
                                 "Order must be entered",
                                 "Check # must be entered",
                                 "Reference # must be entered",
                                 "Amount must be entered",
                                 "Limit has been reached",
                                 "INVALID ENTRY",
                                 "I/O ERROR",
                                 "WARNING",
                                 ".BAK",
                                 "Your Balance",
                                 "Bank's Balance",
                                 "Checking Spendature Chart",
                                 "Deposite #",
                                 "Pay to the Order of"};
    for (const char *word : words)
        EXPECT_NE(text_.find(word), std::string::npos) << word;
}

} // namespace
