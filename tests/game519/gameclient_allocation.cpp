// This test program replaces the plain global allocation functions with
// counting ones built on malloc and free (the card rules must not touch the
// heap). The game client's tests run the whole client, whose library code
// also allocates through the nothrow forms (temporary buffers of stable
// sorts) and frees through the plain ones; the nothrow forms therefore come
// from the same malloc, so that every block is freed by the allocator that
// made it.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
