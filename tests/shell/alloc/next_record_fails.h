// For a test program that makes the next record's allocation fail: it replaces the allocation
// that records use. Include it in exactly one source file of the program.
#pragma once

#include <cstddef>
#include <new>

// How many records may still be made before one fails; -1: none fails.
inline int g_records_before_failure = -1;

void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    if (g_records_before_failure == 0) {
        g_records_before_failure = -1;
        return nullptr;
    }
    if (g_records_before_failure > 0)
        g_records_before_failure--;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
