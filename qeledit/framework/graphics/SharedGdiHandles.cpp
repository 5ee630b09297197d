/*
 * Hands out reference-counted GDI handles through two maps kept in step: byKey_ leads from a
 * description to its handle and user count, keyOf_ from the handle back to the description. The
 * Acquire functions turn a description into a fixed-size key and share one path; Release needs
 * only the handle. Freed entries move from both maps to the spare lists, which grow and shrink
 * together. Nothing here locks, so calls must not overlap between threads.
 */
#include "qeledit/framework/graphics/SharedGdiHandles.h"

#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/draw/GdiObjectTable.h"
#include "qeledit/framework/win/BitmapResource.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace fw {

namespace {

constexpr std::size_t kSpareNodes = 16;

} // namespace

std::size_t TSharedGdiHandles::TKeyHash::operator()(const TKey& key) const {
    // The entire array is hashed, unused tail included, so a key must be zero behind its data.
    return std::hash<std::string_view>()(std::string_view(key.data(), key.size()));
}

TSharedGdiHandles& TSharedGdiHandles::Instance() {
    static TSharedGdiHandles handles;
    return handles;
}

// Made after the object table, so that it goes first at exit and never deletes into a table
// that is gone.
TSharedGdiHandles::TSharedGdiHandles() {
    GdiObjectTable::Instance();
    spareByKey_.reserve(kSpareNodes);
    spareKeyOf_.reserve(kSpareNodes);
}

template <typename Make>
HGDIOBJ TSharedGdiHandles::Acquire(const TKey& key, Make make, std::shared_ptr<const void> pin) {
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        // A hit only counts one more user; make is not called, and the pin passed in is dropped
        // because the entry already holds its own.
        ++found->second.Users;
        return found->second.Handle;
    }
    const HGDIOBJ handle = make();
    if (handle == nullptr)
        return nullptr;
    if (spareByKey_.empty()) {
        byKey_.emplace(key, TEntry{handle, 1, std::move(pin)});
        keyOf_.emplace(handle, key);
        return handle;
    }
    // A spare node is refilled instead of allocated; its key may be changed only while it is
    // outside a map.
    TByKey::node_type byKey = std::move(spareByKey_.back());
    spareByKey_.pop_back();
    byKey.key() = key;
    byKey.mapped() = TEntry{handle, 1, std::move(pin)};
    byKey_.insert(std::move(byKey));
    TKeyOf::node_type keyOf = std::move(spareKeyOf_.back());
    spareKeyOf_.pop_back();
    keyOf.key() = handle;
    keyOf.mapped() = key;
    keyOf_.insert(std::move(keyOf));
    return handle;
}

HFONT TSharedGdiHandles::AcquireFont(const LOGFONTA& description) {
    // Equal descriptions give equal bytes: whatever follows the face name's end is cleared.
    LOGFONTA font = description;
    const std::size_t length = strnlen(font.lfFaceName, LF_FACESIZE - 1);
    std::fill(font.lfFaceName + length, font.lfFaceName + LF_FACESIZE, '\0');
    static_assert(std::is_trivially_copyable_v<LOGFONTA>);
    // The kind letter keeps a font and a brush with like bytes apart, and the braces set the rest
    // to zero.
    TKey key{'F'};
    std::memcpy(key.data() + 1, &font, sizeof font);
    return Acquire(key, [&font] { return CreateFontIndirectA(&font); });
}

HBRUSH TSharedGdiHandles::AcquireSolidBrush(COLORREF color) {
    TKey key{'B'};
    std::memcpy(key.data() + 1, &color, sizeof color);
    return Acquire(key, [color] { return CreateSolidBrush(color); });
}

HBITMAP TSharedGdiHandles::AcquireImageBitmap(const std::shared_ptr<const DibImage>& image) {
    TKey key{'I'};
    // The image is known by its address, not its pixels: two equal images at different addresses
    // get two bitmaps.
    const DibImage* address = image.get();
    std::memcpy(key.data() + 1, &address, sizeof address);
    return Acquire(
        key, [&image] { return CreateBitmapFromImage(*image); }, image);
}

void TSharedGdiHandles::Release(HGDIOBJ handle) {
    const auto keyOf = keyOf_.find(handle);
    // A handle that was not given out here is ignored, not deleted.
    if (keyOf == keyOf_.end())
        return;
    const auto entry = byKey_.find(keyOf->second);
    if (--entry->second.Users > 0)
        return;
    // A spare node must not keep the image alive, so the pin goes now.
    entry->second.Pin.reset();
    if (spareByKey_.size() < kSpareNodes) {
        spareByKey_.push_back(byKey_.extract(entry));
        spareKeyOf_.push_back(keyOf_.extract(keyOf));
    } else {
        byKey_.erase(entry);
        keyOf_.erase(keyOf);
    }
    // Deleted after both maps have let go of it, because GDI may give the same value to the next
    // object made.
    DeleteObject(handle);
}

} // namespace fw
