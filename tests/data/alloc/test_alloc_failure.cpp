// When a record cannot be allocated, reading stops with a consistent list: exactly one blank
// pending record at its end, nothing leaked; the sorts sort all the same. This program replaces
// the allocation the records and the sorts use so that the k-th one fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "../list_fixture.h"
#include "data/LOAD.h"
#include "data/SORT.h"

#include "kth_allocation_fails.h"

// The file holds four pairs of a deposit (breakdown, one per-check detail, its own detail) and a
// check: five allocations per pair, twenty in all.
TEST(AllocationFailure, ReadingStopsWithOnePendingRecordAtTheEnd) {
    std::string path = "/tmp/twk-alloc-" + std::to_string(getpid()) + ".acc";
    std::string content = "TWK\nA 1\nB 2\nC 3\nD 4\nTYPE_BEGIN\nTYPE_END\n";
    for (int i = 0; i < 4; i++) {
        content += "CHECKING_DEPOSIT 1 1/1/93 x 5 _ _ n n 1 2 3 4 5 6 7 8 9 10 11 12 13 "
                   "DETAIL a b c d e f NO_DETAIL NO_DETAIL NO_DETAIL NO_DETAIL NO_DETAIL "
                   "DETAIL a b c d e f\n";
        content += "CHECKING_CHECK 2 1/1/93 x 5 _ _ n n NO_DETAIL\n";
    }
    WriteWhole(path, content);
    for (long k = 0; k <= 21; k++) {
        SCOPED_TRACE(k);
        MainStruct *first = FInitMainStruct();
        char b[4][20];
        char types[kTypeRows][kTypeNameSize];
        short length = 0;
        g_allocations_left = k;
        errno = 0;
        MainStruct *pending =
            load(first, first, path.c_str(), b[0], b[1], b[2], b[3], types, length);
        int error = errno;
        g_allocations_left = -1;
        ASSERT_NE(pending, nullptr);
        int records = 0;
        MainStruct *last = first;
        for (; last->next != nullptr; last = last->next) {
            // Every record read is whole: a deposit with its breakdown and both its details.
            records++;
            if (last->id == KIND_CHECKING_DEPOSIT) {
                ASSERT_NE(last->deposit, nullptr);
                EXPECT_NE(last->deposit->details[0], nullptr);
                EXPECT_NE(last->detail, nullptr);
            } else {
                EXPECT_EQ(last->id, KIND_CHECK);
            }
        }
        EXPECT_EQ(last, pending);
        EXPECT_EQ(pending->id, 0);
        EXPECT_EQ(pending->deposit, nullptr);
        EXPECT_EQ(pending->detail, nullptr);
        EXPECT_STREQ(pending->number, "");
        // Each allocation that succeeded went to a record that was kept, or to the stopped one.
        const long whole[] = {0, 4, 5, 9, 10, 14, 15, 19, 20};
        EXPECT_EQ(whole[records] <= k && (records == 8 || k < whole[records + 1]), true)
            << records << " records";
        EXPECT_EQ(error, k >= 20 ? 0 : ENOMEM) << "an account read in part is reported";
        FClearAllStruct(first);
        delete pending;
    }
    std::remove(path.c_str());
}

// The sorts use an array of node pointers when they can have one, and merge the list in place when
// they cannot; both give the same order, the pending record last.
TEST(AllocationFailure, SortsGiveTheSameOrderWithoutMemory) {
    using SortFn = MainStruct *(*)(MainStruct *, MainStruct *);
    const SortFn seconds[] = {FSortDate, FSortNumber};
    const char *dates[] = {"", "01/05/93", "1/5/93", "12/31/93", "01/05/94", "\xe9/1/93"};
    const char *numbers[] = {"", "99", "100", "101", "n/a", "7"};
    std::mt19937 random(7);
    TestList list;
    std::vector<MainStruct *> original;
    for (int i = 0; i < 500; i++) {
        short id = static_cast<short>(random() % 16) - 1;
        original.push_back(list.Add(id, numbers[random() % 6], dates[random() % 6]));
    }
    original.push_back(list.pending);
    for (SortFn second : seconds) {
        std::vector<MainStruct *> orders[3];
        // -1: every allocation succeeds; 1: the array but not the sort's buffer; 0: no array.
        const long budgets[3] = {-1, 1, 0};
        for (int b = 0; b < 3; b++) {
            SCOPED_TRACE(budgets[b]);
            for (size_t i = 0; i + 1 < original.size(); i++)
                original[i]->next = original[i + 1];
            list.first = original.front();
            g_allocations_left = budgets[b];
            g_attempts = 0;
            list.first = FSortID(list.pending, list.first);
            list.first = second(list.pending, list.first);
            g_allocations_left = -1;
            // Each sort asks for its array and the stable sort for its buffer.
            if (budgets[b] < 0) {
                EXPECT_GE(g_attempts, 4);
            }
            for (MainStruct *n = list.first; n != nullptr; n = n->next)
                orders[b].push_back(n);
            ASSERT_EQ(orders[b].size(), original.size());
            EXPECT_EQ(orders[b].back(), list.pending);
        }
        EXPECT_EQ(orders[1], orders[0]);
        EXPECT_EQ(orders[2], orders[0]);
    }
}
