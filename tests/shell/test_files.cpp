// The file commands on a real file system: New, Open, Save As, Save, the closing prompt, and the
// failures they report (a save that fails, a file that is not an account or cannot be read, a
// path too long for the file name).
#include "frame_fixture.h"

#include "data/INIT.h"
#include "data/SAVE.h"
#include "shell/GLOBAL.h"
#include "shell/OPENDLG.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

class FileTest : public FrameTest {
  protected:
    // A stored check before the pending record.
    void AddCheck(const char *number) {
        head->id = 1;
        std::snprintf(head->number, sizeof head->number, "%s", number);
        std::snprintf(head->date, sizeof head->date, "%s", "1/2/93");
        std::snprintf(head->amount, sizeof head->amount, "%s", "5.00");
        head->next = FInitMainStruct();
        head = head->next;
    }

    TempFolder folder;
};

// What a hook saw of one modal window.
struct Seen {
    TestModalKind kind;
    std::string caption;
    std::string text;
    UINT icon = 0;
    UINT buttons = 0;
    bool operator==(const Seen &) const = default;
};

void PrintTo(const Seen &seen, std::ostream *out) {
    *out << "{" << seen.caption << ": \"" << seen.text << "\" icon " << seen.icon << " buttons "
         << seen.buttons << "}";
}

const Seen kClearQuestion{TestModalKind::MessageBox, "WARNING", "Clear Current Account?",
                          MB_ICONINFORMATION, MB_OKCANCEL};

Seen See(TestModal &m) {
    Seen seen{m.Kind(), m.Caption(), "", 0, 0};
    if (m.Kind() == TestModalKind::MessageBox) {
        seen.text = m.Text();
        seen.icon = m.Icon();
        seen.buttons = m.Buttons();
    }
    return seen;
}

// Records every modal window that opens and answers it: a message box with the next of its
// answers (the last one again when they run out), a file dialog by choosing file, or by Cancel
// when file is empty.
class Answering {
  public:
    explicit Answering(std::vector<int> boxAnswers, std::string file = "")
        : answers_(std::move(boxAnswers)), file_(std::move(file)),
          hook_([this](TestModal &m) { Answer(m); }) {}
    std::vector<Seen> seen;

  private:
    void Answer(TestModal &m) {
        seen.push_back(See(m));
        if (m.Kind() == TestModalKind::FileDialog) {
            if (file_.empty())
                m.Cancel();
            else
                m.ChooseFile(file_);
            return;
        }
        m.Answer(answers_.empty() ? IDOK : answers_[std::min(boxes_++, answers_.size() - 1)]);
    }

    std::vector<int> answers_;
    std::string file_;
    size_t boxes_ = 0;
    TestModalHook hook_;
};

TEST_F(FileTest, NewOnAnEmptyAccountStillAsksAndOkClosesEveryWindowAndRebuildsTheToolbar) {
    Start();
    std::snprintf(filename, sizeof filename, "%s", "/somewhere/kept.acc");
    std::snprintf(checking_starting_balance, 20, "%s", "100.00");
    Command(1150);
    Command(1162);
    HWND oldToolbar = hWndToolbar;
    MainStruct *pending = head;

    Answering cancel({IDCANCEL});
    Command(1100);
    EXPECT_EQ(cancel.seen, std::vector<Seen>{kClearQuestion});
    EXPECT_EQ(head, pending);
    EXPECT_EQ(ChildrenOfClass("Pie Chart").size(), 1u);

    TestModalHook ok([](TestModal &m) { m.Answer(IDOK); });
    Command(1100);
    EXPECT_EQ(ok.Opened(), 1);
    EXPECT_EQ(head, tail);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_TRUE(ChildrenOfClass("Pie Chart").empty());
    EXPECT_TRUE(ChildrenOfClass("Child2Name").empty());
    EXPECT_EQ(g_report_checking, 0);
    EXPECT_EQ(ChildrenOfClass("Toolbar").size(), 1u);
    EXPECT_NE(hWndToolbar, 0);
    EXPECT_FALSE(oldToolbar != hWndToolbar && IsWindow(oldToolbar));
    // New keeps the file name and the starting balances.
    EXPECT_STREQ(filename, "/somewhere/kept.acc");
    EXPECT_STREQ(checking_starting_balance, "100.00");
}

