#pragma once
// The records behind one kind of handle (windows, DCs, GDI objects), by handle value. Every
// message, paint and drawing call looks a handle up, so the table is a flat open-addressing
// hash: one multiplication and, nearly always, one probe into one array. Handle values are
// never 0 and never reused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fw {

template <typename T> class HandleTable {
public:
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    std::size_t size() const { return count_; }

    // nullptr when value is not in the table. A paint asks for the same DC, window or object
    // many times in a row, so the last one found is answered without a probe.
    T* Find(std::uintptr_t value) const {
        if (value == lastValue_ && value != 0)
            return lastRecord_;
        if (count_ == 0 || value == 0)
            return nullptr;
        for (std::size_t i = Home(value);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.value == value) {
                lastValue_ = value;
                lastRecord_ = slot.record.get();
                return lastRecord_;
            }
            if (slot.value == 0)
                return nullptr;
        }
    }

    // Adds the record under value, or replaces the one there (which is destroyed).
    void Insert(std::uintptr_t value, std::unique_ptr<T> record) {
        if ((count_ + 1) * 4 > slots_.size() * 3)
            Grow();
        std::size_t i = Home(value);
        while (slots_[i].value != 0 && slots_[i].value != value)
            i = (i + 1) & mask_;
        if (slots_[i].value == 0)
            ++count_;
        slots_[i].value = value;
        if (lastValue_ == value)
            lastRecord_ = record.get();
        std::unique_ptr<T> old = std::exchange(slots_[i].record, std::move(record));
    }

    // Removes value's record and hands it over, so that its destructor runs with the table
    // already consistent (destructors look other handles up). nullptr when it was not there.
    std::unique_ptr<T> Take(std::uintptr_t value) {
        if (count_ == 0 || value == 0)
            return nullptr;
        std::size_t hole = Home(value);
        while (slots_[hole].value != value) {
            if (slots_[hole].value == 0)
                return nullptr;
            hole = (hole + 1) & mask_;
        }
        std::unique_ptr<T> taken = std::move(slots_[hole].record);
        slots_[hole].value = 0;
        if (lastValue_ == value)
            lastValue_ = 0;
        --count_;
        // Moves later entries of the probe run back over the hole, so that no lookup meets an
        // empty slot before its entry.
        for (std::size_t next = (hole + 1) & mask_; slots_[next].value != 0;
             next = (next + 1) & mask_) {
            const std::size_t home = Home(slots_[next].value);
            const bool movable =
                hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
            if (!movable)
                continue;
            slots_[hole] = std::move(slots_[next]);
            slots_[next].value = 0;
            hole = next;
        }
        return taken;
    }

private:
    struct Slot {
        std::uintptr_t value = 0;
        std::unique_ptr<T> record;
    };

    std::size_t Home(std::uintptr_t value) const {
        // Fibonacci hashing: the high bits of the product spread values that step evenly.
        return static_cast<std::size_t>(
                   (static_cast<std::uint64_t>(value) * 0x9E3779B97F4A7C15ull) >> shift_) &
               mask_;
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const std::size_t size = old.empty() ? 64 : old.size() * 2;
        slots_ = std::vector<Slot>(size);
        mask_ = size - 1;
        shift_ = 64;
        for (std::size_t s = size; s > 1; s >>= 1)
            --shift_;
        count_ = 0;
        for (Slot& slot : old) {
            if (slot.value == 0)
                continue;
            std::size_t i = Home(slot.value);
            while (slots_[i].value != 0)
                i = (i + 1) & mask_;
            slots_[i] = std::move(slot);
            ++count_;
        }
    }

    std::vector<Slot> slots_;
    // The last value Find found and its record (records stay where they are when slots move);
    // 0 when none.
    mutable std::uintptr_t lastValue_ = 0;
    mutable T* lastRecord_ = nullptr;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::size_t count_ = 0;
};

} // namespace fw
