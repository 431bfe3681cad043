// A small fixed table of procedures by name, matched without regard to case: the registries of
// dialog procedures by template name and of window procedures by class name.
#pragma once

#include <cstddef>
#include <cstdio>
#include <strings.h>

template <typename Proc, size_t Capacity> class FNamedTable {
  public:
    // Sets the procedure of name, replacing an earlier one; null removes the entry. A new name
    // that finds the table full is not kept.
    void Set(const char *name, Proc proc) {
        if (name == nullptr)
            return;
        Entry *entry = Find(name);
        if (entry == nullptr) {
            if (proc == nullptr || (entry = Find(nullptr)) == nullptr)
                return;
            std::snprintf(entry->name, sizeof entry->name, "%s", name);
        }
        entry->proc = proc;
    }

    // The procedure of name, or null.
    Proc Get(const char *name) {
        Entry *entry = name != nullptr ? Find(name) : nullptr;
        return entry != nullptr ? entry->proc : nullptr;
    }

  private:
    struct Entry {
        char name[32];
        Proc proc;
    };

    // The entry in use with that name, or with a null name the first free entry.
    Entry *Find(const char *name) {
        for (Entry &entry : entries_) {
            bool used = entry.proc != nullptr;
            if (name == nullptr ? !used : used && strcasecmp(entry.name, name) == 0)
                return &entry;
        }
        return nullptr;
    }

    Entry entries_[Capacity] = {};
};
