// Saving on a file system without hard links: a child saves under ptrace, every link() answers
// EPERM as such a file system does, and the k-th rename of the save fails, for every k. After
// each failure the account file and its backup hold what they held before, and nothing else is
// left in the folder; without a failure the old account becomes the backup.
#include "fault_account.h"
#include "fault_folder.h"

#include "data/SAVE.h"

#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

#if defined(__x86_64__)

bool IsLink(long nr) {
    return nr == SYS_link || nr == SYS_linkat;
}
bool IsRename(long nr) {
    return nr == SYS_rename || nr == SYS_renameat || nr == SYS_renameat2;
}

// Saves `account` to `path` in a traced child in which links fail with EPERM and the
// `failing`-th rename (from 1; 0 for none) fails with EIO, or, with `kill`, the child is killed
// on entering it. Answers the child's exit status: 0 when save answered 0, 1 when it answered
// nonzero, -1 when the child died.
int SaveWithoutLinks(FaultAccount &account, const std::string &path, int failing,
                     bool kill = false) {
    pid_t pid = fork();
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        _exit(FaultSave(account, path) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int renames = 0;
    bool entering = true;
    long forced = 0; // the error the call being skipped answers, or 0
    for (;;) {
        ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
        if (waitpid(pid, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status))
            break;
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80))
            continue;
        user_regs_struct regs{};
        ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        if (entering) {
            long nr = static_cast<long>(regs.orig_rax);
            forced = 0;
            if (IsLink(nr))
                forced = EPERM;
            else if (IsRename(nr) && ++renames == failing && kill) {
                ::kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            } else if (IsRename(nr) && renames == failing)
                forced = EIO;
            if (forced != 0) {
                regs.orig_rax = static_cast<unsigned long long>(-1); // the call is not made
                ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
            }
        } else if (forced != 0) {
            regs.rax = static_cast<unsigned long long>(-forced);
            ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
        }
        entering = !entering;
    }
    if (!WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> Names(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveWithoutLinksTest : public FaultFolderTest {};

TEST_F(SaveWithoutLinksTest, AFailedRenameLeavesTheAccountAndItsOldBackupAsTheyWere) {
    FaultAccount account;
    FaultAppendMany(account, 50);
    const std::string path = folder_ + "/Account.acc", backup = folder_ + "/Account.BAK";
    struct {
        const char *name;
        bool had_backup;
        int renames; // the renames of a save that succeeds
    } cases[] = {{"with an old backup", true, 3}, {"without a backup", false, 2}};
    for (const auto &c : cases) {
        for (int failing = 0; failing <= c.renames; failing++) {
            SCOPED_TRACE(std::string(c.name) + ", rename " + std::to_string(failing) + " fails");
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directory(folder_);
            ASSERT_TRUE(FaultWriteFile(path, "TWK old account\n"));
            if (c.had_backup) {
                ASSERT_TRUE(FaultWriteFile(backup, "TWK old backup\n"));
            }
            int result = SaveWithoutLinks(account, path, failing);
            std::string account_bytes, backup_bytes;
            FaultReadFile(path, account_bytes);
            bool has_backup = FaultReadFile(backup, backup_bytes);
            if (failing == 0) {
                EXPECT_EQ(result, 0);
                EXPECT_NE(account_bytes.find("CHECKING_CHECK"), std::string::npos);
                EXPECT_EQ(backup_bytes, "TWK old account\n");
            } else {
                EXPECT_EQ(result, 1) << "the failed save is reported";
                EXPECT_EQ(account_bytes, "TWK old account\n");
                EXPECT_EQ(has_backup, c.had_backup);
                if (c.had_backup) {
                    EXPECT_EQ(backup_bytes, "TWK old backup\n") << "the old backup is kept";
                }
            }
            std::vector<std::string> names = {"Account.acc"};
            if (failing == 0 || c.had_backup)
                names.insert(names.begin(), "Account.BAK");
            EXPECT_EQ(Names(folder_), names) << "nothing else is left";
        }
    }
}

// A save killed at each of its renames: what it left is found at the next opening. The new
// content is whole by then and newer than the file, so it is offered, also when the kill left
// no account file at all (the old file had become the backup and the new one had no name yet);
// the tidying leaves the account and its backup only, the old backup back under its name when it
// had been moved aside.
TEST_F(SaveWithoutLinksTest, AKilledSaveLeavesItsNewContentToBeOfferedWhenTheFileIsMissing) {
    FaultAccount account;
    FaultAppendMany(account, 50);
    const std::string path = folder_ + "/Account.acc", backup = folder_ + "/Account.BAK";
    std::string saved;
    ASSERT_EQ(SaveWithoutLinks(account, path, 0), 0);
    ASSERT_TRUE(FaultReadFile(path, saved));
    for (int killed_at = 1; killed_at <= 3; killed_at++) {
        SCOPED_TRACE("killed at rename " + std::to_string(killed_at));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        ASSERT_TRUE(FaultWriteFile(path, "TWK old account\n"));
        ASSERT_TRUE(FaultWriteFile(backup, "TWK old backup\n"));
        ASSERT_EQ(SaveWithoutLinks(account, path, killed_at, true), -1);
        bool missing = access(path.c_str(), F_OK) != 0;
        EXPECT_EQ(missing, killed_at == 3) << "the third rename is the one the file waits for";
        const std::string offered = FSaveLeftovers(path.c_str());
        EXPECT_FALSE(offered.empty());
        std::string bytes, backup_bytes;
        if (!offered.empty()) {
            FaultReadFile(offered, bytes);
            EXPECT_EQ(bytes, saved) << "the offered file is not the new account";
            unlink(offered.c_str());
        }
        FaultReadFile(backup, backup_bytes);
        EXPECT_EQ(backup_bytes, killed_at < 3 ? "TWK old backup\n" : "TWK old account\n");
        std::vector<std::string> names = {"Account.BAK"};
        if (!missing)
            names.push_back("Account.acc");
        EXPECT_EQ(Names(folder_), names) << "nothing else is left";
    }
}

#endif

} // namespace
