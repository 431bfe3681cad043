// The command line: what it accepts and refuses, and an account file named on it, opened at
// start-up by the program's own WINMAIN after the About box, as File / Open opens it.
#include "frame_fixture.h"

#include "data/INIT.h"
#include "shell/CMDLINE.h"
#include "shell/GLOBAL.h"
#include "shell/WINMAIN.h"

#include <Qt>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct CommandLineRow {
    const char *name;
    std::vector<std::string> arguments; // after the program's name
    int status;                         // -1: the program starts
    const char *file;                   // the file it then opens, or null
    const char *out;                    // part of standard output ("" for none)
    const char *err;                    // part of standard error ("" for none)
};

TEST(CommandLineTest, AcceptsOneFileAndRefusesAnythingElseWithAMessage) {
    const CommandLineRow rows[] = {
        {"nothing", {}, -1, nullptr, "", ""},
        {"one file", {"march.acc"}, -1, "march.acc", "", ""},
        {"a name with a dash after --", {"--", "-march.acc"}, -1, "-march.acc", "", ""},
        {"a second file",
         {"march.acc", "april.acc"},
         2,
         nullptr,
         "",
         "one account file at a time: 'april.acc' is one too many"},
        {"an unknown long option", {"--geometry"}, 2, nullptr, "", "unknown option '--geometry'"},
        {"an unknown option before the file",
         {"-x", "march.acc"},
         2,
         nullptr,
         "",
         "unknown option '-x'"},
        {"a lone dash", {"-"}, 2, nullptr, "", "unknown option '-'"},
        {"an empty name", {""}, 2, nullptr, "", "the account file's name is empty"},
        {"help", {"--help"}, 0, nullptr, "Usage: tallowick [FILE]", ""},
        {"help, short", {"-h", "march.acc"}, 0, nullptr, "Usage: tallowick [FILE]", ""},
        {"version", {"--version"}, 0, nullptr, "Tallowick 0.3", ""},
    };
    for (const CommandLineRow &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> texts = {"tallowick"};
        texts.insert(texts.end(), row.arguments.begin(), row.arguments.end());
        std::vector<char *> argv;
        for (std::string &text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        const char *file = "untouched";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = FReadCommandLine((int)texts.size(), argv.data(), &file);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, row.status);
        if (row.status == -1) {
            if (row.file == nullptr)
                EXPECT_EQ(file, nullptr);
            else
                EXPECT_STREQ(file, row.file);
        }
        const std::string wantOut = row.out, wantErr = row.err;
        if (wantOut.empty())
            EXPECT_EQ(out, "");
        else
            EXPECT_NE(out.find(wantOut), std::string::npos) << out;
        if (wantErr.empty()) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(err.rfind("tallowick: " + wantErr + "\n", 0), 0u) << err;
            EXPECT_NE(err.find("Usage: tallowick [FILE]"), std::string::npos) << err;
        }
    }
}

// One check of 12.50 to the grocer, a starting balance and two types.
constexpr const char kAccount[] = "TWK\n\n"
                                  "CHECKING_STARTING_BALANCE 500.00\n"
                                  "SAVINGS_STARTING_BALANCE _\n"
                                  "MONEY_STARTING_BALANCE _\n"
                                  "CREDITCARD_STARTING_BALANCE _\n\n"
                                  "TYPE_BEGIN\nPersonal\nFood\nTYPE_END\n\n"
                                  "CHECKING_CHECK 101 01/05/93 Corner_Grocery 12.50 Food "
                                  "Weekly_shopping n n \nNO_DETAIL \n";

class StartupFileTest : public FrameTest {
  protected:
    // Runs WINMAIN with the command line file: the About box is answered by its button, Alt+x
    // is pressed once start-up has handled the file, and the closing prompt is answered No
    // after inspect has looked at the account. Answers the messages shown between the two.
    std::vector<std::string> RunWith(const std::string &file, std::function<void()> inspect) {
        std::vector<std::string> messages;
        bool aboutClosed = false;
        bool prompted = false;
        TestModalHook hook([&](TestModal &m) {
            if (m.Kind() == TestModalKind::Dialog) {
                EXPECT_EQ(m.Caption(), "ABOUT  Tallowick V0.3");
                EXPECT_EQ(RecordCount(), 0) << "the file is opened after the About box";
                EXPECT_STREQ(filename, "");
                m.Click(IDOK);
                aboutClosed = true;
                TestKey(hWndFrame, Qt::Key_X, Qt::AltModifier);
            } else if (m.Text() == "Save Current Account?") {
                inspect();
                prompted = true;
                m.Answer(IDNO);
            } else {
                EXPECT_TRUE(aboutClosed);
                EXPECT_EQ(m.Caption(), "WARNING");
                EXPECT_EQ(m.Icon(), (UINT)MB_ICONEXCLAMATION);
                messages.push_back(m.Text());
                m.Answer(IDOK);
                TestKey(hWndFrame, Qt::Key_X, Qt::AltModifier);
            }
        });
        std::string line = file;
        EXPECT_EQ(WINMAIN(PlatformInstance(), 0, line.data(), SW_SHOWNORMAL), 0);
        EXPECT_TRUE(prompted);
        EXPECT_FALSE(IsWindow(hWndFrame));
        return messages;
    }

