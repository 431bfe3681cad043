// Tests of the Open and Save As dialogs driven as a user drives them: names typed with any
// characters, folders entered by name, patterns, names that are not UTF-8, the keys, the
// must-exist checks, the default extension and the extended error codes.
#include "platform/TESTSUPPORT.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The Open and Save As dialogs are worked with typed names, keys and clicks against real files in
// a temporary folder made for each test. A test makes its files, fills a Request, sets up a
// TestModalHook and calls GetOpenFileName or GetSaveFileName; the lambda acts as the user while
// the dialog is up, and the result, the error code and the buffer are checked once the call
// returns. A message box the dialog raises reaches the same lambda in a nested call, so lambdas
// that expect one look at Kind() first. Cases that differ only in their data come from tables.
constexpr char kFilter[] = "Accounts (*.acc)\0*.acc\0All Files (*.*)\0*.*\0";
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
// Save As may name a new file, so only its folder must exist.
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;

// A request as the program makes it, starting in folder.
struct Request {
    // ofn.lpstrFile points here, and what a test writes here before the call is the name the
    // dialog starts with.
    char file[256] = "";
    // A copy of its own, because callers pass temporaries such as Path(deep) and ofn keeps just a
    // pointer to the characters.
    std::string folder;
    OPENFILENAME ofn{};
    // The pointers in ofn lead into this object, so a Request must not be copied or moved. size is
    // what the dialog is told and must not exceed the 256 bytes of file; the tests lower it to
    // provoke the buffer error.
    Request(const std::string &start, const char *title, DWORD flags, DWORD size = 256)
        : folder(start) {
        ofn.lStructSize = 72;
        ofn.lpstrFilter = kFilter;
        // Counted from 1: 1 is the *.acc pair of kFilter, 2 the *.* pair.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = size;
        ofn.lpstrTitle = title;
        ofn.Flags = flags;
        // With "*" the extension comes from the pattern in force, as the rows of kExtensions show.
        ofn.lpstrDefExt = "*";
        ofn.lpstrInitialDir = folder.c_str();
    }
};

class FileDialogTest : public testing::Test {
  protected:
    // A folder of its own, removed with names that are not UTF-8 as well.
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable string and leaves the real
        // folder name in it.
        std::string pattern = (std::filesystem::temp_directory_path() / "twk-dialog-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the links some tests
    // make do no harm here.
    void TearDown() override { std::filesystem::remove_all(root); }
    // Joins bytes without tidying them, so an expected path must be written in the form the dialog
    // should return.
    std::string Path(const std::string &name) const { return root + "/" + name; }
    // Empty files, and folders where the name ends with "/", in the order given.
    void Make(std::initializer_list<std::string> names) const {
        // A folder has to come before what lies in it, as in "a/", "a/b/", "a/b/deep.acc", since
        // mkdir makes one level at a time.
        for (const std::string &name : names) {
            // back() needs a name that is not empty.
            if (name.back() == '/') {
                // A failed ASSERT leaves Make, not the test that called it.
                ASSERT_EQ(::mkdir(Path(name).c_str(), 0755), 0) << name;
                continue;
            }
            // The system call takes the name's bytes as they are, which lets the tests make names
            // that are not UTF-8.
            int fd = ::open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0) << name;
            ::close(fd);
        }
    }
    // Parts of the dialog are recognised by their Qt object names, such as "fileName" or
    // "fileList"; with no focus at all the answer is empty, which matches none of them.
    static std::string FocusName() {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    }

    // Absolute and without a slash at its end; Path adds the slash.
    std::string root;
};

// The names a user may give a file, each used exactly as typed.
struct TypedName {
    const char *name;
    const char *typed;
};
// Each name holds something that could be taken for a quote, a separator, an escape or mere
// padding. All end in .acc, so no extension is added and the result can be compared with the typed
// text as it is.
const TypedName kTypedNames[] = {
    {"DoubleQuote", "Bob\"s ledger.acc"},
    {"TwoDoubleQuotes", "\"home\" \"old\".acc"},
    {"SingleQuotes", "it's 'mine'.acc"},
    {"Backslash", "a\\b.acc"},
    {"Semicolon", "x;y.acc"},
    {"SpacesAroundAndInside", " two  spaces .acc"},
    {"HashAndPercent", "#1 at 100%.acc"},
    {"LettersOutsideLatin1", "Grüße Ωmega.acc"},
};
class TypedNames : public FileDialogTest, public testing::WithParamInterface<TypedName> {};

