#pragma once
// A list of rectangles with room for one inside, for the regions that every paint builds and
// copies (update regions, visible clips, DC clips): most hold one rectangle, and every window
// keeps an update region. A longer list takes a block from a cache of blocks that lists of its
// size gave back, so steady painting leaves the heap alone.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace fw {

class QEL_API RectList {
public:
    static constexpr std::size_t kInline = 1;

    RectList() = default;
    RectList(const RectList& other);
    RectList(RectList&& other) noexcept;
    RectList& operator=(const RectList& other);
    RectList& operator=(RectList&& other) noexcept;
    ~RectList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    const RECT* begin() const { return data_; }
    const RECT* end() const { return data_ + size_; }
    RECT* begin() { return data_; }
    RECT* end() { return data_ + size_; }
    const RECT& front() const { return data_[0]; }
    RECT& operator[](std::size_t i) { return data_[i]; }
    const RECT& operator[](std::size_t i) const { return data_[i]; }
    std::span<const RECT> Span() const { return {data_, size_}; }

    void clear() { size_ = 0; }
    void push_back(const RECT& r) {
        if (size_ == capacity_)
            Reserve(size_ + 1);
        data_[size_++] = r;
    }
    // Shrinks only.
    void truncate(std::size_t n) {
        if (n < size_)
            size_ = static_cast<std::uint32_t>(n);
    }
    void assign(std::span<const RECT> rects);
    void append(std::span<const RECT> rects);
    void Reserve(std::size_t n);
    void swap(RectList& other) noexcept;

    bool operator==(const RectList& other) const;

private:
    bool OnHeap() const { return data_ != inline_; }

    RECT inline_[kInline]{};
    RECT* data_ = inline_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
};

} // namespace fw
