/*
 * Counts each call to malloc, calloc and realloc in the process by defining those functions here
 * and passing each one on to the C library's __libc_ entry point. AllocationCount reads the
 * running total. The increments are relaxed atomics, so threads may count at the same time at
 * little cost.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<long long> Allocations{0};
}

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

long long AllocationCount() { return Allocations.load(); }
