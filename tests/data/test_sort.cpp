// Tests of the three sorts: the small orders the menu commands must give, and node-for-node
// agreement with the list's original bubble sort on random lists full of equal keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/INIT.h"
#include "data/SORT.h"
#include "list_fixture.h"

namespace {

using SortFn = MainStruct *(*)(MainStruct *, MainStruct *);

// A list of records with its pending record, and its nodes in their first order so that every
// sort can start from the same list.
struct SortList {
    TestList account;
    std::vector<MainStruct *> original;

    void Add(short id, const char *date, const char *number) { account.Add(id, number, date); }
    // Takes the order as it stands as the first order. The pending record's keys would sort
    // before everything: it must stay last anyway.
    void Seal() {
        account.pending->id = -32768;
        original = account.Records();
        original.push_back(account.pending);
    }
    // Puts the nodes back in their first order.
    void Restore() {
        for (size_t i = 0; i + 1 < original.size(); ++i)
            original[i]->next = original[i + 1];
        original.back()->next = nullptr;
        account.first = original.front();
    }
    std::vector<MainStruct *> Order() const {
        std::vector<MainStruct *> order;
        for (MainStruct *n = account.first; n != nullptr; n = n->next)
            order.push_back(n);
        return order;
    }
};

// The reference: the bubble sort that defines the order, pass for pass, with its predecessor
// walk for every swap.
using GreaterFn = bool (*)(const MainStruct *, const MainStruct *);

MainStruct *BubbleSort(MainStruct *head, MainStruct *tail, GreaterFn greater) {
    int count = 0;
    for (MainStruct *n = tail; n->next != nullptr && n->next != head; n = n->next)
        ++count;
    for (int pass = 0; pass < count + 1; ++pass) {
        MainStruct *current = tail;
        while (current->next != nullptr && current->next != head) {
            MainStruct *successor = current->next;
            if (!greater(current, successor)) {
                current = successor;
                continue;
            }
            if (current == tail) {
                tail = successor;
            } else {
                MainStruct *before = tail;
                while (before->next != current)
                    before = before->next;
                before->next = successor;
            }
            current->next = successor->next;
            successor->next = current;
        }
    }
    return tail;
}

bool TextGreater(const char *a, const char *b) {
    const auto *x = reinterpret_cast<const unsigned char *>(a);
    const auto *y = reinterpret_cast<const unsigned char *>(b);
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    return *x > *y;
}
bool IdGreater(const MainStruct *a, const MainStruct *b) {
    return a->id > b->id;
}
bool DateGreater(const MainStruct *a, const MainStruct *b) {
    return TextGreater(a->date, b->date);
}
bool NumberGreater(const MainStruct *a, const MainStruct *b) {
    return TextGreater(a->number, b->number);
}

// A sequence of sorts as a caller runs them, storing each result in `tail`.
struct Sequence {
    const char *name;
    std::vector<SortFn> sorts;
    std::vector<GreaterFn> reference;
};

const Sequence kSequences[] = {
    {"ID", {FSortID}, {IdGreater}},
    {"Date", {FSortDate}, {DateGreater}},
    {"Number", {FSortNumber}, {NumberGreater}},
    {"ByDateMenu", {FSortID, FSortDate}, {IdGreater, DateGreater}},
    {"ByNumberMenu", {FSortID, FSortNumber}, {IdGreater, NumberGreater}},
};

void RunSorts(SortList &list, const Sequence &s) {
    for (SortFn sort : s.sorts)
        list.account.first = sort(list.account.pending, list.account.first);
}

void RunReference(SortList &list, const Sequence &s) {
    for (GreaterFn greater : s.reference)
        list.account.first = BubbleSort(list.account.pending, list.account.first, greater);
}

const Sequence &Named(const char *name) {
    for (const Sequence &s : kSequences) {
        if (std::string(s.name) == name)
            return s;
    }
    return kSequences[0];
}

struct Rec {
    short id;
    const char *date;
    const char *number;
};

struct OrderCase {
    const char *name;
    const char *sequence;
    std::vector<Rec> records;
    std::vector<int> expected; // indexes into `records`, in the order the sort must leave them
};

void PrintTo(const OrderCase &c, std::ostream *os) {
    *os << c.name;
}

class SortOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortOrders, GiveTheExpectedOrder) {
    const OrderCase &c = GetParam();
    SortList list;
    for (const Rec &r : c.records)
        list.Add(r.id, r.date, r.number);
    list.Seal();
    RunSorts(list, Named(c.sequence));
    std::vector<MainStruct *> expected;
    for (int i : c.expected)
        expected.push_back(list.original[i]);
    expected.push_back(list.account.pending);
    EXPECT_EQ(list.Order(), expected);
}

