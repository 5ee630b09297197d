#pragma once
// The records a handle table found last, by handle value. Drawing looks up the same DC, pen,
// brush, font and bitmap for every line and fill; handle values are never reused, so an entry
// goes only when its record is freed. Handle values go up by 4: the slot is taken from the
// value without its two low bits, so that every slot is used.

#include <array>
#include <cstddef>
#include <cstdint>

namespace fw {

template <typename T, std::size_t N = 16> class RecentHandles {
public:
    // nullptr when the value is not among those found last.
    T* Find(std::uintptr_t value) const {
        const Entry& entry = entries_[Slot(value)];
        return value != 0 && entry.value == value ? entry.record : nullptr;
    }
    void Remember(std::uintptr_t value, T* record) { entries_[Slot(value)] = Entry{value, record}; }
    void Forget(std::uintptr_t value) {
        Entry& entry = entries_[Slot(value)];
        if (entry.value == value)
            entry = Entry{};
    }

private:
    static std::size_t Slot(std::uintptr_t value) { return (value >> 2) % N; }
    struct Entry {
        std::uintptr_t value = 0;
        T* record = nullptr;
    };
    std::array<Entry, N> entries_{};
};

} // namespace fw
