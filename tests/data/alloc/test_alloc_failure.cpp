// When a record cannot be allocated, reading stops with a consistent list: exactly one blank
// pending record at its end, nothing leaked. This program replaces the allocation the records use
// so that the k-th one fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "../list_fixture.h"
#include "data/LOAD.h"

namespace {
long g_allocations_left = -1; // -1: never fail
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    if (g_allocations_left == 0)
        return nullptr;
    if (g_allocations_left > 0)
        g_allocations_left--;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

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
    for (long k = 0; k <= 24; k++) {
        SCOPED_TRACE(k);
        MainStruct *first = FInitMainStruct();
        char b[4][20];
        char types[30][30];
        short length = 0;
        g_allocations_left = k;
        MainStruct *pending =
            load(first, first, path.c_str(), b[0], b[1], b[2], b[3], types, length);
        g_allocations_left = -1;
        ASSERT_NE(pending, nullptr);
        int records = 0;
        MainStruct *last = first;
        for (; last->next != nullptr; last = last->next)
            records++;
        EXPECT_EQ(last, pending);
        EXPECT_EQ(pending->id, 0);
        EXPECT_EQ(pending->deposit, nullptr);
        EXPECT_EQ(pending->detail, nullptr);
        EXPECT_STREQ(pending->number, "");
        EXPECT_LE(records, 8);
        if (k >= 20) { // enough for every allocation of the file
            EXPECT_EQ(records, 8);
        }
        FClearAllStruct(first);
        delete pending;
    }
    std::remove(path.c_str());
}
