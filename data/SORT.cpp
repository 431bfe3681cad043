// Reordering the list in place by kind code, by date text or by number text: a stable sort that
// relinks the nodes, never copies them, and leaves the pending record last.
#include "data/SORT.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "data/INIT.h"

namespace {

// Texts compare byte by byte as unsigned characters, a prefix first, as strcmp does; a field is
// never read past its own size.
template <size_t N> bool TextAfter(const char (&a)[N], const char (&b)[N]) {
    return std::strncmp(a, b, N) > 0;
}

// Each answers whether record a belongs strictly after record b; equal keys keep list order.
struct ByID {
    static bool After(const MainStruct *a, const MainStruct *b) { return a->id > b->id; }
};
struct ByDate {
    static bool After(const MainStruct *a, const MainStruct *b) {
        return TextAfter(a->date, b->date);
    }
};
struct ByNumber {
    static bool After(const MainStruct *a, const MainStruct *b) {
        return TextAfter(a->number, b->number);
    }
};

// A sorted, null-terminated run of at least one record, with its last node at hand so that no
// run is ever walked to find its end.
struct Run {
    MainStruct *first;
    MainStruct *last;
};

// Merges two runs; `left` holds the earlier records, so on equal keys its record goes first.
template <typename Key> Run Merge(Run left, Run right) {
    MainStruct *merged = nullptr;
    MainStruct **link = &merged;
    MainStruct *l = left.first;
    MainStruct *r = right.first;
    for (;;) {
        if (Key::After(l, r)) {
            *link = r;
            link = &r->next;
            r = r->next;
            if (r == nullptr) {
                *link = l;
                return {merged, left.last};
            }
        } else {
            *link = l;
            link = &l->next;
            l = l->next;
            if (l == nullptr) {
                *link = r;
                return {merged, right.last};
            }
        }
    }
}

// Sorts the records from `first` up to the node before the pending record (or to the end of a
// list without one); `first` always takes part. The pending record and anything behind it are
// linked back after the sorted records. Needs no memory of its own.
template <typename Key> MainStruct *ListSort(MainStruct *pending, MainStruct *first) {
    // Bottom-up: run[i] is empty or holds 2^i records, all earlier in the list than the ones
    // still to come, so that merging it as the left side keeps equal keys in list order.
    Run run[64] = {};
    MainStruct *rest = nullptr;
    for (MainStruct *node = first; node != nullptr;) {
        MainStruct *next = node->next;
        const bool last = next == nullptr || next == pending;
        node->next = nullptr;
        Run carry{node, node};
        int i = 0;
        for (; run[i].first != nullptr; ++i) {
            carry = Merge<Key>(run[i], carry);
            run[i] = Run{};
        }
        run[i] = carry;
        if (last) {
            rest = next;
            break;
        }
        node = next;
    }
    Run sorted{};
    for (const Run &r : run) {
        if (r.first != nullptr)
            sorted = sorted.first == nullptr ? r : Merge<Key>(r, sorted);
    }
    sorted.last->next = rest;
    return sorted.first;
}

// The same order, faster on a long list: the node pointers are sorted in an array of their own,
// where their keys can be fetched side by side instead of one node after another, and the nodes
// are then relinked in that order. Without memory for the array the list is merged in place.
template <typename Key> MainStruct *Sort(MainStruct *pending, MainStruct *first) {
    size_t count = 1;
    for (MainStruct *node = first; node->next != nullptr && node->next != pending;
         node = node->next)
        count++;
    if (count < 2)
        return first;
    auto **nodes =
        static_cast<MainStruct **>(::operator new(count * sizeof(MainStruct *), std::nothrow));
    if (nodes == nullptr)
        return ListSort<Key>(pending, first);
    MainStruct *node = first;
    for (size_t i = 0; i < count; i++, node = node->next)
        nodes[i] = node;
    MainStruct *rest = node;
    // Stable, so that records with equal keys keep their list order.
    std::stable_sort(nodes, nodes + count,
                     [](const MainStruct *a, const MainStruct *b) { return Key::After(b, a); });
    for (size_t i = 0; i + 1 < count; i++)
        nodes[i]->next = nodes[i + 1];
    nodes[count - 1]->next = rest;
    MainStruct *sorted = nodes[0];
    ::operator delete(nodes, std::nothrow);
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
