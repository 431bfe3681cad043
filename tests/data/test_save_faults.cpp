// Saves under fault on real file systems: a write that fails midway, a full disk, a read-only
// folder, a directory standing where the account file is. Each leaves the account file and its
// backup byte for byte as they were, no temporary file behind, and save answers nonzero with
// errno telling why. A symbolic link as the account file updates the file it points to and
// stays a link. Each save runs in a child process, which may enter a mount namespace of its own.
#include "fault_account.h"
#include "fault_folder.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The contents that the cases save over: the account as it was, its backup, and the new one.
struct Contents {
    std::string old_account, old_backup, new_account;
};

const Contents &TheContents() {
    static const Contents contents = [] {
        Contents c;
        std::string folder = FaultMakeFolder();
        for (auto [count, bytes] : {std::pair{5, &c.old_account}, std::pair{2, &c.old_backup},
                                    std::pair{600, &c.new_account}}) {
            FaultAccount account;
            FaultAppendMany(account, count);
            FaultSave(account, folder + "/make.acc");
            FaultReadFile(folder + "/make.acc", *bytes);
        }
        FaultRemoveFolder(folder);
        return c;
    }();
    return contents;
}

// A folder as a map from relative path to "f" + content, "d", or "l" + link target.
using Tree = std::map<std::string, std::string>;

void AddToSnapshot(Tree &tree, const fs::path &root, const fs::path &folder) {
    std::error_code ec;
    for (const fs::directory_entry &e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().lexically_relative(root).string();
        fs::file_status status = e.symlink_status(ec);
        if (fs::is_symlink(status)) {
            tree[name] = "l" + fs::read_symlink(e.path(), ec).string();
        } else if (fs::is_directory(status)) {
            tree[name] = "d";
            AddToSnapshot(tree, root, e.path());
        } else {
            std::string bytes;
            FaultReadFile(e.path().string(), bytes);
            tree[name] = "f" + bytes;
        }
    }
}

Tree Snapshot(const std::string &folder) {
    Tree tree;
    AddToSnapshot(tree, folder, folder);
    return tree;
}

void Put(std::string &out, const std::string &text) {
    out += std::to_string(text.size()) + ":" + text;
}

bool Take(const std::string &in, size_t &at, std::string &text) {
    size_t colon = in.find(':', at);
    if (colon == std::string::npos)
        return false;
    size_t length = std::stoul(in.substr(at, colon - at));
    text = in.substr(colon + 1, length);
    at = colon + 1 + length;
    return text.size() == length;
}

// What a save in the child process did.
struct Outcome {
    std::string skipped; // why the case could not be set up here; empty when it ran
    int answer = 0;
    int error = 0;
    Tree before, after;
};

std::string Encode(const Outcome &o) {
    std::string out;
    Put(out, o.skipped);
    Put(out, std::to_string(o.answer));
    Put(out, std::to_string(o.error));
    for (const Tree *tree : {&o.before, &o.after}) {
        Put(out, std::to_string(tree->size()));
        for (const auto &[name, entry] : *tree) {
            Put(out, name);
            Put(out, entry);
        }
    }
    return out;
}

bool Decode(const std::string &in, Outcome &o) {
    size_t at = 0;
    std::string answer, error, count, name, entry;
    if (!Take(in, at, o.skipped) || !Take(in, at, answer) || !Take(in, at, error))
        return false;
    o.answer = std::stoi(answer);
    o.error = std::stoi(error);
    for (Tree *tree : {&o.before, &o.after}) {
        if (!Take(in, at, count))
            return false;
        for (size_t n = std::stoul(count); n > 0; --n) {
            if (!Take(in, at, name) || !Take(in, at, entry))
                return false;
            (*tree)[name] = entry;
        }
    }
    return true;
}

// Steps run in the child; each answers why it cannot be done here, or empty.
using Step = std::function<std::string(const std::string &folder)>;

std::string Failed(const char *what) {
    return std::string(what) + ": " + strerror(errno);
}

std::string PrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0)
        return Failed("unshare(CLONE_NEWNS) refused");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Failed("making / private refused");
    return "";
}

Step SmallDisk(const char *options) {
    return [options](const std::string &folder) {
        std::string refused = PrivateMounts();
        if (refused.empty() && mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0)
            refused = Failed("mounting a tmpfs refused");
        return refused;
    };
}

