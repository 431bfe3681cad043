// Reordering the list in place by kind code, by date text or by number text: a stable merge sort
// of the linked nodes that relinks them, never copies them, and leaves the pending record last.
#include "data/SORT.h"

#include <cstring>

#include "data/INIT.h"

namespace {

// Each answers whether record a belongs strictly after record b; equal keys keep list order.
struct ByID {
    static bool After(const MainStruct *a, const MainStruct *b) { return a->id > b->id; }
};
// Texts compare byte by byte as unsigned characters, a prefix first, as strcmp does.
struct ByDate {
    static bool After(const MainStruct *a, const MainStruct *b) {
        return strncmp(a->date, b->date, sizeof a->date) > 0;
    }
};
struct ByNumber {
    static bool After(const MainStruct *a, const MainStruct *b) {
        return strncmp(a->number, b->number, sizeof a->number) > 0;
    }
};

// Merges two sorted null-terminated runs; `left` holds the earlier records, so on equal keys its
// record goes first.
template <typename Key> MainStruct *Merge(MainStruct *left, MainStruct *right) {
    MainStruct *merged = nullptr;
    MainStruct **link = &merged;
    while (left != nullptr && right != nullptr) {
        MainStruct *&taken = Key::After(left, right) ? right : left;
        *link = taken;
        link = &taken->next;
        taken = taken->next;
    }
    *link = left != nullptr ? left : right;
    return merged;
}

// The records from `first` that a sort moves: every node up to the one before the pending record,
// or up to the end of the list if it has no pending record. `first` always belongs to them.
MainStruct *CutRecords(MainStruct *first, MainStruct *pending, MainStruct *&rest) {
    MainStruct *node = first;
    while (node->next != nullptr && node->next != pending)
        node = node->next;
    rest = node->next;
    node->next = nullptr;
    return first;
}

template <typename Key> MainStruct *Sort(MainStruct *pending, MainStruct *first) {
    MainStruct *rest = nullptr;
    MainStruct *list = CutRecords(first, pending, rest);
    // Bottom-up: run[i] holds a sorted run of 2^i records, all earlier in the list than the ones
    // still to come, so that merging it as the left side keeps equal keys in list order.
    MainStruct *run[64] = {};
    while (list != nullptr) {
        MainStruct *carry = list;
        list = list->next;
        carry->next = nullptr;
        int i = 0;
        for (; run[i] != nullptr; ++i) {
            carry = Merge<Key>(run[i], carry);
            run[i] = nullptr;
        }
        run[i] = carry;
    }
    MainStruct *sorted = nullptr;
    for (MainStruct *r : run) {
        if (r != nullptr)
            sorted = sorted == nullptr ? r : Merge<Key>(r, sorted);
    }
    MainStruct *last = sorted;
    while (last->next != nullptr)
        last = last->next;
    last->next = rest;
    return sorted;
}

} // namespace

MainStruct *FSortID(MainStruct *head, MainStruct *tail) {
    return Sort<ByID>(head, tail);
}
MainStruct *FSortDate(MainStruct *head, MainStruct *tail) {
    return Sort<ByDate>(head, tail);
}
MainStruct *FSortNumber(MainStruct *head, MainStruct *tail) {
    return Sort<ByNumber>(head, tail);
}
