// Reading and writing a generated account of 100,000 and of 1,000,000 records against the bare
// costs of the same I/O.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/LOAD.h"
#include "data/SAVE.h"
#include "generated_account.h"

namespace {

std::string Folder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/twk-bench-XXXXXX";
        std::string made = mkdtemp(pattern);
        static std::string removed_at_exit;
        removed_at_exit = made;
        std::atexit([] { std::system(("rm -rf '" + removed_at_exit + "'").c_str()); });
        return made;
    }();
    return folder;
}

// The whole file, read in chunks as a plain reader would.
std::string ReadBytes(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "rb");
    std::string content;
    char chunk[1 << 16];
    size_t n;
    while (f != nullptr && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        content.append(chunk, n);
    if (f != nullptr)
        std::fclose(f);
    return content;
}

// The generated account of `records` records, made once; only one size is kept at a time.
GeneratedAccount &Account(int records) {
    static std::unique_ptr<GeneratedAccount> account;
    static int size = 0;
    if (size != records) {
        account.reset();
        account = std::make_unique<GeneratedAccount>(records);
        size = records;
    }
    return *account;
}

// The generated account of `records` records saved once, as a file to read.
std::string SavedFile(int records) {
    static std::map<int, std::string> paths;
    auto it = paths.find(records);
    if (it != paths.end())
        return it->second;
    std::string p = Folder() + "/read" + std::to_string(records) + ".acc";
    GeneratedAccount &a = Account(records);
    save(a.pending, a.first, p.c_str(), a.chk, a.sav, a.mon, a.crd, a.types, a.types_length);
    paths[records] = p;
    return p;
}

void Sizes(benchmark::internal::Benchmark *b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// A reading of the file into a list of its own, and the list freed again.
struct Reading {
    explicit Reading(const std::string &path) {
        char b[4][20];
        char types[kTypeRows][kTypeNameSize];
        short length = 0;
        pending = load(first, first, path.c_str(), b[0], b[1], b[2], b[3], types, length);
    }
    ~Reading() {
        FClearAllStruct(first);
        delete pending;
    }
    MainStruct *first = FInitMainStruct();
    MainStruct *pending = nullptr;
};

void BM_Load(benchmark::State &state) {
    std::string path = SavedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto reading = std::make_unique<Reading>(path);
        benchmark::DoNotOptimize(reading->pending);
        state.PauseTiming();
        reading.reset();
        state.ResumeTiming();
    }
}
// The reading runs on several threads: its time is the time it takes, not this thread's.
BENCHMARK(BM_Load)->Apply(Sizes)->UseRealTime();

// The bare cost: read the same file and split it into tokens.
void BM_LoadBaseline_ReadAndTokenize(benchmark::State &state) {
    std::string path = SavedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string content = ReadBytes(path);
        size_t tokens = 0;
        const char *p = content.data(), *end = p + content.size();
        while (p < end) {
            while (p < end && std::isspace(static_cast<unsigned char>(*p)))
                p++;
            const char *start = p;
            while (p < end && !std::isspace(static_cast<unsigned char>(*p)))
                p++;
            tokens += p > start;
        }
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_LoadBaseline_ReadAndTokenize)->Apply(Sizes);

// The memory a reading of the file keeps its records in, had from the system as the reading has
// it (blocks of 2 MiB, their pages asked for at once) and given back: what no reading that keeps
// the records can do without. The blocks are counted from one reading of the file.
void BM_LoadBaseline_TheRecordsMemory(benchmark::State &state) {
    std::string path = SavedFile(static_cast<int>(state.range(0)));
    size_t blocks = 0;
    {
        Reading reading(path);
        blocks = FBlockCount();
    }
    constexpr size_t kBlock = size_t{2} << 20;
    std::vector<void *> mapped(blocks);
    for (auto _ : state) {
        for (void *&p : mapped) {
            p = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
#ifdef MADV_POPULATE_WRITE
            madvise(p, kBlock, MADV_POPULATE_WRITE);
#endif
        }
        state.PauseTiming();
        for (void *p : mapped)
            munmap(p, kBlock);
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_LoadBaseline_TheRecordsMemory)->Apply(Sizes);

void BM_Save(benchmark::State &state) {
    GeneratedAccount &a = Account(static_cast<int>(state.range(0)));
    std::string path = Folder() + "/write.acc";
    for (auto _ : state) {
        int rc = save(a.pending, a.first, path.c_str(), a.chk, a.sav, a.mon, a.crd, a.types,
                      a.types_length);
        benchmark::DoNotOptimize(rc);
    }
}
BENCHMARK(BM_Save)->Apply(Sizes);

// The bare cost: the same bytes in one buffered write, flushed to disk as a save is.
void BM_SaveBaseline_OneWrite(benchmark::State &state) {
    std::string bytes = ReadBytes(SavedFile(static_cast<int>(state.range(0))));
    std::string path = Folder() + "/plain.acc";
    for (auto _ : state) {
        FILE *f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveBaseline_OneWrite)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
