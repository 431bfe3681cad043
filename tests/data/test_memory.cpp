// Memory given back: clearing a large account, as New and Open do, returns its pages to the
// system. Each case runs in a process started afresh for it, so that the resident set it measures
// is that of a program which did only this.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/LOAD.h"
#include "data/SAVE.h"
#include "list_fixture.h"

namespace {

// A figure of this process's status in kB: "VmRSS" (the resident set), "VmSize" (the address
// space).
long StatusKb(const char *key) {
    FILE *f = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    size_t length = std::strlen(key);
    while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, key, length) == 0 && line[length] == ':')
            kb = std::atol(line + length + 1);
    }
    if (f != nullptr)
        std::fclose(f);
    return kb;
}

long ResidentKb() {
    return StatusKb("VmRSS");
}

// A case that measures this process's memory runs in a process started afresh for it, not in a
// fork of the test program: a fork inherits the heap that the tests before it left, with its holes
// and its rounding, so that what it measured would depend on the order of the tests. The process
// is this test program again, told by its environment which case to run on which file; the case
// runs at its start-up, before the tests' own set-up, and ends the process.
using FreshBody = std::string (*)(const std::string &path);

// Names a case's body by its number; runs it at once, and ends, when this process was started for
// it.
bool FreshCase(int which, FreshBody body) {
    const char *wanted = std::getenv("TWK_MEMORY_CASE");
    const char *path = std::getenv("TWK_MEMORY_FILE");
    const char *fd = std::getenv("TWK_MEMORY_FD");
    if (wanted == nullptr || path == nullptr || fd == nullptr || std::atoi(wanted) != which)
        return true;
    std::string out = body(path);
    ssize_t written = write(std::atoi(fd), out.data(), out.size());
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
}

