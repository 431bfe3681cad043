// Speed of the two Sort menu sequences (kind then date, kind then number) on the generated accounts
// of 100,000 and 1,000,000 records, against std::stable_sort of the same node pointers with the
// same comparisons.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "data/INIT.h"
#include "data/SORT.h"
#include "generated_account.h"

namespace {

// The generated account, with its records in their generated order; built once per size.
struct Account {
    GeneratedAccount generated;
    std::vector<MainStruct *> records;
    MainStruct *pending = generated.pending;

    explicit Account(int size) : generated(size) {
        for (MainStruct *r = generated.first; r != pending; r = r->next)
            records.push_back(r);
    }
    // The generated order again, so that the account frees every record from its first one.
    ~Account() {
        for (size_t i = 0; i + 1 < records.size(); ++i)
            records[i]->next = records[i + 1];
        records.back()->next = pending;
    }
};

// Only one size is kept at a time.
const Account &Generated(int size) {
    static std::unique_ptr<Account> account;
    if (account == nullptr || static_cast<int>(account->records.size()) != size) {
        account.reset();
        account = std::make_unique<Account>(size);
    }
    return *account;
}

// Links the records back into their generated order, the pending record last; answers the first.
MainStruct *Relink(const Account &a) {
    for (size_t i = 0; i + 1 < a.records.size(); ++i)
        a.records[i]->next = a.records[i + 1];
    a.records.back()->next = a.pending;
    a.pending->next = nullptr;
    return a.records.front();
}

bool IdLess(const MainStruct *a, const MainStruct *b) {
    return a->id < b->id;
}
bool DateLess(const MainStruct *a, const MainStruct *b) {
    return strcmp(a->date, b->date) < 0;
}
bool NumberLess(const MainStruct *a, const MainStruct *b) {
    return strcmp(a->number, b->number) < 0;
}

// The menu sequence on the list; every iteration starts from the generated order.
void ListSequence(benchmark::State &state, MainStruct *(*second)(MainStruct *, MainStruct *)) {
    const Account &a = Generated(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        MainStruct *tail = Relink(a);
        state.ResumeTiming();
        tail = FSortID(a.pending, tail);
        tail = second(a.pending, tail);
        benchmark::DoNotOptimize(tail);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same two stable passes over a vector of the same node pointers.
void VectorSequence(benchmark::State &state,
                    bool (*second)(const MainStruct *, const MainStruct *)) {
    const Account &a = Generated(static_cast<int>(state.range(0)));
    std::vector<MainStruct *> v;
    for (auto _ : state) {
        state.PauseTiming();
        v = a.records;
        state.ResumeTiming();
        std::stable_sort(v.begin(), v.end(), IdLess);
        std::stable_sort(v.begin(), v.end(), second);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FSortID_FSortDate(benchmark::State &state) {
    ListSequence(state, FSortDate);
}
void BM_StableSort_ID_Date(benchmark::State &state) {
    VectorSequence(state, DateLess);
}
void BM_FSortID_FSortNumber(benchmark::State &state) {
    ListSequence(state, FSortNumber);
}
void BM_StableSort_ID_Number(benchmark::State &state) {
    VectorSequence(state, NumberLess);
}

BENCHMARK(BM_FSortID_FSortDate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort_ID_Date)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FSortID_FSortNumber)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort_ID_Number)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