TEST_P(TypedNames, SaveAsAnswersExactlyTheNameTypedInTheFolderShown) {
    // An account whose name is the part after the quote, and one in another folder: neither
    // may be taken for the name typed.
    Make({"s ledger.acc", "Bob/", "Bob/s ledger.acc"});
    Request r(root, "ACCOUNT SAVE AS", kSaveFlags);
    TestModalHook hook([&](TestModal &m) { m.ChooseFile(GetParam().typed); });
    // Save As accepts names that do not exist yet, so these files need not be made first.
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::string(r.file), Path(GetParam().typed));
    // The offset must come from the last slash only: for a\b.acc the name starts at the a, not
    // after the backslash.
    EXPECT_EQ(std::string(r.file + r.ofn.nFileOffset), GetParam().typed);
}
INSTANTIATE_TEST_SUITE_P(FileDialogs, TypedNames, testing::ValuesIn(kTypedNames),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, AFolderNameAndEnterEntersTheFolderAndShowsThePatternAgain) {
    Make({"home.acc", "archive/", "archive/old.acc", "archive/notes.txt", "dir.acc/",
          "dir.acc/inner.acc"});
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    TestModalHook hook([&](TestModal &m) {
        // dir.acc matches the pattern but is a folder, so it belongs in the other list.
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"home.acc"}));
        EXPECT_EQ(m.FolderNames(), (std::vector<std::string>{"archive", "dir.acc"}));
        m.TypeFileName("archive");
        m.Key(Qt::Key_Return);
        // Enter on a folder's name must not be taken as choosing a file.
        ASSERT_FALSE(m.Ended());
        EXPECT_EQ(m.Directory(), Path("archive"));
        // The field goes back to the pattern, so the folder's name is not left there to be entered
        // again.
        EXPECT_EQ(m.FileNameText(), "*.acc");
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"old.acc"}));
        EXPECT_EQ(TestVisibleTopLevelCount(), 1) << "no pop-up over the dialog";

        m.TypeFileName("..");
        m.Key(Qt::Key_Return);
        // The way back is resolved: the directory is the root itself, not a path ending in
        // "archive/..".
        EXPECT_EQ(m.Directory(), root);
        EXPECT_EQ(m.FileNameText(), "*.acc");

        // "dir" is no folder, but with the extension it is one.
        m.TypeFileName("dir");
        m.Key(Qt::Key_Return);
        EXPECT_EQ(m.Directory(), Path("dir.acc"));
        EXPECT_EQ(m.FileNameText(), "*.acc");
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"inner.acc"}));

        // The pattern is selected: Enter now lists again, and Escape ends the dialog.
        m.Key(Qt::Key_Return);
        EXPECT_FALSE(m.Ended());
        m.Key(Qt::Key_Escape);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_FALSE(GetOpenFileName(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // One modal in all, so none of these steps raised a message.
    EXPECT_EQ(hook.Opened(), 1);
}

TEST_F(FileDialogTest, APatternTypedListsItsFilesAndGivesItsExtension) {
    Make({"home.acc", "notes.txt", "sub/", "sub/more.txt"});
    Request r(root, "ACCOUNT SAVE AS", kSaveFlags);
    TestModalHook hook([&](TestModal &m) {
        // A typed pattern takes the place of the one from the filter list, for the listing and
        // later for the extension.
        m.TypeFileName("*.txt");
        m.Key(Qt::Key_Return);
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"notes.txt"}));
        EXPECT_EQ(m.FileNameText(), "*.txt");
        // The folder part is entered and the rest becomes the pattern, two of them with a
        // semicolon between.
        m.TypeFileName("sub/*.txt;*.acc");
        m.Key(Qt::Key_Return);
        EXPECT_EQ(m.Directory(), Path("sub"));
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"more.txt"}));
        EXPECT_EQ(m.FileNameText(), "*.txt;*.acc");
        // "letter" has no extension, so it takes that of the first pattern in "*.txt;*.acc" and
        // becomes letter.txt in sub.
        m.ChooseFile("letter");
    });
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path("sub/letter.txt"));
}

TEST_F(FileDialogTest, HiddenNamesAreListedOnlyForAPatternThatStartsWithADot) {
    Make({"home.acc", ".hidden.acc", ".config/", "archive/", "HOME2.ACC"});
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    TestModalHook hook([&](TestModal &m) {
        // The order ignores case as well: by bytes HOME2.ACC would come first, but without case
        // the dot sorts before the 2.
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"home.acc", "HOME2.ACC"}))
            << "patterns take letters without regard to case";
        EXPECT_EQ(m.FolderNames(), std::vector<std::string>{"archive"});
        m.TypeFileName(".*.acc");
        m.Key(Qt::Key_Return);
        // The pattern is matched as written, so home.acc, which has no leading dot, drops out of
        // the list.
        EXPECT_EQ(m.FileNames(), std::vector<std::string>{".hidden.acc"});
        m.TypeFileName(".config");
        m.Key(Qt::Key_Return);
        EXPECT_EQ(m.Directory(), Path(".config")) << "a hidden folder is entered by its name";
        m.Cancel();
    });
    EXPECT_FALSE(GetOpenFileName(&r.ofn));
}

TEST_F(FileDialogTest, FoldersAreEnteredFromTheListByDoubleClickAndByEnter) {
    Make({"a/", "a/b/", "a/b/deep.acc"});
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    TestModalHook hook([&](TestModal &m) {
        // Goes in through the folder list, not through the name field.
        m.OpenFolder("a");
        EXPECT_EQ(m.Directory(), Path("a"));
        EXPECT_EQ(m.FolderNames(), (std::vector<std::string>{"b"}));
        // Alt+D goes to the folders, on the current one; Down is the first folder in it.
        m.Key(Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "folderTree");
        // The current folder is "a", so one step down lands on "b".
        m.Key(Qt::Key_Down);
        m.Key(Qt::Key_Return);
        ASSERT_FALSE(m.Ended());
        EXPECT_EQ(m.Directory(), Path("a/b"));
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"deep.acc"}));
        // With true the click alone finishes the dialog; without it, as in the ByteNames test, the
        // click just fills the name field and Enter has to follow.
        m.ClickFile("deep.acc", true);
    });
    ASSERT_TRUE(GetOpenFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path("a/b/deep.acc"));
}

