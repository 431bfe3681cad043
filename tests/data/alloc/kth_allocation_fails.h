// For a test program in which the k-th allocation of a record fails: it replaces the allocation
// that records use (the nothrow operator new). Include it in exactly one source file of the
// program.
#pragma once

#include <cstddef>
#include <new>

// How many allocations may still succeed before one fails; -1: none fails. Once one has failed,
// every later one fails too, until the test sets it again.
inline long g_allocations_left = -1;
// How many allocations were asked for, failed or not.
inline long g_attempts = 0;

void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    g_attempts++;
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
