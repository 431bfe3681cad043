// Importing a bank's statement into a generated account: reading a file of 100,000 lines (CSV
// with its rules file, OFX, QIF) and matching it against an account of 100,000 records read from
// its file, beside `load` of that file; and the matching alone at 10,000,
// 100,000 and 1,000,000 lines and records, whose growth is fitted to n log n.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/LOAD.h"
#include "data/SAVE.h"
#include "generated_statement.h"
#include "import/MATCH.h"
#include "import/RD_CSV.h"
#include "import/RD_OFX.h"
#include "import/RD_QIF.h"

namespace {

// A folder of its own for the files, removed with what is in it when the program ends.
class Scratch {
  public:
    Scratch() {
        char pattern[] = "/tmp/twk-ibench-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            path_ = pattern;
    }
    ~Scratch() {
        if (!path_.empty())
            std::system(("rm -rf '" + path_ + "'").c_str());
    }
    std::string File(const std::string &name, const std::string &bytes) const {
        std::string p = path_ + "/" + name;
        FILE *f = std::fopen(p.c_str(), "wb");
        if (f != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return p;
    }
    const std::string &Path() const { return path_; }

  private:
    std::string path_;
};

Scratch &Files() {
    static Scratch scratch;
    return scratch;
}

// A statement file read whole, as the import command reads it.
std::string Slurp(const std::string &path) {
    std::string bytes;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(f)));
    std::rewind(f);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

// An account as the program holds it once it has read its file.
struct LoadedAccount {
    MainStruct *first = nullptr, *pending = nullptr;
    char starts[4][20] = {};
    char types[kTypeRows][kTypeNameSize] = {};
    short types_length = 0;

    explicit LoadedAccount(const std::string &file) {
        first = FInitMainStruct();
        pending = load(first, first, file.c_str(), starts[0], starts[1], starts[2], starts[3],
                       types, types_length);
    }
    ~LoadedAccount() {
        FClearAllStruct(first);
        delete pending;
    }
};

// The account of n records, its statement of n lines, and their files; one size at a time. The
// statements are imported into the account read back from its file, as the program imports
// into the account it has open.
struct Fixture {
    GeneratedAccount account;
    GeneratedStatement statement;
    std::string account_file, csv, rules, ofx, qif;
    std::unique_ptr<LoadedAccount> loaded;