TEST_F(FileDialogTest, LinksAreListedAsWhatTheyLeadTo) {
    Make({"archive/", "archive/real.acc"});
    // The targets are relative, so they are resolved from the folder the link lies in.
    ASSERT_EQ(::symlink("archive", Path("shortcut").c_str()), 0);
    ASSERT_EQ(::symlink("archive/real.acc", Path("linked.acc").c_str()), 0);
    // This link leads nowhere; it is still expected among the files, not left out.
    ASSERT_EQ(::symlink("nowhere.acc", Path("broken.acc").c_str()), 0);
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    TestModalHook hook([&](TestModal &m) {
        EXPECT_EQ(m.FolderNames(), (std::vector<std::string>{"archive", "shortcut"}));
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"broken.acc", "linked.acc"}));
        m.OpenFolder("shortcut");
        EXPECT_EQ(m.Directory(), Path("shortcut")) << "the folder as the user went there";
        // The ".." is worked out before the path is returned: from shortcut it gives linked.acc in
        // the root.
        m.ChooseFile("../linked.acc");
    });
    ASSERT_TRUE(GetOpenFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path("linked.acc"));
}

TEST_F(FileDialogTest, SaveAsKeepsANameTypedWhileTheFolderIsChosenInTheList) {
    Make({"archive/"});
    Request r(root, "ACCOUNT SAVE AS", kSaveFlags);
    TestModalHook hook([&](TestModal &m) {
        m.TypeFileName("budget");
        // In Save As a name already typed survives the change of folder, unlike a folder name that
        // was typed in order to enter it.
        m.OpenFolder("archive");
        EXPECT_EQ(m.Directory(), Path("archive"));
        EXPECT_EQ(m.FileNameText(), "budget");
        // Alt+N puts the focus back on the name field, so that Enter accepts the name there.
        m.Key(Qt::Key_N, Qt::AltModifier);
        m.Key(Qt::Key_Return);
    });
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path("archive/budget.acc"));
}

TEST_F(FileDialogTest, AFolderRemovedWhileTheDialogIsOpenIsToldAndTheListStays) {
    Make({"home.acc", "gone/"});
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    std::string message;
    TestModalHook hook([&](TestModal &m) {
        // The message comes up while OpenFolder below is at work, so this nested call must answer
        // it before the outer one can go on.
        if (m.Kind() == TestModalKind::MessageBox) {
            message = m.Text();
            m.Answer(IDOK);
            return;
        }
        // The folder goes after the dialog has listed it, so the list on the screen is out of date
        // when it is opened.
        ASSERT_EQ(::rmdir(Path("gone").c_str()), 0);
        m.OpenFolder("gone");
        EXPECT_EQ(m.Directory(), root);
        EXPECT_EQ(m.FileNames(), std::vector<std::string>{"home.acc"});
        EXPECT_TRUE(m.FolderNames().empty()) << "listed again without it";
        m.ChooseFile("home.acc");
    });
    ASSERT_TRUE(GetOpenFileName(&r.ofn));
    // The reason in brackets is the system's text for a missing path, followed by the path on its
    // own line.
    EXPECT_EQ(message, "This folder cannot be read (No such file or directory):\n" + Path("gone"));
}

// Names whose bytes are not all UTF-8 text: each is listed readably and handed back exactly.
struct ByteName {
    const char *name;
    // The name as it stands on the disk, without the extension.
    const char *bytes;
    // What the dialog shows for it, in UTF-8.
    const char *shown;
};
// The byte E9 alone is not valid UTF-8 and is shown as the letter é. A name that is valid UTF-8 is
// shown as it is, but a control character is replaced by a visible sign. Some literals are split
// because a hex escape takes in all the hex digits after it: "\xFF" followed directly by "end"
// would swallow the e.
const ByteName kByteNames[] = {
    {"Latin1Letter", "caf\xE9", "café"},
    {"Windows1252Quotes", "\x93hi\x94", "“hi”"},
    {"ByteFF",
     "\xFF"
     "end",
     "ÿend"},
    {"CutSequence", "euro\xE2\x82", "euroâ‚"},
    {"OverlongSlash",
     "a\xC0\xAF"
     "b",
     "aÀ¯b"},
    {"ControlCharacter", "line\x01two", "line\xEF\xBF\xBDtwo"},
    {"ValidUtf8", "Grüße", "Grüße"},
};
class ByteNames : public FileDialogTest, public testing::WithParamInterface<ByteName> {};