    TempFolder folder;
};

struct NamedFileRow {
    const char *name;
    std::string named;    // as the command line gives it
    std::string opened;   // the file it names
    std::string filename; // the file name the account then has
};

TEST_F(StartupFileTest, ANamedAccountIsReadAfterTheAboutBoxUnderItsFullPath) {
    // folder/march.acc; folder/sub/march.acc reached through folder/link, a link to
    // folder/sub/deeper (link/.. is folder/sub, not folder); folder/alias.acc, a link to
    // folder/sub/march.acc, which stays the name so that Save keeps the link.
    namespace fs = std::filesystem;
    const std::string top = fs::canonical(folder.path()).string();
    fs::create_directories(top + "/sub/deeper");
    fs::create_directory_symlink(top + "/sub/deeper", top + "/link");
    fs::create_symlink(top + "/sub/march.acc", top + "/alias.acc");
    const std::string relative = fs::relative(top).string();
    ASSERT_NE(relative[0], '/');
    const NamedFileRow rows[] = {
        {"from the current folder", relative + "/./march.acc", top + "/march.acc",
         top + "/march.acc"},
        {"a full path", top + "/march.acc", top + "/march.acc", top + "/march.acc"},
        {"up from a link", top + "/link/../march.acc", top + "/sub/march.acc",
         top + "/sub/march.acc"},
        {"a link to the account", relative + "/alias.acc", top + "/sub/march.acc",
         top + "/alias.acc"},
    };
    for (const NamedFileRow &row : rows) {
        SCOPED_TRACE(row.name);
        WriteWhole(top + "/march.acc", "TWK\n");
        WriteWhole(top + "/sub/march.acc", "TWK\n");
        WriteWhole(row.opened, kAccount);
        std::vector<std::string> messages = RunWith(row.named, [&] {
            EXPECT_EQ(RecordCount(), 1);
            EXPECT_EQ(tail->id, 1);
            EXPECT_STREQ(tail->number, "101");
            EXPECT_STREQ(tail->amount, "12.50");
            EXPECT_STREQ(checking_starting_balance, "500.00");
            EXPECT_STREQ(filename, row.filename.c_str());
            EXPECT_TRUE(fs::equivalent(filename, row.opened)) << "Save writes where it read";
        });
        EXPECT_EQ(messages, std::vector<std::string>{});
        EXPECT_EQ(ReadWhole(row.opened), kAccount) << "answered No: nothing was written";
        // The next run starts as the program does: no classes, no list, no frame.
        TearDown();
        SetUp();
    }
}

struct BadStartupFileRow {
    const char *name;
    std::string file;
    std::string message;
};

TEST_F(StartupFileTest, AFileThatCannotBeReadIsReportedAndTheAccountStaysEmptyWithoutAName) {
    const std::string letter = folder.Path("letter.acc");
    WriteWhole(letter, "Dear Sir,\n");
    const std::string missing = folder.Path("missing.acc");
    const std::string sub = folder.Path("sub");
    std::filesystem::create_directory(sub);
    // Fits the file system, but not the 256 bytes of the file name.
    const std::string tooLong = folder.Path(std::string(250, 'a') + ".acc");
    WriteWhole(tooLong, kAccount);
    ASSERT_TRUE(Exists(tooLong));
    const BadStartupFileRow rows[] = {
        {"not an account file", letter, letter + "\n\nis not an account file."},
        {"missing", missing, missing + "\n\ncannot be read: No such file or directory."},
        {"too long a name", tooLong, tooLong + "\n\ncannot be read: File name too long."},
        {"a folder", sub, sub + "\n\nis not a regular file (it is a folder)."},
    };
    for (const BadStartupFileRow &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> messages = RunWith(row.file, [&] {
            EXPECT_EQ(head, tail);
            EXPECT_EQ(head->next, nullptr);
            EXPECT_STREQ(filename, "") << "a later Save cannot write over that file";
        });
        EXPECT_EQ(messages, std::vector<std::string>{row.message});
        // The next run starts as the program does: no classes, no list, no frame.
        TearDown();
        SetUp();
    }
    EXPECT_EQ(ReadWhole(letter), "Dear Sir,\n");
}

} // namespace
