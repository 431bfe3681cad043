// Reordering the list in place by kind code, by date text or by number text: a stable sort that
// relinks the nodes, never copies them, and leaves the pending record last.
#include "data/SORT.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "data/INIT.h"

namespace {

// The three orders: by kind code, by date text, by number text.
struct ByID {};
struct ByDate {};
struct ByNumber {};

// A record's key in an order: its text (or kind code) as two numbers that compare as the text
// does byte by byte, so that the long-list sort takes it once and touches no record until the
// list is relinked. Each order is defined here alone; the in-place merge compares the same keys.
struct Keyed {
    uint64_t high, low;
    MainStruct *node;
};

// The bytes of a text field, big-endian, with every byte after its end counted as 0: two such
// keys compare as strncmp compares the fields (unsigned characters, a prefix first).
template <size_t N> void TextKey(const char (&text)[N], uint64_t &high, uint64_t &low) {
    static_assert(N <= 16, "a key holds at most 16 bytes");
    uint64_t part[2] = {0, 0};
    for (size_t i = 0; i < N && text[i] != '\0'; i++)
        part[i / 8] |= static_cast<uint64_t>(static_cast<unsigned char>(text[i]))
                       << (56 - 8 * (i % 8));
    high = part[0];
    low = part[1];
}

template <typename Key> void KeyOf(const MainStruct *r, Keyed &k);
template <> void KeyOf<ByID>(const MainStruct *r, Keyed &k) {
    k.high = static_cast<uint64_t>(static_cast<int32_t>(r->id) + 32768);
    k.low = 0;
}
template <> void KeyOf<ByDate>(const MainStruct *r, Keyed &k) {
    TextKey(r->date, k.high, k.low);
}
template <> void KeyOf<ByNumber>(const MainStruct *r, Keyed &k) {
    TextKey(r->number, k.high, k.low);
}

// Whether record a belongs strictly after record b; equal keys keep list order.
template <typename Key> bool After(const MainStruct *a, const MainStruct *b) {
    Keyed ka{}, kb{};
    KeyOf<Key>(a, ka);
    KeyOf<Key>(b, kb);
    return ka.high != kb.high ? ka.high > kb.high : ka.low > kb.low;
}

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
        if (After<Key>(l, r)) {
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

// The same order, faster on a long list: each record's key is taken once into an array beside
// its node, the array is stable-sorted without touching the records, and the nodes are relinked
// in that order. Without memory for the array the list is merged in place.
template <typename Key> MainStruct *Sort(MainStruct *pending, MainStruct *first) {
    if (first->next == nullptr || first->next == pending)
        return first; // one record or none
    // One walk takes every record's key; the array grows as it fills, so that the list is
    // walked once, node after node, which is what costs on a long list.
    size_t capacity = 4096, count = 0;
    auto *keyed = static_cast<Keyed *>(::operator new(capacity * sizeof(Keyed), std::nothrow));
    if (keyed == nullptr) {
        FListChanged();
        return ListSort<Key>(pending, first);
    }
    MainStruct *rest = nullptr;
    for (MainStruct *node = first;;) {
        if (count == capacity) {
            auto *larger =
                static_cast<Keyed *>(::operator new(2 * capacity * sizeof(Keyed), std::nothrow));
            if (larger == nullptr) {
                ::operator delete(keyed, std::nothrow);
                FListChanged();
                return ListSort<Key>(pending, first); // nothing has been relinked yet
            }
            std::memcpy(static_cast<void *>(larger), keyed, count * sizeof(Keyed));
            ::operator delete(keyed, std::nothrow);
            keyed = larger;
            capacity *= 2;
        }
        keyed[count].node = node;
        KeyOf<Key>(node, keyed[count]);
        count++;
        MainStruct *next = node->next;
        if (next == nullptr || next == pending) {
            rest = next;
            break;
        }
        node = next;
    }
    // Stable, so that records with equal keys keep their list order.
    std::stable_sort(keyed, keyed + count, [](const Keyed &a, const Keyed &b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    });
    // The nodes are written in their new order, each fetched a little ahead of its turn; each
    // takes its place in its ledger's table on the way (its kind lies beside its link).
    constexpr size_t kAhead = 16;
    ListTables tables;
    for (size_t i = 0; i + 1 < count; i++) {
        if (i + kAhead < count)
            __builtin_prefetch(&keyed[i + kAhead].node->next, 1);
        keyed[i].node->next = keyed[i + 1].node;
        tables.Place(keyed[i].node);
    }
    keyed[count - 1].node->next = rest;
    tables.Place(keyed[count - 1].node);
    MainStruct *sorted = keyed[0].node;
    ::operator delete(keyed, std::nothrow);
    if (pending != nullptr)
        tables.InstallOrder(first, sorted);
    else
        FListChanged(); // a list without a pending record, whose last record the tables leave out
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