// The shown name can differ from the bytes on disk, so the dialog has to find its way back from
// one to the other, whether the name was picked or typed.
TEST_P(ByteNames, AreListedAsShownAndReturnedByteForByte) {
    const std::string name = std::string(GetParam().bytes) + ".acc";
    const std::string shown = std::string(GetParam().shown) + ".acc";
    Make({name});
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed as shown" : "clicked in the list");
        Request r(root, "ACCOUNT OPEN", kOpenFlags);
        // Filled while the dialog is up and compared after it has closed.
        std::vector<std::string> listed;
        TestModalHook hook([&](TestModal &m) {
            listed = m.FileNames();
            if (typed) {
                m.ChooseFile(shown);
                return;
            }
            m.ClickFile(shown);
            // The field holds the readable form, yet Enter must return the bytes of the file that
            // was clicked.
            EXPECT_EQ(m.FileNameText(), shown);
            m.Key(Qt::Key_Return);
        });
        ASSERT_TRUE(GetOpenFileName(&r.ofn));
        EXPECT_EQ(listed, std::vector<std::string>{shown});
        EXPECT_EQ(std::string(r.file), Path(name));
    }
}
INSTANTIATE_TEST_SUITE_P(FileDialogs, ByteNames, testing::ValuesIn(kByteNames),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, AFolderWhoseNameIsNotUtf8IsEnteredFromTheListOrByItsShownName) {
    // The bytes E9 and F4 are the Latin-1 letters of "dépôt".
    Make({"d\xE9p\xF4t/", "d\xE9p\xF4t/x.acc"});
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed as shown" : "double-clicked in the list");
        Request r(root, "ACCOUNT OPEN", kOpenFlags);
        TestModalHook hook([&](TestModal &m) {
            EXPECT_EQ(m.FolderNames(), std::vector<std::string>{"dépôt"});
            if (typed) {
                // The shown form is also understood as the folder part of a longer typed path.
                m.ChooseFile("dépôt/x.acc");
                return;
            }
            m.OpenFolder("dépôt");
            // Directory() reports the real bytes, while FolderNames() gives the readable form.
            EXPECT_EQ(m.Directory(), Path("d\xE9p\xF4t"));
            EXPECT_EQ(m.FileNames(), std::vector<std::string>{"x.acc"});
            m.ChooseFile("x.acc");
        });
        ASSERT_TRUE(GetOpenFileName(&r.ofn));
        EXPECT_EQ(std::string(r.file), Path("d\xE9p\xF4t/x.acc"));
    }
}

TEST_F(FileDialogTest, TwoNamesShownAlikeAreTwoFilesAndEachIsReturnedAsChosen) {
    Make({"caf\xC3\xA9.acc", "caf\xE9.acc"}); // the one name in UTF-8, then in Latin-1
    // Typed, the name is the UTF-8 one; the second line of the list is the other.
    for (bool second : {false, true}) {
        Request r(root, "ACCOUNT OPEN", kOpenFlags);
        TestModalHook hook([&](TestModal &m) {
            // Two entries with the same text: nothing in the listing tells them apart except their
            // order.
            EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"café.acc", "café.acc"}));
            if (!second) {
                m.ChooseFile("café.acc");
                return;
            }
            // Tab leads from the name field to the file list, as the focus test further down
            // checks for the whole round.
            m.Key(Qt::Key_Tab);
            EXPECT_EQ(FocusName(), "fileList");
            m.Key(Qt::Key_Down);
            // The first Down reaches the first line and this one the second.
            m.Key(Qt::Key_Down);
            // The field reads the same for either file, so Enter must go by the line chosen in the
            // list and not by the text.
            EXPECT_EQ(m.FileNameText(), "café.acc");
            m.Key(Qt::Key_Return);
        });
        ASSERT_TRUE(GetOpenFileName(&r.ofn));
        EXPECT_EQ(std::string(r.file), Path(second ? "caf\xE9.acc" : "caf\xC3\xA9.acc"));
    }
}

TEST_F(FileDialogTest, TheNameFieldHasTheFocusWithItsTextSelectedAndTabGoesRound) {
    Make({"start.acc"});
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    // ofn.lpstrFile points at this buffer, so the dialog opens with this name in its field.
    std::snprintf(r.file, sizeof r.file, "%s", "start.acc");
    std::vector<std::string> order;
    TestModalHook hook([&](TestModal &m) {
        EXPECT_EQ(FocusName(), "fileName");
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        // With the whole name selected, typing replaces it at once.
        EXPECT_EQ(edit->selectedText().toStdString(), "start.acc");
        // Five other parts and then the name field again: six steps close the round.
        for (int i = 0; i < 6; ++i) {
            m.Key(Qt::Key_Tab);
            order.push_back(FocusName());
        }
        m.Key(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "fileTypes");
        m.Key(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "fileName");
        m.Key(Qt::Key_Return);
    });
    ASSERT_TRUE(GetOpenFileName(&r.ofn));
    // This is the tab order a keyboard user relies on; a part added to the dialog changes this
    // list and the count of steps above.
    EXPECT_EQ(order, (std::vector<std::string>{"fileList", "fileTypes", "folderTree", "ok",
                                               "cancel", "fileName"}));
    EXPECT_EQ(std::string(r.file), Path("start.acc"));
}

// Every way out without a file answers 0 with no error and leaves the buffer alone.
struct Leaving {
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*leave)(TestModal &m);
};
const Leaving kLeavings[] = {
    {"CancelButton", [](TestModal &m) { m.Cancel(); }},
    {"Escape", [](TestModal &m) { m.Key(Qt::Key_Escape); }},
    {"EscapeInTheFileList",
     [](TestModal &m) {
         // Moves to the file list first, since a list could keep Escape for itself.
         m.Key(Qt::Key_Tab);
         m.Key(Qt::Key_Escape);
     }},
    {"CloseBox", [](TestModal &m) { m.Close(); }},
};
class Leavings : public FileDialogTest, public testing::WithParamInterface<Leaving> {};

