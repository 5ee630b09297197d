#pragma once
// One GDI handle for every graphics object that describes the same thing: fonts of one
// description, solid brushes of one colour, bitmaps loaded from one resource. A form of ten
// thousand edits then holds one font object, not ten thousand. The handles are for selecting and
// drawing only; the objects that share one never change it (a changed font or brush takes
// another handle, a bitmap takes a copy of its own before anything draws into it).
//
// | cache (owner)        | key                      | invalidated by        | bound              |
// |----------------------|--------------------------|-----------------------|--------------------|
// | shared GDI handles   | a font's LOGFONTA, a     | nothing: the last     | one handle per     |
// | (TSharedGdiHandles)  | solid brush's COLORREF,  | user's Release frees  | description in use |
// |                      | a decoded resource image | the handle            |                    |
// |                      | (kept alive by its entry)|                       |                    |
// | face names           | the name                 | nothing               | the distinct names |
// | (TFont::Interned)    |                          |                       | the program uses   |

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/text/LogFont.h"

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fw {

class QEL_API TSharedGdiHandles {
public:
    static TSharedGdiHandles& Instance();

    // A handle of the description, made on the first request; nullptr when GDI cannot make one.
    // Every handle given out is given back with Release.
    HFONT AcquireFont(const LOGFONTA& description);
    HBRUSH AcquireSolidBrush(COLORREF color);
    // A bitmap of the decoded image of a resource, for bitmaps loaded from that resource.
    HBITMAP AcquireImageBitmap(const std::shared_ptr<const DibImage>& image);
    // The handle is deleted when its last user gives it back.
    void Release(HGDIOBJ handle);

private:
    TSharedGdiHandles();

    // What a handle was made from: a kind byte, then the font's description or the colour.
    using TKey = std::array<char, 1 + sizeof(LOGFONTA)>;
    struct TKeyHash {
        std::size_t operator()(const TKey& key) const;
    };
    struct TEntry {
        HGDIOBJ Handle = nullptr;
        int Users = 0;
        // What the key points at, so that no other image takes its address while it is in use.
        std::shared_ptr<const void> Pin;
    };
    using TByKey = std::unordered_map<TKey, TEntry, TKeyHash>;
    using TKeyOf = std::unordered_map<HGDIOBJ, TKey>;

    template <typename Make>
    HGDIOBJ Acquire(const TKey& key, Make make, std::shared_ptr<const void> pin = nullptr);

    TByKey byKey_;
    TKeyOf keyOf_;
    // Nodes of freed entries, used again, so that a brush made and freed at every paint costs no
    // allocation; a few are enough for what one paint makes.
    std::vector<TByKey::node_type> spareByKey_;
    std::vector<TKeyOf::node_type> spareKeyOf_;
};

} // namespace fw