TEST_F(FileTest, NewEmptiesAnAccountWithRecords) {
    Start();
    AddCheck("1");
    AddCheck("2");
    TestModalHook ok([](TestModal &m) { m.Answer(IDOK); });
    Command(1100);
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(head, tail);
}

TEST_F(FileTest, SaveWithoutAFileNameSaysUseSaveAsAndWritesNothing) {
    Start();
    AddCheck("1");
    Answering ok({IDOK});
    Command(1103);
    EXPECT_EQ(ok.seen, (std::vector<Seen>{{TestModalKind::MessageBox, "I/O ERROR", "Use Save as",
                                           MB_ICONSTOP, MB_OK}}));
}

TEST_F(FileTest, SaveAsOverAnExistingFileKeepsItsOldContentAsTheBackup) {
    Start();
    AddCheck("1001");
    std::string path = folder.Path("home.acc");
    WriteWhole(path, "TWK the old content\n");
    std::vector<std::string> filters;
    TestModalHook hook([&](TestModal &m) {
        ASSERT_EQ(m.Kind(), TestModalKind::FileDialog);
        EXPECT_TRUE(m.IsSave());
        EXPECT_EQ(m.Caption(), "ACCOUNT SAVE AS");
        filters = m.NameFilters();
        m.ChooseFile(path); // no question: an existing file is replaced
    });
    Command(1102);
    EXPECT_EQ(hook.Opened(), 1);
    EXPECT_STREQ(filename, path.c_str());
    EXPECT_EQ(filters.size(), 2u);
    if (filters.size() == 2) {
        EXPECT_NE(filters[0].find("Accounts (*.acc)"), std::string::npos) << filters[0];
        EXPECT_NE(filters[1].find("All Files (*.*)"), std::string::npos) << filters[1];
    }
    EXPECT_EQ(ReadWhole(folder.Path("home.BAK")), "TWK the old content\n");
    std::string written = ReadWhole(path);
    EXPECT_EQ(written.rfind("TWK", 0), 0u);
    EXPECT_NE(written.find("1001"), std::string::npos);

    // Save then writes to the same file, the Save As copy becoming the backup.
    AddCheck("1002");
    Command(1103);
    EXPECT_EQ(ReadWhole(folder.Path("home.BAK")), written);
    EXPECT_NE(ReadWhole(path).find("1002"), std::string::npos);
}

TEST_F(FileTest, CancelledSaveAsForgetsTheFileNameAndSaveThenRefuses) {
    Start();
    std::snprintf(filename, sizeof filename, "%s", folder.Path("before.acc").c_str());
    TestModalHook cancel([](TestModal &m) { m.Cancel(); });
    Command(1102);
    EXPECT_EQ(cancel.Opened(), 1);
    EXPECT_STREQ(filename, "");
    EXPECT_FALSE(Exists(folder.Path("before.acc")));
    std::string text;
    TestModalHook refuse([&](TestModal &m) {
        text = m.Text();
        m.Answer(IDOK);
    });
    Command(1103);
    EXPECT_EQ(text, "Use Save as");
}

// A folder in which no file can be made, even by the superuser.
const std::string kUnwritable = "/proc/twk-no-such-account.acc";

TEST_F(FileTest, AFailedSaveIsReportedAndLeavesTheFileAndItsBackupAsTheyWere) {
    Start();
    AddCheck("7");
    // The account's name is taken by a folder: saving over it cannot succeed.
    std::string path = folder.Path("kept.acc");
    std::filesystem::create_directory(path);
    WriteWhole(folder.Path("kept.BAK"), "TWK backup\n");
    std::snprintf(filename, sizeof filename, "%s", path.c_str());
    Answering ok({IDOK});
    EXPECT_EQ(Command(1103), 0);
    const std::vector<Seen> &seen = ok.seen;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "I/O ERROR");
    EXPECT_EQ(seen[0].icon, (UINT)MB_ICONSTOP);
    EXPECT_NE(seen[0].text.find(path), std::string::npos) << seen[0].text;
    EXPECT_NE(seen[0].text.find(std::strerror(EISDIR)), std::string::npos) << seen[0].text;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadWhole(folder.Path("kept.BAK")), "TWK backup\n");
    EXPECT_EQ(RecordCount(), 1) << "the account stays in memory";
}