TEST_P(Leavings, AnswerZeroWithNoErrorAndLeaveTheBuffer) {
    Make({"home.acc"});
    for (bool save : {false, true}) {
        Request r(root, save ? "ACCOUNT SAVE AS" : "ACCOUNT OPEN", save ? kSaveFlags : kOpenFlags);
        // A name already in the buffer makes a change visible; an empty buffer could not show that
        // it had been cleared.
        std::snprintf(r.file, sizeof r.file, "%s", "home.acc");
        TestModalHook hook([&](TestModal &m) {
            EXPECT_EQ(m.IsSave(), save);
            GetParam().leave(m);
            // Checked inside the lambda, so it is the way out under test that ended the dialog.
            EXPECT_TRUE(m.Ended());
        });
        EXPECT_FALSE(save ? GetSaveFileName(&r.ofn) : GetOpenFileName(&r.ofn));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_STREQ(r.file, "home.acc");
    }
}
INSTANTIATE_TEST_SUITE_P(FileDialogs, Leavings, testing::ValuesIn(kLeavings),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, APathFitsWithItsTerminatorOrIsRefusedWithBufferTooSmall) {
    Make({"home.acc"});
    const std::string path = Path("home.acc");
    // The size counts the terminator. A path of 31 characters is returned with a size of 32 and
    // refused with 31.
    for (DWORD size : {(DWORD)path.size() + 1, (DWORD)path.size()}) {
        SCOPED_TRACE(size);
        Request r(root, "ACCOUNT OPEN", kOpenFlags, size);
        TestModalHook hook([&](TestModal &m) { m.ChooseFile("home.acc"); });
        BOOL chosen = GetOpenFileName(&r.ofn);
        if (size > path.size()) {
            EXPECT_TRUE(chosen);
            EXPECT_EQ(CommDlgExtendedError(), 0u);
            EXPECT_EQ(std::string(r.file), path);
        } else {
            EXPECT_FALSE(chosen);
            EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
            // On refusal the buffer holds no shortened path that a caller could mistake for a real
            // one.
            EXPECT_STREQ(r.file, "");
        }
    }
}

struct Extension {
    const char *name;
    // Counted from 1 as in Request: 1 is *.acc, 2 is *.*.
    DWORD filterIndex;
    const char *defExt; // null: none asked for
    const char *typed;
    const char *result;
};
// The pattern's own extension comes first: *.acc gives budget.acc even with a default of "txt".
// *.* has none to give, so a plain default is used (budget.txt) and "*" adds nothing. A null
// default turns adding off altogether, and a name with a dot, even a last one as in "budget.", is
// left alone.
const Extension kExtensions[] = {
    {"AccountsPatternGivesAcc", 1, "*", "budget", "budget.acc"},
    {"AllFilesGivesNone", 2, "*", "budget", "budget"},
    {"AllFilesTakesAPlainDefault", 2, "txt", "budget", "budget.txt"},
    {"APatternExtensionWinsOverThePlainDefault", 1, "txt", "budget", "budget.acc"},
    {"ANameWithAnExtensionKeepsIt", 1, "*", "budget.old", "budget.old"},
    {"NoDefaultNoExtension", 1, nullptr, "budget", "budget"},
    {"ATrailingDotIsAnExtension", 1, "*", "budget.", "budget."},
};
class Extensions : public FileDialogTest, public testing::WithParamInterface<Extension> {};

TEST_P(Extensions, AreAddedToANameTypedWithoutOne) {
    const Extension &c = GetParam();
    Request r(root, "ACCOUNT SAVE AS", kSaveFlags);
    // Request set its own filter and default, so the case's values go in before the call.
    r.ofn.nFilterIndex = c.filterIndex;
    r.ofn.lpstrDefExt = c.defExt;
    TestModalHook hook([&](TestModal &m) { m.ChooseFile(c.typed); });
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path(c.result));
    // Typing a name must not change which filter is reported back.
    EXPECT_EQ(r.ofn.nFilterIndex, c.filterIndex);
}
INSTANTIATE_TEST_SUITE_P(FileDialogs, Extensions, testing::ValuesIn(kExtensions),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, TheTypeChosenWithTheKeysListsItsFilesAndComesBack) {
    Make({"home.acc", "notes.txt"});
    Request r(root, "ACCOUNT SAVE AS", kSaveFlags);
    TestModalHook hook([&](TestModal &m) {
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"home.acc"}));
        m.Key(Qt::Key_T, Qt::AltModifier);
        // Down moves from the accounts filter to the second one, and the files are listed anew
        // without Enter.
        m.Key(Qt::Key_Down);
        EXPECT_EQ(m.FileNames(), (std::vector<std::string>{"home.acc", "notes.txt"}));
        EXPECT_EQ(m.FileNameText(), "*.*") << "an empty field shows the pattern";
        m.ChooseFile("budget");
    });
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    // The filter the user ended on is written back to the caller's structure.
    EXPECT_EQ(r.ofn.nFilterIndex, 2u);
    // No extension is added, because *.* names none.
    EXPECT_EQ(std::string(r.file), Path("budget"));
}

