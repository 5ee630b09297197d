#include "qeledit/framework/draw/GdiObjectTable.h"

#include "qeledit/framework/draw/GdiConstants.h"
#include "qeledit/framework/text/FontEngine.h"

#include <cstring>

namespace fw {

namespace {

GdiObject MakeFont(LONG height, LONG weight, BYTE pitch, const char* face) {
    GdiFont font;
    font.logFont.lfHeight = height;
    font.logFont.lfWeight = weight;
    font.logFont.lfPitchAndFamily = pitch;
    std::strncpy(font.logFont.lfFaceName, face, LF_FACESIZE - 1);
    return GdiObject{font};
}

} // namespace

GdiObjectTable& GdiObjectTable::Instance() {
    static GdiObjectTable table;
    return table;
}

std::uintptr_t GdiObjectTable::NextHandleValue() {
    // Starts high enough that no handle looks like a system colour brush (index + 1).
    static std::uintptr_t next = 0x1000;
    return next += 4;
}

GdiObjectTable::GdiObjectTable() {
    // The font engine is finished first, so it outlives the table at exit: statics go in the
    // reverse order of their making.
    FontEngine::Instance();
    spare_.reserve(kSpareRecords);
    const auto brush = [](COLORREF c) { return GdiObject{GdiBrush{BS_SOLID, c}}; };
    stock_[WHITE_BRUSH] = AddStock(brush(RGB(255, 255, 255)));
    stock_[LTGRAY_BRUSH] = AddStock(brush(RGB(192, 192, 192)));
    stock_[GRAY_BRUSH] = AddStock(brush(RGB(128, 128, 128)));
    stock_[DKGRAY_BRUSH] = AddStock(brush(RGB(64, 64, 64)));
    stock_[BLACK_BRUSH] = AddStock(brush(RGB(0, 0, 0)));
    stock_[NULL_BRUSH] = AddStock(GdiObject{GdiBrush{BS_NULL, 0}});
    stock_[WHITE_PEN] = AddStock(GdiObject{GdiPen{PS_SOLID, 1, RGB(255, 255, 255)}});
    stock_[BLACK_PEN] = AddStock(GdiObject{GdiPen{PS_SOLID, 1, RGB(0, 0, 0)}});
    stock_[NULL_PEN] = AddStock(GdiObject{GdiPen{PS_NULL, 1, 0}});
    // The classic faces and sizes; fontconfig substitutes what is installed.
    stock_[OEM_FIXED_FONT] = AddStock(MakeFont(12, FW_NORMAL, FIXED_PITCH, "Terminal"));
    stock_[ANSI_FIXED_FONT] = AddStock(MakeFont(12, FW_NORMAL, FIXED_PITCH, "Courier"));
    stock_[ANSI_VAR_FONT] = AddStock(MakeFont(13, FW_NORMAL, VARIABLE_PITCH, "MS Sans Serif"));
    stock_[SYSTEM_FONT] = AddStock(MakeFont(16, FW_BOLD, VARIABLE_PITCH, "System"));
    stock_[DEVICE_DEFAULT_FONT] = AddStock(MakeFont(16, FW_BOLD, VARIABLE_PITCH, "System"));
    stock_[SYSTEM_FIXED_FONT] = AddStock(MakeFont(16, FW_NORMAL, FIXED_PITCH, "Fixedsys"));
    stock_[DEFAULT_GUI_FONT] = AddStock(MakeFont(-11, FW_NORMAL, VARIABLE_PITCH, "MS Shell Dlg"));
    defaultBitmap_ = AddStock(GdiObject{GdiBitmap{Surface(1, 1, 0xFF000000), 1, nullptr}});
}

HGDIOBJ GdiObjectTable::Add(GdiObject object) {
    const std::uintptr_t value = NextHandleValue();
    std::unique_ptr<GdiObject> record;
    if (spare_.empty()) {
        record = std::make_unique<GdiObject>(std::move(object));
    } else {
        record = std::move(spare_.back());
        spare_.pop_back();
        *record = std::move(object);
    }
    objects_.Insert(value, std::move(record));
    return reinterpret_cast<HGDIOBJ>(value);
}

HGDIOBJ GdiObjectTable::AddStock(GdiObject object) {
    object.stock = true;
    ++stockCount_;
    return Add(std::move(object));
}

GdiObject* GdiObjectTable::Find(HGDIOBJ handle) {
    return objects_.Find(reinterpret_cast<std::uintptr_t>(handle));
}

void GdiObjectTable::Hold(HGDIOBJ handle) {
    if (GdiObject* object = Find(handle))
        ++object->holds;
}

void GdiObjectTable::Release(HGDIOBJ handle) {
    GdiObject* object = Find(handle);
    if (!object || object->holds == 0)
        return;
    if (--object->holds > 0)
        return;
    if (auto* bitmap = std::get_if<GdiBitmap>(&object->data))
        bitmap->selectedInto = nullptr;
    if (object->deletePending)
        Free(handle);
}

BOOL GdiObjectTable::Delete(HGDIOBJ handle) {
    GdiObject* object = Find(handle);
    if (!object || object->deletePending)
        return FALSE;
    // Deleting a stock object succeeds and does nothing, as in Win32.
    if (object->stock)
        return TRUE;
    if (object->holds > 0) {
        object->deletePending = true;
        return TRUE;
    }
    Free(handle);
    return TRUE;
}

void GdiObjectTable::Free(HGDIOBJ handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    std::unique_ptr<GdiObject> record = objects_.Take(value);
    // Painting makes and frees pens and brushes all the time: their records are kept for the
    // next ones. What the object held (a bitmap's pixels, a region) goes now.
    if (record && spare_.size() < kSpareRecords) {
        *record = GdiObject{};
        spare_.push_back(std::move(record));
    }
}

std::size_t GdiObjectTable::LiveCount() const {
    return objects_.size() - stockCount_;
}

HGDIOBJ GdiObjectTable::Stock(int index) const {
    const auto it = stock_.find(index);
    return it == stock_.end() ? nullptr : it->second;
}

} // namespace fw