// Starts this program afresh for case `which` on `path`; answers what the case wrote, or the way
// it ended.
std::string RunFresh(int which, const std::string &path) {
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("TWK_MEMORY_CASE", std::to_string(which).c_str(), 1);
        setenv("TWK_MEMORY_FILE", path.c_str(), 1);
        setenv("TWK_MEMORY_FD", std::to_string(fds[1]).c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer holds freed blocks back from reuse (and from the system) for a
        // while; the fresh process measures what the program gives back, so it holds none.
        std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=0").c_str(), 1);
#endif
        execl("/proc/self/exe", "twk_data_tests", "--gtest_filter=-*",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char chunk[512];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the fresh process ended otherwise: " + out;
    return out;
}

// A large account of every kind, with details and breakdowns, saved to `path`.
void WriteLargeAccount(const std::string &path, int records) {
    TestList list;
    for (int i = 0; i < records; i++) {
        MainStruct *r =
            list.Add(static_cast<short>(1 + i % 14), "101", "01/05/93", "12.50", "Food");
        FCopyField(r->order, "Corner Grocery Store");
        FCopyField(r->memo, "weekly shopping and a few more words");
        if (i % 5 == 0)
            r->detail = FInitDetailStruct();
    }
    char b[4][20] = {"1", "2", "3", "4"};
    char types[kTypeRows][kTypeNameSize] = {};
    ASSERT_EQ(save(list.pending, list.first, path.c_str(), b[0], b[1], b[2], b[3], types, 0), 0);
}

constexpr long kKeptKb = 1024;

std::string ClearLargeAccount(const std::string &path) {
    char b[4][20];
    char types[kTypeRows][kTypeNameSize];
    short length = 0;
    // What the program holds before any account: one small account loaded and cleared.
    {
        TestList small;
        small.Add(KIND_CHECK, "1");
        small.Add(KIND_CHECK, "2");
    }
    long start = ResidentKb();
    MainStruct *first = FInitMainStruct();
    MainStruct *pending = load(first, first, path.c_str(), b[0], b[1], b[2], b[3], types, length);
    if (pending == nullptr)
        return "the account did not load";
    long loaded = ResidentKb();
    // What the program makes while the account is open and keeps after it is cleared (its
    // windows' lines), which lies above the records on the heap.
    auto *kept = new std::vector<std::string>(kKeptKb / 4, std::string(4000, 'x'));
    // New and Open: the old pending record gets the fresh one as its successor, and every
    // record before the fresh one is freed.
    MainStruct *fresh = FInitMainStruct();
    pending->next = fresh;
    FClearAllStruct(first);
    long cleared = ResidentKb();
    delete fresh;
    delete kept;
    return std::to_string(start) + " " + std::to_string(loaded) + " " + std::to_string(cleared);
}
const bool kClearLargeAccount = FreshCase(0, ClearLargeAccount);

TEST(Memory, ClearingALargeLoadedAccountGivesItsMemoryBack) {
    char pattern[] = "/tmp/twk-memory-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/large.acc";
    const int kRecords = 200000;
    WriteLargeAccount(path, kRecords);
    std::string report = RunFresh(0, path);
    std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
    long start = 0, loaded = 0, cleared = 0;
    ASSERT_EQ(std::sscanf(report.c_str(), "%ld %ld %ld", &start, &loaded, &cleared), 3) << report;
    // The account held its records: far more than the program held before.
    EXPECT_GT(loaded - start, kRecords * 400L / 1024) << report;
    // Cleared, the resident set is back within a tenth of what it was before the account, but
    // for what the program still holds (and the heap's own rounding of it: as much again).
    EXPECT_LE(cleared - start, start / 10 + 2 * kKeptKb)
        << "start " << start << " kB, loaded " << loaded << " kB, cleared " << cleared << " kB";
}

} // namespace

namespace {

constexpr int kLargeRecords = 200000;

class LargeAccount : public ::testing::Test {
  protected:
    static constexpr int kRecords = kLargeRecords;
    void SetUp() override {
        char pattern[] = "/tmp/twk-blocks-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/large.acc";
        WriteLargeAccount(path_, kRecords);
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    std::string folder_, path_;
};

std::string ReadTwice(const std::string &path) {
    long resident[2] = {0, 0};
    for (long &peak : resident) {
        char b[4][20];
        char types[kTypeRows][kTypeNameSize];
        short length = 0;
        MainStruct *first = FInitMainStruct();
        MainStruct *pending =
            load(first, first, path.c_str(), b[0], b[1], b[2], b[3], types, length);
        if (pending == nullptr)
            return "the account did not load";
        peak = ResidentKb();
        long records = 0, from_blocks = 0;
        for (MainStruct *r = first; r->next != nullptr; r = r->next) {
            records++;
            from_blocks += FIsBlockRecord(r);
        }
        if (records != kLargeRecords || FIsBlockRecord(first) || FIsBlockRecord(pending))
            return "records " + std::to_string(records) +
                   ", the first or the pending record "
                   "from a block";
        if (from_blocks < kLargeRecords - 4096 || FBlockCount() == 0)
            return "only " + std::to_string(from_blocks) + " records from blocks";
        FClearAllStruct(first);
        if (FBlockCount() != 0)
            return std::to_string(FBlockCount()) + " blocks left after clearing";
        delete pending;
    }
    return std::to_string(resident[0]) + " " + std::to_string(resident[1]);
}
const bool kReadTwice = FreshCase(1, ReadTwice);

// The records of a large account come from blocks; the pending record at its end and the first
// records from the heap. Clearing frees every record, so that no block is left, and a second
// reading takes no more memory than the first.
TEST_F(LargeAccount, BlocksAreFreedWithTheirLastRecordAndTheirMemoryReused) {
    std::string report = RunFresh(1, path_);
    long first = 0, second = 0;
    ASSERT_EQ(std::sscanf(report.c_str(), "%ld %ld", &first, &second), 2) << report;
    EXPECT_LE(second, first + first / 20) << "first reading " << first << " kB, second " << second;
}

std::string ReadUnderALimit(const std::string &path) {
    char b[4][20];
    char types[kTypeRows][kTypeNameSize];
    short length = 0;
    MainStruct *first = FInitMainStruct();
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(StatusKb("VmSize") + 48 * 1024) * 1024;
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return "no limit";
    errno = 0;
    MainStruct *pending = load(first, first, path.c_str(), b[0], b[1], b[2], b[3], types, length);
    int error = errno;
    if (pending == nullptr)
        return std::string("nothing read: ") + std::strerror(error);
    long records = 0;
    MainStruct *last = first;
    for (; last->next != nullptr; last = last->next) {
        records++;
        if (last->id < 1 || last->id > 14 || (FKindHasDeposit(last->id) && !last->deposit))
            return "record " + std::to_string(records) + " is not whole";
    }
    bool blank = last == pending && pending->id == 0 && pending->detail == nullptr &&
                 pending->deposit == nullptr && !FIsBlockRecord(pending);
    FClearAllStruct(first);
    delete pending;
    return std::to_string(records) + " " + std::to_string(error) + " " +
           (blank ? "blank" : "not-blank") + " " + std::to_string(FBlockCount());
}
const bool kReadUnderALimit = FreshCase(2, ReadUnderALimit);

// When no more blocks can be had (the address space is limited), reading stops as it does when
// any record cannot be allocated: the records read so far stay whole, followed by a blank pending
// record from the heap, and errno says ENOMEM.
TEST_F(LargeAccount, ReadingStopsWholeWhenNoBlockCanBeHad) {
    std::string report = RunFresh(2, path_);
    long records = 0, error = 0, blocks = -1;
    char blank[16] = "";
    ASSERT_EQ(std::sscanf(report.c_str(), "%ld %ld %15s %ld", &records, &error, blank, &blocks), 4)
        << report;
    EXPECT_GT(records, 0);
    EXPECT_LT(records, kRecords);
    EXPECT_EQ(error, ENOMEM);
    EXPECT_STREQ(blank, "blank");
    EXPECT_EQ(blocks, 0);
}

} // namespace