// A refused name leaves the dialog open with a message naming the path, and the name field
// focused with its text selected for typing again.
struct Refusal {
    const char *name;
    bool save;
    DWORD flags;
    // Also the text expected to be selected in the field after the refusal.
    const char *typed;
    // The first line of the message; the full path of the typed name follows on the second.
    const char *said;
};
// In the last row home.acc exists but is a file, so it cannot serve as the folder of x.acc and is
// told of in the same words as a missing folder.
const Refusal kRefusals[] = {
    {"OpenAMissingFile", false, kOpenFlags, "missing.acc", "This file does not exist:"},
    {"OpenAMissingFileWithAccents", false, kOpenFlags, "café noël.acc",
     "This file does not exist:"},
    {"OpenInAMissingFolder", false, kOpenFlags, "nowhere/home.acc",
     "The folder of this file does not exist:"},
    {"SaveInAMissingFolder", true, kSaveFlags, "nowhere/home.acc",
     "The folder of this file does not exist:"},
    {"SaveInAFileTakenForAFolder", true, kSaveFlags, "home.acc/x.acc",
     "The folder of this file does not exist:"},
};
class Refusals : public FileDialogTest, public testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, KeepTheDialogOpenWithAMessage) {
    const Refusal &c = GetParam();
    Make({"home.acc"});
    Request r(root, c.save ? "ACCOUNT SAVE AS" : "ACCOUNT OPEN", c.flags);
    std::vector<std::string> messages;
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox) {
            messages.push_back(m.Text());
            // The message carries the dialog's own title, so the user can see what it belongs to.
            EXPECT_EQ(m.Caption(), c.save ? "ACCOUNT SAVE AS" : "ACCOUNT OPEN");
            EXPECT_EQ(m.Icon(), (UINT)MB_ICONEXCLAMATION);
            m.Answer(IDOK);
            return;
        }
        m.ChooseFile(c.typed);
        ASSERT_FALSE(m.Ended());
        EXPECT_EQ(FocusName(), "fileName");
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        // Selected as a whole, so the next key typed starts a new name.
        EXPECT_EQ(edit->selectedText().toStdString(), c.typed);
        // Ends the dialog in both modes: Open finds home.acc through the extension, and Save As
        // adds it. Save As asks nothing about the existing file, because OFN_OVERWRITEPROMPT is
        // not set.
        m.ChooseFile("home");
    });
    ASSERT_TRUE(c.save ? GetSaveFileName(&r.ofn) : GetOpenFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path("home.acc"));
    // Fatal on purpose: the next line reads messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::string(c.said) + "\n" + Path(c.typed));
}
INSTANTIATE_TEST_SUITE_P(FileDialogs, Refusals, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// Pastes text into the "File Name:" field in place of what it holds, as a user does with Ctrl+V.
void PasteFileName(TestModal &m, const std::string &text) {
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    // Emptying the field first makes the paste the whole of its text; Ctrl+V then goes to the
    // widget with the focus, which has to be this field.
    m.TypeFileName("");
    m.Key(Qt::Key_V, Qt::ControlModifier);
}

// The one message box a dialog shows, answered; its text and its place as it came up.
struct SeenBox {
    // The button SeenBox gives to the box, such as IDOK for a refusal or IDNO for a question.
    explicit SeenBox(int answerGiven) : answer(answerGiven) {}
    int answer;
    std::string text;
    QRect frame;
    // Meant as the first step of a hook lambda: it answers true when the modal was a message box
    // and has been dealt with, and the lambda then returns. For the dialog itself it answers false
    // and touches nothing. A later box would overwrite text and frame.
    bool Took(TestModal &m) {
        if (m.Kind() != TestModalKind::MessageBox)
            return false;
        text = m.Text();
        // Text and place are read before Answer, which ends the box.
        frame = m.Widget()->frameGeometry();
        m.Answer(answer);
        return true;
    }
    // A message naming a very long path shows the path's start and its end, with "..." between,
    // in a box that fits an 800 by 600 screen.
    void ExpectNamedInShort(const std::string &start, const std::string &end) const {
        // size() counts bytes, so letters outside ASCII use up more of the 256.
        EXPECT_LE(text.size(), 256u) << text;
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_TRUE(text.ends_with(end)) << text;
        EXPECT_NE(text.find("..."), std::string::npos) << text;
        EXPECT_LE(frame.width(), 800);
        EXPECT_LE(frame.height(), 600);
    }
};

TEST_F(FileDialogTest, AMegabyteNamePastedIsRefusedWithTheNameCutInASmallBox) {
    Make({"home.acc"});
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    SeenBox seen(IDOK);
    std::string field;
    TestModalHook hook([&](TestModal &m) {
        if (seen.Took(m))
            return;
        // Far longer than a file system takes for one name, and pasted because typing it key by
        // key would take too long.
        PasteFileName(m, "Start-" + std::string(1 << 20, 'n'));
        // The end of what the field holds typed again, as a user corrects a name's extension.
        m.Key(Qt::Key_End);
        // Eight letters go and the eight of "-end.acc" come in, so the length stays the same while
        // the end becomes recognisable.
        for (int i = 0; i < 8; ++i)
            m.Key(Qt::Key_Backspace);
        for (int key : {Qt::Key_Minus, Qt::Key_E, Qt::Key_N, Qt::Key_D, Qt::Key_Period, Qt::Key_A,
                        Qt::Key_C, Qt::Key_C})
            m.Key(key);
        // Read back from the field instead of being built here, to be compared after the refusal.
        field = m.FileNameText();
        m.Key(Qt::Key_Return);
        ASSERT_FALSE(m.Ended());
        EXPECT_EQ(m.FileNameText(), field) << "the name stays for correction";
        m.ChooseFile("home.acc");
    });
    ASSERT_TRUE(GetOpenFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path("home.acc"));
    // Without this the check of the message below could fail for the wrong reason.
    ASSERT_TRUE(field.ends_with("nnn-end.acc")) << "the paste and the keys reached the field";
    // Both ends of the path must survive the cut: the folder with the start of the name, and the
    // typed ending.
    seen.ExpectNamedInShort("This file does not exist:\n" + Path("Start-nnn"), "nnn-end.acc");
}

TEST_F(FileDialogTest, TheReplaceQuestionForADeepPathCutsThePathInASmallBox) {
    // Ten folders of 200 characters each, the file in the last one.
    std::string deep;
    // The folders run from a to j. Each name stays under the usual limit of 255 bytes, while the
    // whole path grows past 2000.
    for (char letter = 'a'; letter < 'a' + 10; ++letter) {
        deep += std::string(200, letter) + "/";
        // One level in each pass, because Make needs the parent to exist.
        Make({deep});
    }
    Make({deep + "home.acc"});
    // The path is much longer than the 256 bytes of the buffer. That does not matter here, because
    // the question is answered No and the dialog cancelled, so no path is returned.
    Request r(Path(deep), "SAVE", kSaveFlags | OFN_OVERWRITEPROMPT);
    SeenBox seen(IDNO);
    TestModalHook hook([&](TestModal &m) {
        if (seen.Took(m))
            return;
        m.ChooseFile("home.acc");
        ASSERT_FALSE(m.Ended());
        m.Cancel();
    });
    EXPECT_FALSE(GetSaveFileName(&r.ofn));
    // The last folder is j, so the cut path must end in its letters, the file name and the
    // unshortened question.
    seen.ExpectNamedInShort(Path("aaa"), "jjj/home.acc\nThis file already exists.\nReplace it?");
}

// A name with a control character in it (pasted: the keys do not type one) is refused by both
// dialogs with a message, the name left in the field with the first run of them selected (the
// field shows a line end as a space, a NUL as nothing); nothing is opened or returned, not even
// the account whose name is the part before a line end or a NUL.
struct ControlName {
    const char *name;
    // A std::string, because one case has a NUL in the middle.
    std::string pasted;   // UTF-8
    std::string selected; // after the refusal
};
// Only the first run is selected: both characters of a carriage return and line feed, but just the
// first of two separate tabs. The NUL case gives its length, 13, since a string built from the
// bare literal would end at the NUL and leave plain home.acc, a name that exists and would be
// accepted.
const ControlName kControlNames[] = {
    {"LineFeed", "budget\nmarch.acc", "\n"},
    {"LineFeedAfterAnAccount", "home.acc\n", "\n"},
    {"CarriageReturnAndLineFeed", "home.acc\r\n", "\r\n"},
    {"CarriageReturn", "budget\r.acc", "\r"},
    {"TwoTabs", "budget\t2026\t.acc", "\t"},
    {"NulAfterAnAccount", std::string("home.acc\0.txt", 13), std::string(1, '\0')},
    {"StartOfHeading", "\x01home.acc", "\x01"},
    {"Escape", "\x1B[31mred.acc", "\x1B"},
    {"UnitSeparator", "budget\x1F.acc", "\x1F"},
    {"Delete", "budget\x7F.acc", "\x7F"},
    {"NextLine", "budget\xC2\x85.acc", "\xC2\x85"},
    {"InTheFolderPart", "archive\n/home.acc", "\n"},
};
// Prints the case by name, which keeps raw control characters out of the test output.
void PrintTo(const ControlName &c, std::ostream *os) {
    *os << c.name;
}
class ControlNames : public FileDialogTest, public testing::WithParamInterface<ControlName> {};

TEST_P(ControlNames, AreRefusedAndLeftInTheFieldForCorrection) {
    const ControlName &c = GetParam();
    // Selection positions in a QLineEdit count QChars, not UTF-8 bytes, so the expected position
    // is looked up in this form.
    const QString pasted = QString::fromUtf8(c.pasted);
    Make({"home.acc", "archive/", "archive/home.acc"});
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save As" : "Open");
        Request r(root, save ? "ACCOUNT SAVE AS" : "ACCOUNT OPEN", save ? kSaveFlags : kOpenFlags);
        std::snprintf(r.file, sizeof r.file, "%s", "start.acc");
        SeenBox seen(IDOK);
        UINT icon = 0;
        TestModalHook hook([&](TestModal &m) {
            // The icon has to be read before Took answers the box.
            if (m.Kind() == TestModalKind::MessageBox)
                icon = m.Icon();
            if (seen.Took(m))
                return;
            PasteFileName(m, c.pasted);
            // Shows that the field kept the control characters; had the paste dropped them, the
            // name would be an ordinary one and the test would prove nothing.
            ASSERT_EQ(m.FileNameText(), c.pasted) << "the paste got in";
            m.Key(Qt::Key_Return);
            ASSERT_FALSE(m.Ended());
            EXPECT_EQ(m.FileNameText(), c.pasted);
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->objectName(), "fileName");
            // For the two tabs this is position 6, right after "budget".
            EXPECT_EQ(edit->selectionStart(), pasted.indexOf(QString::fromUtf8(c.selected)));
            EXPECT_EQ(edit->selectedText().toStdString(), c.selected);
            m.Cancel();
        });
        // The dialog was cancelled after the refusal, so it answers 0 with no error and the
        // starting name is still in the buffer.
        EXPECT_FALSE(save ? GetSaveFileName(&r.ofn) : GetOpenFileName(&r.ofn));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_STREQ(r.file, "start.acc");
        EXPECT_EQ(seen.text, "A file name cannot hold control characters, such as line ends or "
                             "tabs. The first of them in this name is selected.");
        EXPECT_EQ(icon, (UINT)MB_ICONEXCLAMATION);
    }
}
INSTANTIATE_TEST_SUITE_P(FileDialogs, ControlNames, testing::ValuesIn(kControlNames),
                         [](const auto &info) { return std::string(info.param.name); });