// The reason names what is in the way: here the backup's name is taken by a folder.
TEST_F(FileTest, AFailedSaveNamesTheBackupWhenTheBackupIsInTheWay) {
    Start();
    AddCheck("7");
    std::string path = folder.Path("kept.acc");
    WriteWhole(path, "TWK old\n");
    std::filesystem::create_directory(folder.Path("kept.BAK"));
    std::snprintf(filename, sizeof filename, "%s", path.c_str());
    Answering ok({IDOK});
    EXPECT_EQ(Command(1103), 0);
    ASSERT_EQ(ok.seen.size(), 1u);
    EXPECT_EQ(ok.seen[0].caption, "I/O ERROR");
    EXPECT_NE(ok.seen[0].text.find("could not be saved: the backup " + folder.Path("kept.BAK") +
                                   " is not a regular file (it is a folder)"),
              std::string::npos)
        << ok.seen[0].text;
    EXPECT_EQ(ReadWhole(path), "TWK old\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("kept.BAK")));
}

TEST_F(FileTest, AFailedSaveAsIsReported) {
    Start();
    AddCheck("7");
    Answering choose({IDOK}, kUnwritable);
    Command(1102);
    const std::vector<Seen> &seen = choose.seen;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].caption, "I/O ERROR");
    EXPECT_EQ(seen[1].icon, (UINT)MB_ICONSTOP);
    EXPECT_NE(seen[1].text.find(kUnwritable), std::string::npos) << seen[1].text;
    EXPECT_FALSE(Exists(kUnwritable));
    EXPECT_EQ(RecordCount(), 1);
}

struct DialogErrorRow {
    const char *name;
    UINT command;
    const char *text;
};

TEST_F(FileTest, APathTooLongForTheFileNameIsReportedWithTheDialogsErrorCode) {
    Start();
    // The name fits the file system but not the 256 bytes of the file name.
    std::string longName = folder.Path(std::string(250, 'a') + ".acc");
    WriteWhole(longName, "TWK\n");
    ASSERT_TRUE(Exists(longName));
    const DialogErrorRow rows[] = {
        {"open", 1101, "Open File returned Error #12291"},
        {"save as", 1102, "Save As File returned Error #12291"},
    };
    for (const DialogErrorRow &row : rows) {
        SCOPED_TRACE(row.name);
        std::snprintf(filename, sizeof filename, "%s", "/somewhere/before.acc");
        Answering choose({IDOK}, longName);
        Command(row.command);
        const std::vector<Seen> &seen = choose.seen;
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1],
                  (Seen{TestModalKind::MessageBox, "WARNING", row.text, MB_ICONSTOP, MB_OK}));
        EXPECT_STREQ(filename, "");
        EXPECT_EQ(head, tail) << "nothing was read";
    }
    EXPECT_EQ(ReadWhole(longName), "TWK\n") << "nothing was written";
}

TEST_F(FileTest, BothFileDialogsStartInTheCurrentFolderWithTheAccountsFilterFirst) {
    Start();
    const std::string current = std::filesystem::current_path().string();
    for (UINT command : {1101u, 1102u}) {
        SCOPED_TRACE(command);
        std::vector<std::string> filters;
        std::string directory;
        TestModalHook hook([&](TestModal &m) {
            filters = m.NameFilters();
            directory = m.Directory();
            m.Cancel();
        });
        Command(command);
        EXPECT_EQ(hook.Opened(), 1);
        ASSERT_EQ(filters.size(), 2u);
        EXPECT_NE(filters[0].find("Accounts (*.acc)"), std::string::npos) << filters[0];
        EXPECT_NE(filters[1].find("All Files (*.*)"), std::string::npos) << filters[1];
        EXPECT_EQ(std::filesystem::path(directory), std::filesystem::path(current));
    }
}

