/*
 * Reads the desktop's drawing settings from two X sources and derives the resolution from them.
 * ReadXSettings finds the settings manager's window and passes its property to ParseXSettings,
 * which walks the bytes with a bounds-checked reader; ReadXResources returns the resource text.
 * The parsing and lookup functions work on plain data and need no display, so they can be run on
 * any bytes or text.
 */
#include "qeledit/framework/host/X11DesktopSettings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace fw {

namespace {

// Reads the property's fields in the byte order its first byte names.
class TSettingsReader {
public:
    // Borrows the bytes, which must outlive the reader. A read that finds too few bytes left
    // returns false and does not advance.
    TSettingsReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    bool Card8(unsigned& value) {
        if (!Has(1))
            return false;
        value = data_[at_++];
        return true;
    }
    bool Card16(unsigned& value) {
        if (!Has(2))
            return false;
        const unsigned a = data_[at_], b = data_[at_ + 1];
        // The bytes 01 02 give 0x0102 with the most significant byte first, else 0x0201.
        value = msbFirst_ ? (a << 8 | b) : (b << 8 | a);
        at_ += 2;
        return true;
    }
    bool Card32(std::uint32_t& value) {
        if (!Has(4))
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = data_[at_ + static_cast<std::size_t>(i)];
            value |= msbFirst_ ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        at_ += 4;
        return true;
    }
    // Bytes then the padding to a multiple of four.
    bool Text(std::size_t length, std::string& text) {
        // A length of 5 becomes 8, and 8 stays 8. Where size_t has 32 bits, 0xFFFFFFFF wraps to 0,
        // which the comparison with length catches.
        const std::size_t padded = (length + 3) & ~std::size_t{3};
        if (padded < length || !Has(padded))
            return false;
        text.assign(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += padded;
        return true;
    }
    bool Skip(std::size_t count) {
        if (!Has(count))
            return false;
        at_ += count;
        return true;
    }
    void SetMsbFirst(bool value) { msbFirst_ = value; }

private:
    // at_ never passes size_, so this subtraction cannot wrap, whereas at_ + count could.
    bool Has(std::size_t count) const { return count <= size_ - at_; }

    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool msbFirst_ = false;
};

} // namespace

std::optional<TXSettings> ParseXSettings(const unsigned char* Data, std::size_t Size) {
    if (Data == nullptr)
        return std::nullopt;
    TSettingsReader in(Data, Size);
    unsigned order = 0;
    std::uint32_t serial = 0, count = 0;
    // The byte order is 0 or 1, followed by three unused bytes. It must be known before the first
    // multi-byte read.
    if (!in.Card8(order) || order > 1 || !in.Skip(3))
        return std::nullopt;
    in.SetMsbFirst(order == 1);
    if (!in.Card32(serial) || !in.Card32(count))
        return std::nullopt;
    TXSettings settings;
    // The count comes from the data, but nothing is allocated from it: one that is too large ends
    // at the first read past the end.
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned type = 0, nameLength = 0;
        std::string name;
        std::uint32_t lastChange = 0;
        if (!in.Card8(type) || !in.Skip(1) || !in.Card16(nameLength) ||
            !in.Text(nameLength, name) || !in.Card32(lastChange))
            return std::nullopt;
        // 0 is an integer, 1 a string, 2 a colour. The length of another type is unknown, so the
        // next entry could not be found and the whole parse fails.
        switch (type) {
        case 0: {
            std::uint32_t value = 0;
            if (!in.Card32(value))
                return std::nullopt;
            // Stored as signed: 0xFFFFFFFF becomes -1. A repeated name keeps its last value.
            settings[name] = static_cast<int>(static_cast<std::int32_t>(value));
            break;
        }
        case 1: {
            std::uint32_t length = 0;
            std::string value;
            if (!in.Card32(length) || !in.Text(length, value))
                return std::nullopt;
            settings[name] = value;
            break;
        }
        case 2: {
            TXSettingColor c;
            unsigned red = 0, blue = 0, green = 0, alpha = 0;
            // Blue comes before green in the data, unlike the field order of TXSettingColor.
            if (!in.Card16(red) || !in.Card16(blue) || !in.Card16(green) || !in.Card16(alpha))
                return std::nullopt;
            c.red = static_cast<std::uint16_t>(red);
            c.green = static_cast<std::uint16_t>(green);
            c.blue = static_cast<std::uint16_t>(blue);
            c.alpha = static_cast<std::uint16_t>(alpha);
            settings[name] = c;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return settings;
}

std::optional<double> XftDpiFromResources(const std::string& Resources) {
    std::istringstream lines(Resources);
    std::string line;
    std::optional<double> dpi;
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = line.substr(0, colon);
        // For a blank key both searches return npos: the first erase empties the key, and in the
        // second npos + 1 wraps to 0, which is still valid.
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(" \t") + 1);
        if (key != "Xft.dpi" && key != "*dpi")
            continue;
        const std::string value = line.substr(colon + 1);
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // Xft.dpi beats *dpi in either order: "*dpi: 96" and "Xft.dpi: 144" give 144. Among
        // several valid lines the last Xft.dpi counts, but the first *dpi. A value without a
        // leading number leaves end at the start and is passed over.
        if (end != value.c_str() && std::isfinite(number) && number > 0 &&
            (key == "Xft.dpi" || !dpi))
            dpi = number;
    }
    return dpi;
}

std::optional<double> DesktopDotsPerInch(const std::optional<TXSettings>& Settings,
                                         const std::string& Resources) {
    if (Settings) {
        const auto it = Settings->find("Xft/DPI");
        // 98304 gives 96 dots per inch. A value that is not an integer, or not positive, falls
        // through to the resources.
        if (it != Settings->end())
            if (const int* value = std::get_if<int>(&it->second); value && *value > 0)
                return *value / 1024.0;
    }
    return XftDpiFromResources(Resources);
}

std::string XSettingString(const std::optional<TXSettings>& Settings, const std::string& Key) {
    if (!Settings)
        return {};
    const auto it = Settings->find(Key);
    if (it == Settings->end())
        return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

std::optional<TXSettings> ReadXSettings(Display* display) {
    // Each screen has its own selection, _XSETTINGS_S0 for screen 0; the window that owns it
    // carries the settings property.
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    const Atom selectionAtom = XInternAtom(display, selection.c_str(), False);
    const Window owner = XGetSelectionOwner(display, selectionAtom);
    if (owner == None)
        return std::nullopt;
    const Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The manager may go away between the two calls: a failed read is no settings.
    if (XGetWindowProperty(display, owner, property, 0, 1 << 20, False, property, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr)
        return std::nullopt;
    std::optional<TXSettings> settings;
    // count is in items of the property's format, so it is a size in bytes only when format is 8.
    // Data of another type is freed unparsed.
    if (type == property && format == 8)
        settings = ParseXSettings(data, count);
    XFree(data);
    return settings;
}

std::string ReadXResources(Display* display) {
    // The string belongs to Xlib and must not be freed, so a copy is returned. Xlib fetched it
    // when the display was opened; later changes do not show here.
    const char* resources = XResourceManagerString(display);
    return resources ? resources : "";
}

} // namespace fw
