#pragma once
// Counts the allocations a program makes through operator new, for tests and benchmarks that
// show how many a step makes (painting an unchanged form should make none). The header defines
// the program's replacements of operator new and delete, so exactly one source file of a
// program includes it.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace fw {

inline std::atomic<long long> allocationsMade{0};

// Allocations so far; the difference between two readings is what happened in between.
inline long long AllocationCount() {
    return allocationsMade.load(std::memory_order_relaxed);
}

} // namespace fw

void* operator new(std::size_t size) {
    fw::allocationsMade.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    fw::allocationsMade.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size != 0 ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

// g++ sees malloc's memory handed out by operator new and freed here as a mismatch; it is this
// header's own pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
