#pragma once
// Replaces the global allocation functions of a test program with counting
// ones built on malloc and free, for tests that prove a path never touches
// the heap. Include it in exactly one file of a test program. The nothrow
// forms (library code such as stable sorts takes its temporary buffers
// through them and frees through the plain forms) come from the same malloc,
// so every block is freed by the allocator that made it.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testkit {

inline std::atomic<long> gAllocationCount{0};

// Allocations made through operator new so far, in every thread.
inline long allocationCount() { return gAllocationCount.load(); }

}  // namespace testkit

void* operator new(std::size_t size) {
    ++testkit::gAllocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++testkit::gAllocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