// Leaves all messages to the default handling: the frame is needed only as a window to own the
// dialog.
LRESULT PlainFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(FileDialogTest, ARefusalIsABoxOverTheDialogThatGivesTheDialogItsFocusBack) {
    Make({"home.acc"});
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainFrameProc;
    wc.lpszClassName = "FileDialogFrame";
    RegisterClass(&wc); // a second registration is refused, which is fine here
    HWND frame = CreateWindow("FileDialogFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              600, 500, 0, 0, PlatformInstance(), nullptr);
    // Lets the frame come up before a dialog is opened over it.
    TestPumpUntilIdle();
    Request r(root, "ACCOUNT OPEN", kOpenFlags);
    r.ofn.hwndOwner = frame;
    // Set in the lambda's first call, for the dialog, and read in the nested one, for the message
    // box.
    QWindow *dialogWindow = nullptr;
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox) {
            // The box belongs to the dialog and not to the frame, which keeps it above the dialog.
            EXPECT_EQ(m.Widget()->windowHandle()->transientParent(), dialogWindow);
            m.Answer(IDOK);
            return;
        }
        dialogWindow = m.Widget()->windowHandle();
        m.ChooseFile("missing.acc");
        // ChooseFile has returned, so the message box is gone and the dialog must be active again
        // without a click.
        EXPECT_TRUE(m.Widget()->isActiveWindow());
        EXPECT_EQ(FocusName(), "fileName");
        EXPECT_FALSE(IsWindowEnabled(frame)) << "the frame stays disabled under the dialog";
        m.ChooseFile("home.acc");
    });
    ASSERT_TRUE(GetOpenFileName(&r.ofn));
    // The frame is disabled only as long as the dialog is up.
    EXPECT_TRUE(IsWindowEnabled(frame));
    DestroyWindow(frame);
    TestPumpUntilIdle();
}