    explicit Fixture(int n) : account(n), statement(account, n) {
        std::string tag = std::to_string(n);
        account_file = Files().File("account" + tag + ".acc", "");
        save(account.pending, account.first, account_file.c_str(), account.chk, account.sav,
             account.mon, account.crd, account.types, account.types_length);
        loaded = std::make_unique<LoadedAccount>(account_file);
    }
    // The statement files are written when first wanted: the matching alone needs none.
    void WriteStatements() {
        if (!csv.empty())
            return;
        std::string tag = std::to_string(statement.Lines().size());
        csv = Files().File("statement" + tag + ".csv", statement.Csv());
        rules = Files().File("statement" + tag + ".csv.rules", GeneratedStatement::CsvRules());
        ofx = Files().File("statement" + tag + ".ofx", statement.Ofx());
        qif = Files().File("statement" + tag + ".qif", statement.Qif());
    }
    ImportAccount View() {
        LoadedAccount &a = *loaded;
        return {.head = a.pending,
                .tail = a.first,
                .starts = FLedgerStarts<char>(a.starts[0], a.starts[1], a.starts[2], a.starts[3]),
                .types = a.types,
                .types_length = a.types_length};
    }
};

Fixture &At(int n) {
    static std::unique_ptr<Fixture> fixture;
    if (fixture == nullptr || fixture->statement.Lines().size() != static_cast<size_t>(n)) {
        fixture.reset();
        fixture = std::make_unique<Fixture>(n);
    }
    return *fixture;
}

ImportOptions Checking() {
    ImportOptions options;
    options.ledger = Ledger::checking;
    return options;
}

// What the plan did, beside the times; a plan that was refused stops the benchmark.
void Count(benchmark::State &state, const ImportPlan &plan) {
    if (!plan.ok()) {
        state.SkipWithError(plan.error.c_str());
        return;
    }
    state.counters["added"] = static_cast<double>(plan.added);
    state.counters["cleared"] = static_cast<double>(plan.cleared);
    state.counters["already"] = static_cast<double>(plan.already);
}

// The baseline: load of the account file that holds the same records.
void BM_Load(benchmark::State &state) {
    Fixture &f = At(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MainStruct *first = FInitMainStruct();
        char starts[4][20];
        char types[kTypeRows][kTypeNameSize];
        short types_length = 0;
        MainStruct *pending = load(first, first, f.account_file.c_str(), starts[0], starts[1],
                                   starts[2], starts[3], types, types_length);
        benchmark::DoNotOptimize(pending);
        state.PauseTiming();
        FClearAllStruct(first);
        delete pending;
        state.ResumeTiming();
    }
}

// Reading the statement file with `read` and, when `match`, planning its import into the
// account.
template <typename Read>
void ReadAndMatch(benchmark::State &state, const std::string Fixture::*file, Read read,
                  bool match) {
    Fixture &f = At(static_cast<int>(state.range(0)));
    f.WriteStatements();
    ImportAccount account = f.View();
    for (auto _ : state) {
        auto reading = std::make_unique<StatementRead>(read(Slurp(f.*file), f));
        std::unique_ptr<ImportPlan> plan;
        if (match)
            plan = std::make_unique<ImportPlan>(FPlanImport(*reading, account, Checking()));
        benchmark::DoNotOptimize(reading->statements);
        state.PauseTiming();
        if (!reading->ok())
            state.SkipWithError(reading->error.c_str());
        else if (plan != nullptr)
            Count(state, *plan);
        plan.reset();
        reading.reset();
        state.ResumeTiming();
    }
}

StatementRead ReadCsv(const std::string &bytes, const Fixture &f) {
    return FReadCsv(bytes, Slurp(f.rules));
}
StatementRead ReadOfx(const std::string &bytes, const Fixture &) {
    return FReadOfx(bytes);
}
StatementRead ReadQif(const std::string &bytes, const Fixture &) {
    return FReadQif(bytes);
}

void BM_ImportCsv(benchmark::State &state) {
    ReadAndMatch(state, &Fixture::csv, ReadCsv, true);
}
void BM_ImportOfx(benchmark::State &state) {
    ReadAndMatch(state, &Fixture::ofx, ReadOfx, true);
}
void BM_ImportQif(benchmark::State &state) {
    ReadAndMatch(state, &Fixture::qif, ReadQif, true);
}
// The reading alone, to tell its share from the matching's.
void BM_ReadCsv(benchmark::State &state) {
    ReadAndMatch(state, &Fixture::csv, ReadCsv, false);
}
void BM_ReadOfx(benchmark::State &state) {
    ReadAndMatch(state, &Fixture::ofx, ReadOfx, false);
}
void BM_ReadQif(benchmark::State &state) {
    ReadAndMatch(state, &Fixture::qif, ReadQif, false);
}

// The matching alone, of lines already read.
void BM_Match(benchmark::State &state) {
    Fixture &f = At(static_cast<int>(state.range(0)));
    ImportAccount account = f.View();
    for (auto _ : state) {
        auto plan =
            std::make_unique<ImportPlan>(FPlanImport(f.statement.read, account, Checking()));
        benchmark::DoNotOptimize(plan->added);
        state.PauseTiming();
        Count(state, *plan);
        plan.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// The sizes are run in order, so that each is generated once for all the benchmarks of it.
BENCHMARK(BM_Load)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOfx)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportQif)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsv)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOfx)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadQif)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Match)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
