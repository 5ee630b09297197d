/*
 * Manages the storage of a rectangle list: an array inside the object at first, then blocks whose
 * capacity is a power of two. Reserve gets a block and copies the contents over; blocks no longer
 * needed go to a per-thread cache indexed by the exponent, from which later lists are served.
 * data_ points either at the list's own inline_ or at a block, so copying and moving go through
 * assign and swap, which keep that pointer right.
 */
#include "qeledit/framework/draw/RectList.h"

#include <algorithm>
#include <bit>
#include <new>

namespace fw {

namespace {

// Blocks of 2^k rectangles given back, by k, kept for the next list that grows that far. Each
// thread keeps its own; a block given back once its thread's cache is gone is freed.
constexpr unsigned kClasses = 20;
constexpr std::size_t kKeptPerClass = 32;

struct BlockCache {
    RECT* blocks[kClasses][kKeptPerClass] = {};
    std::size_t counts[kClasses] = {};
    ~BlockCache();
};

// A plain flag with no destructor, it can still be read after cache is destroyed, when a list that
// outlives the cache gives back its block.
thread_local constinit bool cacheGone = false;
thread_local BlockCache cache;

BlockCache::~BlockCache() {
    for (unsigned k = 0; k < kClasses; ++k)
        for (std::size_t i = 0; i < counts[k]; ++i)
            ::operator delete(blocks[k][i]);
    cacheGone = true;
}

// The capacity must be a power of two: 8 gives class 3.
unsigned ClassOf(std::size_t capacity) {
    return static_cast<unsigned>(std::countr_zero(capacity));
}

RECT* TakeBlock(std::size_t capacity) {
    const unsigned k = ClassOf(capacity);
    if (!cacheGone && k < kClasses && cache.counts[k] > 0)
        return cache.blocks[k][--cache.counts[k]];
    return static_cast<RECT*>(::operator new(capacity * sizeof(RECT)));
}

void GiveBlock(RECT* block, std::size_t capacity) {
    const unsigned k = ClassOf(capacity);
    if (!cacheGone && k < kClasses && cache.counts[k] < kKeptPerClass) {
        cache.blocks[k][cache.counts[k]++] = block;
        return;
    }
    ::operator delete(block);
}

} // namespace

RectList::RectList(const RectList& other) {
    assign(other.Span());
}

RectList::RectList(RectList&& other) noexcept {
    swap(other);
}

RectList& RectList::operator=(const RectList& other) {
    if (this != &other)
        assign(other.Span());
    return *this;
}

RectList& RectList::operator=(RectList&& other) noexcept {
    if (this != &other) {
        clear();
        swap(other);
    }
    return *this;
}

RectList::~RectList() {
    if (OnHeap())
        GiveBlock(data_, capacity_);
}

void RectList::Reserve(std::size_t n) {
    if (n <= capacity_)
        return;
    // At least 2, then rounded up to a power of two as ClassOf needs: n = 5 gives 8.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(n, kInline * 2));
    RECT* block = TakeBlock(capacity);
    std::copy(begin(), end(), block);
    if (OnHeap())
        GiveBlock(data_, capacity_);
    data_ = block;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

void RectList::assign(std::span<const RECT> rects) {
    size_ = 0;
    append(rects);
}

void RectList::append(std::span<const RECT> rects) {
    Reserve(size_ + rects.size());
    std::copy(rects.begin(), rects.end(), data_ + size_);
    size_ += static_cast<std::uint32_t>(rects.size());
}

void RectList::swap(RectList& other) noexcept {
    if (OnHeap() && other.OnHeap()) {
        std::swap(data_, other.data_);
    } else if (OnHeap()) {
        // other's rectangles sit in its own array, which cannot change hands, so they are copied
        // while the block goes the other way. size_ is swapped afterwards because end() still
        // needs the old count here.
        std::copy(other.begin(), other.end(), inline_);
        other.data_ = data_;
        data_ = inline_;
    } else if (other.OnHeap()) {
        std::copy(begin(), end(), other.inline_);
        data_ = other.data_;
        other.data_ = other.inline_;
    } else {
        std::swap(inline_, other.inline_);
    }
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

// Compares in order, so the same area cut up differently counts as unequal.
bool RectList::operator==(const RectList& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

} // namespace fw