std::string BindToItself(const std::string &folder) {
    std::string refused = PrivateMounts();
    if (refused.empty() && mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        refused = Failed("bind mount refused");
    return refused;
}

std::string ReadOnly(const std::string &folder) {
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return Failed("read-only remount refused");
    return "";
}

std::string FillDisk(const std::string &folder) {
    std::string filler(4096, 'F'), path = folder + "/filler";
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return Failed("cannot create the filler");
    while (fwrite(filler.data(), 1, filler.size(), f) == filler.size() && fflush(f) == 0) {
    }
    fclose(f);
    return "";
}

// A limit of `bytes`; a negative limit is that much less than the size of the new account.
Step FileSizeLimit(long bytes) {
    return [bytes](const std::string &) {
        signal(SIGXFSZ, SIG_IGN); // the write answers EFBIG instead
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max =
            bytes >= 0 ? bytes : TheContents().new_account.size() + bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return Failed("setrlimit refused");
        return std::string();
    };
}

// One entry of a folder before the save: a file of the given content ("=old" and "=backup" stand
// for the old account and its backup), a folder ("/" at the end of the name) or a link ("->"
// and its target).
struct Entry {
    std::string name;
    std::string content;
};

std::string Lay(const std::string &folder, const std::vector<Entry> &entries) {
    for (const Entry &e : entries) {
        std::string path = folder + "/" + e.name;
        std::error_code ec;
        if (e.name.back() == '/')
            fs::create_directories(path, ec);
        else if (e.content.rfind("->", 0) == 0)
            fs::create_symlink(e.content.substr(2), path, ec);
        else if (!FaultWriteFile(path, e.content == "=old"      ? TheContents().old_account
                                       : e.content == "=backup" ? TheContents().old_backup
                                                                : e.content))
            return Failed(("cannot write " + e.name).c_str());
        if (ec)
            return "cannot make " + e.name + ": " + ec.message();
    }
    return "";
}

struct FaultCase {
    const char *name;
    std::string account; // the name given to save, inside the folder
    std::vector<Entry> entries;
    Step prepare; // before the entries are laid: the mount namespace and what it mounts
    Step arm;     // after the entries are laid, before the snapshot and the save
    int error;    // the errno a failed save gives; 0 when the save must succeed
};

Outcome SaveInChild(const FaultCase &c, const std::string &folder) {
    FaultAccount account;
    FaultAppendMany(account, 600); // the same records as the new content
    int pipe_fds[2];
    Outcome outcome;
    if (pipe(pipe_fds) != 0) {
        outcome.skipped = Failed("pipe");
        return outcome;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(pipe_fds[0]);
        Outcome o;
        o.skipped = c.prepare ? c.prepare(folder) : "";
        if (o.skipped.empty())
            o.skipped = Lay(folder, c.entries);
        if (o.skipped.empty() && c.arm)
            o.skipped = c.arm(folder);
        if (o.skipped.empty()) {
            o.before = Snapshot(folder);
            o.answer = FaultSave(account, folder + "/" + c.account);
            o.error = errno;
            o.after = Snapshot(folder);
        }
        std::string bytes = Encode(o);
        for (size_t at = 0; at < bytes.size();) {
            ssize_t n = write(pipe_fds[1], bytes.data() + at, bytes.size() - at);
            if (n <= 0)
                _exit(2);
            at += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(pipe_fds[1]);
    std::string bytes;
    char chunk[65536];
    for (ssize_t n; (n = read(pipe_fds[0], chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saving child died";
    EXPECT_TRUE(Decode(bytes, outcome)) << "the child's report is cut";
    return outcome;
}

std::vector<FaultCase> Cases() {
    const std::vector<Entry> both = {{"Account.acc", "=old"}, {"Account.BAK", "=backup"}};
    std::vector<FaultCase> cases = {
        {"FileSizeLimitAtZero", "Account.acc", both, nullptr, FileSizeLimit(0), EFBIG},
        {"FileSizeLimitAtOneBuffer", "Account.acc", both, nullptr, FileSizeLimit(4096), EFBIG},
        {"FileSizeLimitPastOneBuffer", "Account.acc", both, nullptr, FileSizeLimit(4097), EFBIG},
        {"FileSizeLimitOneByteShort", "Account.acc", both, nullptr, FileSizeLimit(-1), EFBIG},
        {"FileSizeLimitOnFirstSave", "First.acc", {}, nullptr, FileSizeLimit(10000), EFBIG},
        {"DiskFillsDuringTheWrite", "Account.acc", both, SmallDisk("size=64k"), nullptr, ENOSPC},
        {"DiskFullBeforeTheSave", "Account.acc", both, SmallDisk("size=64k"), FillDisk, ENOSPC},
        {"DiskFullOnFirstSave", "First.acc", {}, SmallDisk("size=64k"), FillDisk, ENOSPC},
        {"NoInodeLeft", "Account.acc", both, SmallDisk("size=1m,nr_inodes=3"), nullptr, ENOSPC},
        {"ReadOnlyFolder", "Account.acc", both, BindToItself, ReadOnly, EROFS},
        {"ReadOnlyFolderOnFirstSave", "First.acc", {}, BindToItself, ReadOnly, EROFS},
        {"EmptyDirectoryWhereTheAccountIs",
         "Account.acc",
         {{"Account.acc/", ""}, {"Account.BAK", "=backup"}},
         nullptr,
         nullptr,
         EISDIR},
        {"FullDirectoryWhereTheAccountIs",
         "Account.acc",
         {{"Account.acc/", ""}, {"Account.acc/inside.acc", "=old"}},
         nullptr,
         nullptr,
         EISDIR},
    };
    return cases;
}

class SaveFault : public FaultFolderTest, public ::testing::WithParamInterface<size_t> {
  protected:
};

TEST_P(SaveFault, LeavesAccountAndBackupAsTheyWere) {
    const FaultCase c = Cases()[GetParam()];
    Outcome o = SaveInChild(c, folder_);
    if (!o.skipped.empty())
        GTEST_SKIP() << c.name << " cannot be set up on this machine: " << o.skipped;
    EXPECT_NE(o.answer, 0) << "save reported success";
    EXPECT_EQ(o.error, c.error) << strerror(o.error);
    ASSERT_FALSE(o.before.empty() && c.entries.size() > 0);
    EXPECT_EQ(o.after.size(), o.before.size()) << "a file was left behind or removed";
    for (const auto &[name, entry] : o.before) {
        auto it = o.after.find(name);
        ASSERT_NE(it, o.after.end()) << name << " is gone";
        EXPECT_TRUE(it->second == entry) << name << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(, SaveFault, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(Cases()[info.param].name);
                         });

// Symbolic links: the save succeeds, the file the link points to holds the new account, its own
// backup the old one, and the link stays as it was.
struct LinkCase {
    const char *name;
    std::vector<Entry> entries;
    const char *target; // where the new account must end up
    const char *backup; // where the old account must end up, or null when there was none
};

class SaveThroughLink : public SaveFault {};

std::vector<LinkCase> LinkCases() {
    return {
        {"RelativeLink",
         {{"real/", ""},
          {"real/Target.acc", "=old"},
          {"real/Target.BAK", "=backup"},
          {"Account.acc", "->real/Target.acc"}},
         "real/Target.acc",
         "real/Target.BAK"},
        {"LinkToALink",
         {{"real/", ""},
          {"real/Target.acc", "=old"},
          {"real/Middle.acc", "->Target.acc"},
          {"Account.acc", "->real/Middle.acc"}},
         "real/Target.acc",
         "real/Target.BAK"},
        {"DanglingLink",
         {{"real/", ""}, {"Account.acc", "->real/New.acc"}},
         "real/New.acc",
         nullptr},
    };
}

TEST_P(SaveThroughLink, UpdatesTheFileItPointsToAndStaysALink) {
    const LinkCase l = LinkCases()[GetParam()];
    FaultCase c{l.name, "Account.acc", l.entries, nullptr, nullptr, 0};
    Outcome o = SaveInChild(c, folder_);
    ASSERT_EQ(o.skipped, "");
    ASSERT_EQ(o.answer, 0) << strerror(o.error);
    Tree expected = o.before;
    expected[l.target] = "f" + TheContents().new_account;
    if (l.backup)
        expected[l.backup] = "f" + TheContents().old_account;
    EXPECT_EQ(o.after.size(), expected.size()) << "a file was left behind or removed";
    for (const auto &[name, entry] : expected) {
        auto it = o.after.find(name);
        ASSERT_NE(it, o.after.end()) << name << " is missing";
        EXPECT_TRUE(it->second == entry)
            << name << " holds " << it->second.substr(0, 40) << "... not " << entry.substr(0, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(, SaveThroughLink, ::testing::Range<size_t>(0, LinkCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(LinkCases()[info.param].name);
                         });

} // namespace
