#pragma once
// A small set over an enumeration whose values are below 32, for the framework's set types
// (TShiftState, TComponentState, TFontStyles ...).

#include <cstdint>
#include <initializer_list>

namespace fw {

template <typename Enum> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> items) {
        for (Enum item : items)
            bits_ |= Bit(item);
    }

    constexpr bool Contains(Enum item) const { return (bits_ & Bit(item)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint32_t Bits() const { return bits_; }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet set;
        set.bits_ = bits;
        return set;
    }

    constexpr TSet& Include(Enum item) {
        bits_ |= Bit(item);
        return *this;
    }
    constexpr TSet& Exclude(Enum item) {
        bits_ &= ~Bit(item);
        return *this;
    }

    constexpr TSet operator+(TSet other) const { return FromBits(bits_ | other.bits_); }
    constexpr TSet operator-(TSet other) const { return FromBits(bits_ & ~other.bits_); }
    constexpr TSet operator*(TSet other) const { return FromBits(bits_ & other.bits_); }
    constexpr TSet& operator+=(TSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr TSet& operator-=(TSet other) {
        bits_ &= ~other.bits_;
        return *this;
    }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint32_t Bit(Enum item) {
        return std::uint32_t{1} << static_cast<unsigned>(item);
    }
    std::uint32_t bits_ = 0;
};

} // namespace fw