TEST_F(FileDialogTest, WithoutThePathFlagAMissingFolderIsTheCallersToReport) {
    // Without OFN_PATHMUSTEXIST the path comes back although its folder is missing, where the
    // Refusals cases get a message.
    Request r(root, "SAVE", OFN_HIDEREADONLY);
    TestModalHook hook([&](TestModal &m) { m.ChooseFile("nowhere/x.acc"); });
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    EXPECT_EQ(std::string(r.file), Path("nowhere/x.acc"));
}

TEST_F(FileDialogTest, OverwritePromptAsksAndNoKeepsTheDialogOpen) {
    Make({"home.acc"});
    Request r(root, "SAVE", kSaveFlags | OFN_OVERWRITEPROMPT);
    // Taken in order, one for each question, with asked as the index; the list must be as long as
    // the number of questions the test brings about.
    std::vector<int> answers = {IDNO, IDYES};
    size_t asked = 0;
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox) {
            EXPECT_EQ(m.Buttons(), (UINT)MB_YESNO);
            m.Answer(answers[asked++]);
            return;
        }
        m.ChooseFile("home.acc");
        // The first question was answered No, which returns the user to the dialog.
        EXPECT_FALSE(m.Ended());
        // The same name again brings the second question, and Yes ends the dialog.
        m.ChooseFile("home.acc");
    });
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    EXPECT_EQ(asked, 2u);
    EXPECT_EQ(std::string(r.file), Path("home.acc"));
}

TEST_F(FileDialogTest, ManyOpeningsLeaveNoWidgetBehind) {
    Make({"home.acc", "archive/"});
    // Widgets still waiting to be deleted from earlier work would make the first count too high.
    TestPumpUntilIdle();
    const qsizetype before = QApplication::allWidgets().size();
    // A hundred rounds, so that even one widget left by each opening stands out clearly.
    for (int i = 0; i < 100; ++i) {
        Request r(root, "ACCOUNT OPEN", kOpenFlags);
        TestModalHook hook([&](TestModal &m) {
            // Changing the folder fills the lists again, so entries made after the opening are
            // covered too.
            m.OpenFolder("archive");
            m.Key(Qt::Key_Escape);
        });
        EXPECT_FALSE(GetOpenFileName(&r.ofn));
    }
    TestPumpUntilIdle();
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

// Both dialogs fit a screen of 800 by 600 with every part whole. For review by eye:
// TWK_GRAB_DIR=/some/dir keeps a picture of each there.
TEST_F(FileDialogTest, BothDialogsFitTheSmallScreen) {
    // The long name tests whether the contents of the list can push the dialog wider than the
    // screen.
    Make({"home.acc", "a rather long account name for the year 2026.acc", "archive/"});
    for (bool save : {false, true}) {
        Request r(root, save ? "ACCOUNT SAVE AS" : "ACCOUNT OPEN", save ? kSaveFlags : kOpenFlags);
        TestModalHook hook([&](TestModal &m) {
            QWidget *dialog = m.Widget();
            QRect screen = dialog->screen()->geometry();
            EXPECT_LE(dialog->frameGeometry().width(), screen.width());
            EXPECT_LE(dialog->frameGeometry().height(), screen.height());
            // The size alone is not enough: a dialog that fits could still be placed partly
            // outside.
            EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << "on the screen";
            // Without the variable no picture is taken and the checks above are the whole test.
            if (const char *dir = std::getenv("TWK_GRAB_DIR")) {
                EXPECT_TRUE(TestGrabWidget(dialog, std::string(dir) +
                                                       (save ? "/saveas.png" : "/open.png")));
            }
            // The pictures are taken before this, while the dialog is still up.
            m.Cancel();
        });
        EXPECT_FALSE(save ? GetSaveFileName(&r.ofn) : GetOpenFileName(&r.ofn));
    }
}

} // namespace