const OrderCase kOrders[] = {
    {"SingleRecordUnchanged", "ByDateMenu", {{1, "01/05/93", "101"}}, {0}},
    {"DateMenuGroupsEqualDatesByKind",
     "ByDateMenu",
     {{6, "01/05/93", ""}, {1, "01/05/93", ""}, {1, "01/04/93", ""}},
     {2, 1, 0}},
    {"NumbersAreTexts", "ByNumberMenu", {{1, "", "99"}, {1, "", "100"}, {1, "", "101"}}, {1, 2, 0}},
    {"EmptyDateFirst", "Date", {{1, "01/05/93", ""}, {1, "", ""}, {1, "1/5/93", ""}}, {1, 0, 2}},
    {"MonthBeforeYear", "Date", {{1, "12/31/93", ""}, {1, "01/05/94", ""}}, {1, 0}},
    {"ShortMonthBeforeLongMonth", "Date", {{1, "12/31/93", ""}, {1, "1/5/93", ""}}, {1, 0}},
    {"PrefixFirst", "Number", {{1, "", "1010"}, {1, "", "101"}, {1, "", "10"}}, {2, 1, 0}},
    {"BytesCompareUnsigned", "Date", {{1, "\xe9/01/93", ""}, {1, "9/01/93", ""}}, {1, 0}},
    {"KindsCompareSigned",
     "ID",
     {{300, "", ""}, {14, "", ""}, {1, "", ""}, {-1, "", ""}, {0, "", ""}},
     {3, 4, 2, 1, 0}},
    {"EqualKeysKeepListOrder",
     "Date",
     {{1, "01/05/93", "3"}, {9, "01/04/93", "2"}, {13, "01/05/93", "1"}, {5, "01/04/93", "0"}},
     {1, 3, 0, 2}},
    {"KindIsTheSecondKeyOfTheNumberMenu",
     "ByNumberMenu",
     {{13, "", "7"}, {2, "", "7"}, {1, "", "8"}, {1, "", "7"}},
     {3, 1, 0, 2}},
};

INSTANTIATE_TEST_SUITE_P(Table, SortOrders, ::testing::ValuesIn(kOrders),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Sort, EmptyAccountReturnsThePendingRecord) {
    for (const Sequence &s : kSequences) {
        SCOPED_TRACE(s.name);
        SortList list;
        list.Seal();
        MainStruct *pending = list.account.pending;
        RunSorts(list, s);
        EXPECT_EQ(list.account.first, pending);
        EXPECT_EQ(pending->next, nullptr);
    }
}

// Random lists of many equal keys, of all kinds and some codes outside 1-14: every sort and both
// menu sequences leave exactly the nodes the bubble sort leaves, in the same order, with the
// pending record last and every record's contents untouched.
TEST(Sort, MatchesTheBubbleSortNodeForNode) {
    const short ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, -7, 300, 32767, -32768};
    const char *dates[] = {"",          "01/05/93", "1/5/93",   "12/31/93", "01/05/94",
                           "\xe9/1/93", "01/05/9",  "02/29/04", "01/05/93"};
    const char *numbers[] = {"", "99", "100", "101", "n/a", "1000", "\xff", "99 ", "7", "101"};
    std::mt19937 random(20240611);
    const int sizes[] = {2, 3, 5, 17, 64, 150, 300, 301};
    for (int size : sizes) {
        SortList list;
        for (int i = 0; i < size; ++i) {
            // Few distinct ids in the small lists keep the equal keys frequent everywhere.
            short id = ids[random() % (size < 20 ? 4 : std::size(ids))];
            list.Add(id, dates[random() % std::size(dates)],
                     numbers[random() % std::size(numbers)]);
        }
        list.Seal();
        std::vector<std::string> contents;
        for (MainStruct *n : list.original)
            contents.push_back(std::to_string(n->id) + "|" + n->date + "|" + n->number);
        for (const Sequence &s : kSequences) {
            SCOPED_TRACE(std::string(s.name) + " of " + std::to_string(size));
            list.Restore();
            RunReference(list, s);
            const std::vector<MainStruct *> expected = list.Order();
            list.Restore();
            RunSorts(list, s);
            const std::vector<MainStruct *> order = list.Order();
            ASSERT_EQ(order, expected);
            ASSERT_EQ(order.back(), list.account.pending);
            for (size_t i = 0; i < list.original.size(); ++i) {
                const MainStruct *n = list.original[i];
                ASSERT_EQ(std::to_string(n->id) + "|" + n->date + "|" + n->number, contents[i]);
            }
        }
    }
}

} // namespace