TEST_F(FileTest, NewThenSaveWritesTheEmptyAccountWithTheOldBalancesAndTypes) {
    Start();
    AddCheck("808");
    std::string path = folder.Path("kept.acc");
    std::snprintf(filename, sizeof filename, "%s", path.c_str());
    std::snprintf(savings_starting_balance, 20, "%s", "250.00");
    std::snprintf(g_types[g_types_length++], kTypeNameSize, "%s", "Garden");
    Command(1103);
    const std::string withCheck = ReadWhole(path);
    ASSERT_NE(withCheck.find("808"), std::string::npos);

    TestModalHook ok([](TestModal &m) { m.Answer(IDOK); });
    Command(1100);
    Command(1103);
    const std::string empty = ReadWhole(path);
    EXPECT_EQ(empty.find("808"), std::string::npos) << empty;
    EXPECT_NE(empty.find("250.00"), std::string::npos) << empty;
    EXPECT_NE(empty.find("Garden"), std::string::npos) << empty;
    EXPECT_EQ(ReadWhole(folder.Path("kept.BAK")), withCheck);
}

// Writes an account of two checks through the program's own Save As.
std::string SaveTwoChecks(TempFolder &folder) {
    std::string path = folder.Path("two.acc");
    TestModalHook hook([&](TestModal &m) { m.ChooseFile(path); });
    SendMessage(hWndFrame, WM_COMMAND, 1102, 0);
    return path;
}

TEST_F(FileTest, OpenWithNoRecordsShowsTheFileDialogAtOnceAndReadsTheFile) {
    Start();
    AddCheck("21");
    AddCheck("22");
    std::string path = SaveTwoChecks(folder);
    ASSERT_TRUE(Exists(path));
    TestModalHook clear([](TestModal &m) { m.Answer(IDOK); });
    Command(1100);

    Command(1150);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    Answering open({}, path);
    filename[0] = '\0';
    Command(1101);
    const std::vector<Seen> &seen = open.seen;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, TestModalKind::FileDialog);
    EXPECT_EQ(seen[0].caption, "ACCOUNT OPEN");
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_STREQ(tail->number, "21");
    EXPECT_STREQ(filename, path.c_str());
    EXPECT_EQ(refreshes[checking], 1);
}

TEST_F(FileTest, OpenWithRecordsAsksFirst) {
    Start();
    AddCheck("21");
    std::string path = SaveTwoChecks(folder);
    AddCheck("99");
    Command(1150);
    HWND checking = ChildrenOfClass("Child2Name").at(0);

    // Cancel: nothing changes, and no file dialog.
    Answering cancel({IDCANCEL});
    Command(1101);
    EXPECT_EQ(cancel.seen, std::vector<Seen>{kClearQuestion});
    EXPECT_EQ(RecordCount(), 2);

    // OK, then the file dialog cancelled: the account is empty and has no file.
    Answering okThenCancel({IDOK});
    Command(1101);
    ASSERT_EQ(okThenCancel.seen.size(), 2u);
    EXPECT_EQ(okThenCancel.seen[1].kind, TestModalKind::FileDialog);
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_STREQ(filename, "");
    EXPECT_EQ(refreshes[checking], 1) << "the registers empty out";

    // With records again: OK, then a file chosen.
    AddCheck("5");
    Answering okThenChoose({IDOK}, path);
    Command(1101);
    EXPECT_EQ(okThenChoose.seen.size(), 2u);
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_STREQ(tail->number, "21");
    EXPECT_EQ(head->next, nullptr);
}

