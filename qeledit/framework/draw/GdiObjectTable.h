#pragma once
// The one handle space of GDI objects and the rules for freeing them: an object deleted while
// a DC holds it is freed when the last hold is released; stock objects are never freed.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/HandleTable.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/RectSet.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/text/LogFont.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

namespace fw {

class RealizedFont;

struct QEL_API GdiPen {
    int style = 0;
    int width = 1;
    COLORREF color = 0;
};

struct QEL_API GdiBrush {
    UINT style = 0;
    COLORREF color = 0;
};

struct QEL_API GdiFont {
    LOGFONTA logFont;
    // Found on first use; owned by the font engine, null when no font can be loaded.
    RealizedFont* realized = nullptr;
    bool realizeTried = false;
};

struct QEL_API GdiBitmap {
    Surface surface;
    int bitsPerPixel = 32;
    HDC selectedInto = nullptr;
};

struct QEL_API GdiObject {
    std::variant<GdiPen, GdiBrush, GdiFont, GdiBitmap, GdiRegion> data;
    bool stock = false;
    bool deletePending = false;
    int holds = 0;
};

class QEL_API GdiObjectTable {
public:
    static GdiObjectTable& Instance();

    // Handle values are drawn from one counter shared with DCs and never reused.
    static std::uintptr_t NextHandleValue();

    HGDIOBJ Add(GdiObject object);
    // A stock object: never freed, not counted as live.
    HGDIOBJ AddStock(GdiObject object);
    // nullptr for a handle that is not a live object.
    GdiObject* Find(HGDIOBJ handle);
    template <typename T> T* FindAs(HGDIOBJ handle) {
        GdiObject* object = Find(handle);
        return object ? std::get_if<T>(&object->data) : nullptr;
    }

    void Hold(HGDIOBJ handle);
    void Release(HGDIOBJ handle);
    BOOL Delete(HGDIOBJ handle);
    std::size_t LiveCount() const;

    HGDIOBJ Stock(int index) const;
    // The 1x1 monochrome bitmap that fresh memory DCs hold.
    HGDIOBJ DefaultBitmap() const { return defaultBitmap_; }

private:
    GdiObjectTable();
    void Free(HGDIOBJ handle);

    HandleTable<GdiObject> objects_;
    static constexpr std::size_t kSpareRecords = 64;
    std::vector<std::unique_ptr<GdiObject>> spare_;
    std::unordered_map<int, HGDIOBJ> stock_;
    HGDIOBJ defaultBitmap_ = nullptr;
    std::size_t stockCount_ = 0;
};

} // namespace fw
