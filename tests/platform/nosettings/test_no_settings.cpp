// The file dialogs keep no settings: run with HOME and XDG_CONFIG_HOME on an empty folder of
// their own (and the other XDG folders under it), the folder stays empty however the dialogs
// are used, also once the program's toolkit has shut down.
#include "platform/TESTSUPPORT.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string g_home;

std::vector<std::string> Written() {
    std::vector<std::string> found;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(g_home))
        found.push_back(entry.path().string());
    return found;
}

std::string MakeFolder(const char *pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    return ::mkdtemp(path.data()) ? path : std::string();
}

TEST(NoSettings, OpenAndSaveAsWriteNothingUnderHome) {
    ASSERT_TRUE(Written().empty());
    const std::string accounts = MakeFolder("twk-accounts-XXXXXX");
    ASSERT_FALSE(accounts.empty());
    std::filesystem::create_directory(accounts + "/archive");
    ::close(::open((accounts + "/home.acc").c_str(), O_WRONLY | O_CREAT, 0644));

    char file[256] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = 72;
    ofn.lpstrFilter = "Accounts (*.acc)\0*.acc\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = accounts.c_str();
    ofn.lpstrDefExt = "*";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ofn.lpstrTitle = "ACCOUNT OPEN";
    // A folder entered and left, the other type chosen, a refusal, then a file.
    TestModalHook open([&](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox) {
            m.Answer(IDOK);
            return;
        }
        m.ChooseFile("archive");
        m.ChooseFile("..");
        m.Key(Qt::Key_T, Qt::AltModifier);
        m.Key(Qt::Key_Down);
        m.ChooseFile("missing.acc");
        m.ChooseFile("home.acc");
    });
    EXPECT_TRUE(GetOpenFileName(&ofn));
    EXPECT_TRUE(Written().empty());

    EXPECT_EQ(ofn.nFilterIndex, 2u);
    file[0] = 0;
    ofn.nFilterIndex = 1;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    ofn.lpstrTitle = "ACCOUNT SAVE AS";
    for (bool cancel : {false, true}) {
        TestModalHook save([&](TestModal &m) {
            if (cancel)
                m.Cancel();
            else
                m.ChooseFile("new");
        });
        GetSaveFileName(&ofn);
        TestPumpUntilIdle();
        EXPECT_TRUE(Written().empty());
    }
    EXPECT_STREQ(file, (accounts + "/new.acc").c_str());
    std::filesystem::remove_all(accounts);
}

} // namespace

int main(int argc, char **argv) {
    g_home = MakeFolder("twk-home-XXXXXX");
    if (g_home.empty())
        return 1;
    setenv("HOME", g_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", g_home.c_str(), 1);
    for (const char *name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        unsetenv(name);
    int result = TestMain(argc, argv);
    // The toolkit may still write when it shuts down.
    delete qApp;
    for (const std::string &path : Written()) {
        std::fprintf(stderr, "written under HOME: %s\n", path.c_str());
        result = 1;
    }
    std::filesystem::remove_all(g_home);
    return result;
}