// Special files made in the test's own folder, as a user could name them: a pipe and a link to
// it, and (where devices may be made) character devices with the numbers of the system's null and
// zero devices, made here, never touched in /dev. Answers whether the devices are there.
bool MakeSpecialFiles(const TempFolder &folder) {
    EXPECT_EQ(mkfifo(folder.Path("pipe.acc").c_str(), 0644), 0) << std::strerror(errno);
    std::filesystem::create_symlink("pipe.acc", folder.Path("link-to-pipe.acc"));
    bool devices = mknod(folder.Path("null.acc").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                   mknod(folder.Path("zero.acc").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    if (!devices)
        std::printf("devices cannot be made here (%s): only the pipe is tried\n",
                    std::strerror(errno));
    return devices;
}

mode_t TypeOf(const std::string &path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

std::vector<std::string> NamesIn(const TempFolder &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct BadFileRow {
    const char *name;
    std::string path;
    const char *what; // part of the report
};

TEST_F(FileTest, AFileThatIsNotAnAccountOrCannotBeReadIsReportedAndItsNameForgotten) {
    Start();
    WriteWhole(folder.Path("letter.acc"), "Dear Sir,\n");
    // A name for the process's own memory: it opens, but reading it from its start fails, even
    // for the superuser.
    std::filesystem::create_symlink("/proc/self/mem", folder.Path("memory.acc"));
    std::vector<BadFileRow> rows = {
        {"not an account file", folder.Path("letter.acc"), "is not an account file."},
        {"cannot be read", folder.Path("memory.acc"), "cannot be read: "},
    };
    // A pipe without a writer would block the program, a zero device fill its memory: only a
    // regular file is read, anything else is refused at once.
    bool devices = MakeSpecialFiles(folder);
    rows.push_back({"a pipe without a writer", folder.Path("pipe.acc"),
                    "is not a regular file (it is a pipe)"});
    rows.push_back({"a link to the pipe", folder.Path("link-to-pipe.acc"),
                    "is not a regular file (it is a pipe)"});
    if (devices)
        rows.push_back({"a zero device", folder.Path("zero.acc"),
                        "is not a regular file (it is a character device)"});
    for (const BadFileRow &row : rows) {
        SCOPED_TRACE(row.name);
        Answering choose({IDOK}, row.path);
        Command(1101);
        const std::vector<Seen> &seen = choose.seen;
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].caption, "WARNING");
        EXPECT_NE(seen[1].text.find(row.path), std::string::npos) << seen[1].text;
        EXPECT_NE(seen[1].text.find(row.what), std::string::npos) << seen[1].text;
        EXPECT_STREQ(filename, "") << "a later Save cannot write over that file";
        EXPECT_EQ(head, tail);
        EXPECT_EQ(head->next, nullptr);
    }
    EXPECT_EQ(ReadWhole(folder.Path("letter.acc")), "Dear Sir,\n");
}

// A file name is bytes of the file system, UTF-8 as a rule; the program's messages are one byte
// per character. The report names the file as the file dialog showed it: "Réponse", not
// "RÃ©ponse".
TEST_F(FileTest, AReportNamesTheFileAsTheFileDialogShowsIt) {
    Start();
    std::string path = folder.Path("R\xC3\xA9ponse.acc");
    WriteWhole(path, "Dear Sir,\n");
    Answering choose({IDOK}, path);
    Command(1101);
    ASSERT_EQ(choose.seen.size(), 2u);
    const std::string &text = choose.seen[1].text; // what the box shows, in UTF-8
    EXPECT_NE(text.find("/R\xC3\xA9ponse.acc"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xC3\x83"), std::string::npos) << "no \"\xC3\x83\" in " << text;
}

TEST_F(FileTest, ClosingAnsweredNoEndsTheProgramWithoutSaving) {
    Start();
    AddCheck("1");
    TestModalHook no([](TestModal &m) { m.Answer(IDNO); });
    SendMessage(hWndFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(no.Opened(), 1);
    EXPECT_FALSE(IsWindow(hWndFrame));
    EXPECT_FALSE(RunLoop()) << "the quit message came";
}

TEST_F(FileTest, ClosingAnsweredYesSavesAsAndEnds) {
    Start();
    AddCheck("314");
    std::string path = folder.Path("closing.acc");
    Answering yes({IDYES}, path);
    SendMessage(hWndFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(yes.seen.size(), 2u);
    EXPECT_NE(ReadWhole(path).find("314"), std::string::npos);
    EXPECT_FALSE(IsWindow(hWndFrame));
}

TEST_F(FileTest, ClosingAnsweredYesStaysOpenWhenTheSaveAsIsCancelledOrFails) {
    Start();
    AddCheck("1");
    struct Row {
        const char *name;
        std::string file; // empty: the Save As is cancelled
        std::vector<std::string> captions;
    };
    const Row rows[] = {
        {"cancelled", "", {"WARNING", "ACCOUNT SAVE AS"}},
        {"failed", kUnwritable, {"WARNING", "ACCOUNT SAVE AS", "I/O ERROR"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Answering yes({IDYES, IDOK}, row.file);
        SendMessage(hWndFrame, WM_CLOSE, 0, 0);
        std::vector<std::string> captions;
        for (const Seen &seen : yes.seen)
            captions.push_back(seen.caption);
        EXPECT_EQ(captions, row.captions);
        EXPECT_TRUE(IsWindow(hWndFrame)) << "the account the user asked to save is kept";
        EXPECT_EQ(RecordCount(), 1);
        EXPECT_TRUE(RunLoop()) << "no quit message";
    }
}

// Save As onto a device or a pipe would have replaced it by a file and moved it to the backup
// name: it is refused with the name, and nothing in the folder changes.
TEST_F(FileTest, SaveAsOntoAnythingButARegularFileIsRefusedAndTouchesNothing) {
    bool devices = MakeSpecialFiles(folder);
    Start();
    AddCheck("7");
    const std::vector<std::string> before = NamesIn(folder);
    std::vector<std::string> names = {"pipe.acc", "link-to-pipe.acc"};
    if (devices)
        names.insert(names.end(), {"null.acc", "zero.acc"});
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        std::string path = folder.Path(name);
        mode_t type = TypeOf(path);
        Answering choose({IDOK}, path);
        Command(1102);
        const std::vector<Seen> &seen = choose.seen;
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].caption, "I/O ERROR");
        EXPECT_EQ(seen[1].icon, (UINT)MB_ICONSTOP);
        EXPECT_NE(seen[1].text.find("is not a regular file"), std::string::npos) << seen[1].text;
        EXPECT_EQ(TypeOf(path), type);
        EXPECT_EQ(NamesIn(folder), before) << "no backup, no temporary file";
        EXPECT_EQ(RecordCount(), 1);
    }
}

// A file-size limit makes a write fail; the program must not die of the signal that comes with
// it. The signal's disposition is the default one before start-up, as in a fresh program.
TEST_F(FileTest, ASaveOverTheFileSizeLimitIsReportedAndTheProgramGoesOn) {
    std::signal(SIGXFSZ, SIG_DFL);
    Start();
    for (int i = 0; i < 300; i++)
        AddCheck("7");
    std::string path = folder.Path("limited.acc");
    WriteWhole(path, "TWK old\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::snprintf(filename, sizeof filename, "%s", path.c_str());
    Answering ok({IDOK});
    EXPECT_EQ(Command(1103), 0);
    setrlimit(RLIMIT_FSIZE, &saved);
    const std::vector<Seen> &seen = ok.seen;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "I/O ERROR");
    EXPECT_NE(seen[0].text.find(std::strerror(EFBIG)), std::string::npos) << seen[0].text;
    EXPECT_EQ(ReadWhole(path), "TWK old\n");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"limited.acc"});
    EXPECT_EQ(RecordCount(), 300);
}

// A damaged record loses only itself, and Open says so before the account is shown; the file
// stays as it was.
TEST_F(FileTest, OpeningADamagedFileWarnsHowManyRecordsWereLeftOutBeforeTheAccountIsShown) {
    Start();
    Command(1162);
    std::vector<HWND> charts = ChildrenOfClass("Pie Chart");
    ASSERT_EQ(charts.size(), 1u);
    std::string path = folder.Path("damaged.acc");
    const std::string bytes = "TWK\r\n\r\nA 1\r\nB 2\r\nC 3\r\nD 4\r\n\r\nTYPE_BEGIN\r\nFood\r\n"
                              "TYPE_END\r\n\r\n"
                              "CHECKING_CHECK 1 1/2/93 a 5 Food _ n n \r\nNO_DETAIL \r\n"
                              "CHECKING_CHEKC 2 1/2/93 b 6 Food _ n n \r\nNO_DETAIL \r\n"
                              "CHECKING_CHECK 3 1/2/93 c 7 Food _ n n \r\nNO_DETAIL \r\n";
    WriteWhole(path, bytes);
    const int refreshesBefore = refreshes[charts[0]];
    int refreshesAtWarning = -1;
    std::vector<Seen> seen;
    TestModalHook open([&](TestModal &m) {
        seen.push_back(See(m));
        if (m.Kind() == TestModalKind::FileDialog) {
            m.ChooseFile(path);
            return;
        }
        refreshesAtWarning = refreshes[charts[0]];
        m.Answer(IDOK);
    });
    Command(1101);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].caption, "WARNING");
    EXPECT_EQ(seen[1].icon, (UINT)MB_ICONEXCLAMATION);
    EXPECT_NE(seen[1].text.find("1 record could not be read (at line 14)"), std::string::npos)
        << seen[1].text;
    EXPECT_EQ(refreshesAtWarning, refreshesBefore)
        << "the warning comes before the account is shown";
    EXPECT_GT(refreshes[charts[0]], refreshesBefore);
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_STREQ(tail->number, "1");
    EXPECT_STREQ(tail->next->number, "3");
    EXPECT_STREQ(filename, path.c_str());
    EXPECT_EQ(ReadWhole(path), bytes);
}

// A save of the account that did not finish left the whole new account under its temporary
// name: at the next opening it is offered, with the file older than it or missing. Yes opens it
// and finishes the save (the file becomes the backup, the temporary file goes); No opens the
// file as it is and keeps the temporary file for another time.
struct UnfinishedRow {
    const char *name;
    bool file_there;
    int answer;
};

class UnfinishedSave : public FileTest, public ::testing::WithParamInterface<UnfinishedRow> {};

TEST_P(UnfinishedSave, IsOfferedAtTheNextOpening) {
    const UnfinishedRow row = GetParam();
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0); // the killed save's process is gone
    const std::string path = folder.Path("a.acc");
    const std::string left = folder.Path("a.acc.tmp" + std::to_string(gone) + "-Kx82Qa");
    const std::string old = "TWK\r\n\r\nCHECKING_STARTING_BALANCE 1\r\n";
    Start();
    AddCheck("7");
    std::snprintf(filename, sizeof filename, "%s", left.c_str());
    ASSERT_EQ(Command(1103), 0); // what the unfinished save had written whole
    const std::string newer = ReadWhole(left);
    std::filesystem::remove(folder.Path("a.BAK"));
    if (row.file_there) {
        WriteWhole(path, old);
        struct timespec times[2] = {{1000, 0}, {1000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // The account in memory is cleared first (OK), then the offer is answered.
    Answering answers({IDOK, row.answer, IDOK});
    FOpenAccountFile(hWndFrame, path.c_str());
    ASSERT_GE(answers.seen.size(), 2u);
    const Seen &offer = answers.seen[1];
    EXPECT_EQ(offer.caption, "WARNING");
    EXPECT_EQ(offer.buttons, (UINT)MB_YESNO);
    EXPECT_NE(offer.text.find("A save of this account did not finish"), std::string::npos)
        << offer.text;
    EXPECT_NE(offer.text.find(left), std::string::npos) << offer.text;
    if (row.answer == IDYES) {
        EXPECT_EQ(answers.seen.size(), 2u) << "the save that finishes it is silent";
        EXPECT_EQ(RecordCount(), 1);
        EXPECT_STREQ(filename, path.c_str());
        EXPECT_EQ(ReadWhole(path), newer);
        EXPECT_EQ(Exists(folder.Path("a.BAK")), row.file_there);
        if (row.file_there) {
            EXPECT_EQ(ReadWhole(folder.Path("a.BAK")), old);
        }
        EXPECT_FALSE(Exists(left)) << "the finished save's temporary file is left";
    } else {
        EXPECT_EQ(RecordCount(), 0);
        EXPECT_TRUE(Exists(left)) << "the declined account is kept for another time";
        EXPECT_EQ(Exists(path), row.file_there);
        if (row.file_there) {
            EXPECT_EQ(ReadWhole(path), old);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, UnfinishedSave,
                         ::testing::Values(UnfinishedRow{"OlderFileYes", true, IDYES},
                                           UnfinishedRow{"OlderFileNo", true, IDNO},
                                           UnfinishedRow{"NoFileYes", false, IDYES},
                                           UnfinishedRow{"NoFileNo", false, IDNO}),
                         [](const auto &info) { return std::string(info.param.name); });

// Another program saved the file after this one read it: Save asks before replacing it, No
// saves nothing, Yes saves; once saved here, Save asks no more.
TEST_F(FileTest, SaveAsksBeforeReplacingAFileAnotherProgramChanged) {
    Start();
    AddCheck("7");
    const std::string path = folder.Path("shared.acc");
    std::snprintf(filename, sizeof filename, "%s", path.c_str());
    ASSERT_EQ(Command(1103), 0);
    {
        Answering none({});
        ASSERT_EQ(Command(1103), 0);
        EXPECT_TRUE(none.seen.empty()) << "a file only this program wrote is saved at once";
    }
    // The other program: a process of its own that saves the account with another balance.
    pid_t other = fork();
    if (other == 0) {
        std::snprintf(checking_starting_balance, 20, "%s", "999.00");
        _exit(save(head, tail, path.c_str(), checking_starting_balance, savings_starting_balance,
                   money_starting_balance, creditcard_starting_balance, g_types,
                   g_types_length) == 0
                  ? 0
                  : 1);
    }
    int status = -1;
    waitpid(other, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string theirs = ReadWhole(path);
    ASSERT_NE(theirs.find("999.00"), std::string::npos);

    const Seen question{TestModalKind::MessageBox, "WARNING",
                        path + " was changed by another program. Replace it?", MB_ICONQUESTION,
                        MB_YESNO};
    {
        Answering no({IDNO});
        Command(1103);
        EXPECT_EQ(no.seen, std::vector<Seen>{question});
        EXPECT_EQ(ReadWhole(path), theirs) << "No saved something";
    }
    {
        Answering yes({IDYES});
        Command(1103);
        EXPECT_EQ(yes.seen, std::vector<Seen>{question});
        EXPECT_EQ(ReadWhole(path).find("999.00"), std::string::npos) << "Yes did not save";
        EXPECT_EQ(ReadWhole(folder.Path("shared.BAK")), theirs);
    }
    Answering none({});
    Command(1103);
    EXPECT_TRUE(none.seen.empty());
}

// A file without write permission is not replaced by Save, though its folder would allow it.
TEST_F(FileTest, SaveRefusesAReadOnlyFile) {
    Start();
    AddCheck("7");
    const std::string path = folder.Path("locked.acc");
    WriteWhole(path, "TWK locked\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::snprintf(filename, sizeof filename, "%s", path.c_str());
    Answering ok({IDOK});
    EXPECT_EQ(Command(1103), 0);
    ASSERT_EQ(ok.seen.size(), 1u);
    EXPECT_EQ(ok.seen[0].caption, "I/O ERROR");
    EXPECT_NE(ok.seen[0].text.find("could not be saved: " + path + " is read-only."),
              std::string::npos)
        << ok.seen[0].text;
    EXPECT_EQ(ReadWhole(path), "TWK locked\r\n");
    EXPECT_FALSE(Exists(folder.Path("locked.BAK")));
}

} // namespace
