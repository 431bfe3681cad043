// Speed of the two Sort menu sequences (kind then date, kind then number) on a generated account
// of 100,000 records, against std::stable_sort of the same node pointers with the same comparisons.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "data/INIT.h"
#include "data/SORT.h"

namespace {

constexpr int kRecords = 100000;

// The generated account, in its unsorted order, with its pending record; built once.
struct Account {
    std::vector<MainStruct *> records;
    MainStruct *pending = nullptr;
};

const Account &Generated() {
    static const Account account = [] {
        Account a;
        std::mt19937 random(1993);
        auto pick = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
        for (int i = 0; i < kRecords; ++i) {
            MainStruct *r = FInitMainStruct();
            r->id = static_cast<short>(1 + pick(14));
            snprintf(r->date, sizeof r->date, "%02u/%02u/%02u", 1 + pick(12), 1 + pick(31),
                     90 + pick(10));
            snprintf(r->number, sizeof r->number, "%u", 1 + pick(20000));
            snprintf(r->amount, sizeof r->amount, "%u.%02u", pick(1000), pick(100));
            a.records.push_back(r);
        }
        a.pending = FInitMainStruct();
        return a;
    }();
    return account;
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
    const Account &a = Generated();
    for (auto _ : state) {
        state.PauseTiming();
        MainStruct *tail = Relink(a);
        state.ResumeTiming();
        tail = FSortID(a.pending, tail);
        tail = second(a.pending, tail);
        benchmark::DoNotOptimize(tail);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The same two stable passes over a vector of the same node pointers.
void VectorSequence(benchmark::State &state,
                    bool (*second)(const MainStruct *, const MainStruct *)) {
    const Account &a = Generated();
    std::vector<MainStruct *> v;
    for (auto _ : state) {
        state.PauseTiming();
        v = a.records;
        state.ResumeTiming();
        std::stable_sort(v.begin(), v.end(), IdLess);
        std::stable_sort(v.begin(), v.end(), second);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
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

BENCHMARK(BM_FSortID_FSortDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort_ID_Date)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FSortID_FSortNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort_ID_Number)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
