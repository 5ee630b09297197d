/*
 * Keeps the state behind each DC handle and does the clipped drawing into its surface. Create
 * takes a spare or new record, Start fills it and the table owns it until Remove resets it and
 * returns it to the spares. Selected objects are counted: the current attributes and each saved
 * copy have their own holds in GdiObjectTable, so Start, Save, Select, Restore and Reset must keep
 * holds and releases paired. Drawing code gets its region from Clip(), which calls NewClip when
 * the cached one is stale, and passes it to Fill.
 */
#include "qeledit/framework/draw/DeviceContextState.h"

#include "qeledit/framework/base/HandleTable.h"
#include "qeledit/framework/draw/GdiConstants.h"
#include "qeledit/framework/draw/GdiObjectTable.h"

#include <algorithm>

namespace fw {

namespace {

using DcTable = HandleTable<DeviceContextState>;

// The live DCs by handle, and the records of freed ones kept for the next DCs: a paint makes
// and frees a DC per window.
struct DcRecords {
    DcTable table;
    // Remove resets a record before putting it here, so Start can overwrite its slots without
    // releasing anything first.
    std::vector<std::unique_ptr<DeviceContextState>> spare;
};

// Remove destroys further records once this many are spare, so the reserved list never has to
// grow.
constexpr std::size_t kSpareRecords = 64;

DcRecords& Records() {
    // The object table is made first: DCs still alive at exit release their objects into it.
    static DcRecords& records = []() -> DcRecords& {
        GdiObjectTable::Instance();
        static DcRecords made;
        made.spare.reserve(kSpareRecords);
        return made;
    }();
    return records;
}

DcTable& Table() {
    return Records().table;
}

} // namespace

// Expects a new or reset record: the slots are overwritten without a release, so old handles in
// them would keep their holds for good.
void DeviceContextState::Start(Surface* surface, POINT origin, const PaintRegion& windowClip) {
    windowSurface_ = surface;
    origin_ = origin;
    windowClip_ = windowClip;
    GdiObjectTable& objects = GdiObjectTable::Instance();
    attributes.pen = objects.Stock(BLACK_PEN);
    attributes.brush = objects.Stock(WHITE_BRUSH);
    attributes.font = objects.Stock(SYSTEM_FONT);
    // A window DC keeps a null bitmap slot, because its target is the surface itself.
    if (!surface)
        attributes.bitmap = objects.DefaultBitmap();
    // Taken once all slots are filled, so that the later ReleaseAll gives back exactly these
    // handles.
    HoldAll(attributes);
}

// Saved levels that were never restored have holds of their own, so they are released along with
// the current ones.
DeviceContextState::~DeviceContextState() {
    ReleaseAll(attributes);
    for (const DcAttributes& a : saved_)
        ReleaseAll(a);
}

void DeviceContextState::Reset() {
    ReleaseAll(attributes);
    for (const DcAttributes& a : saved_)
        ReleaseAll(a);
    saved_.clear();
    // Clearing the handles matters when the spare list is full: the destructor then runs
    // ReleaseAll on this record again and must not find the old ones.
    attributes = DcAttributes{};
    issuedSurface.reset();
    issued = false;
    issuedForPaint = false;
    windowSurface_ = nullptr;
    origin_ = POINT{};
    windowClip_.Clear();
    // The next user of the record may have another origin and window clip, which Clip() does not
    // compare, so the cached region must not survive.
    clipValid_ = false;
    clipTarget_ = nullptr;
    clipWidth_ = 0;
    clipHeight_ = 0;
    clipSource_.reset();
}

DeviceContextState* DeviceContextState::Find(HDC dc) {
    return Table().Find(reinterpret_cast<std::uintptr_t>(dc));
}

HDC DeviceContextState::Create(Surface* surface, POINT origin, const PaintRegion& windowClip) {
    DcRecords& records = Records();
    std::unique_ptr<DeviceContextState> state;
    if (records.spare.empty()) {
        state = std::make_unique<DeviceContextState>();
    } else {
        state = std::move(records.spare.back());
        records.spare.pop_back();
    }
    // The record is complete before it enters the table, so a handle that can be found has its
    // default objects selected.
    state->Start(surface, origin, windowClip);
    const std::uintptr_t value = GdiObjectTable::NextHandleValue();
    records.table.Insert(value, std::move(state));
    return reinterpret_cast<HDC>(value);
}

// An unknown or already removed handle is ignored. Otherwise the record leaves the table first, so
// Find no longer returns it while it is being reset.
void DeviceContextState::Remove(HDC dc) {
    DcRecords& records = Records();
    std::unique_ptr<DeviceContextState> state =
        records.table.Take(reinterpret_cast<std::uintptr_t>(dc));
    if (!state)
        return;
    state->Reset();
    if (records.spare.size() < kSpareRecords)
        records.spare.push_back(std::move(state));
}

std::size_t DeviceContextState::Count() {
    return Table().size();
}

// Looks the bitmap up on each call. If the handle names no bitmap, a shared default-constructed
// surface stands in, so that Target() can return a reference.
Surface& DeviceContextState::BitmapTarget() {
    if (auto* bitmap = GdiObjectTable::Instance().FindAs<GdiBitmap>(attributes.bitmap))
        return bitmap->surface;
    static Surface nothing;
    return nothing;
}

bool DeviceContextState::BitmapMonochrome() {
    const auto* bitmap = GdiObjectTable::Instance().FindAs<GdiBitmap>(attributes.bitmap);
    return bitmap && bitmap->bitsPerPixel == 1;
}

// Rebuilds the cached region as the whole target, cut by the window clip for a window DC and then
// by the application's clip. It also records the values that Clip() compares. The origin and
// window clip are not among them, as they change only in Start and Reset.
const GdiRegion& DeviceContextState::NewClip(const Surface& target) {
    const RECT whole{0, 0, target.Width(), target.Height()};
    clip_.Assign(std::span<const RECT>(&whole, 1));
    if (windowSurface_)
        clip_.Intersect(windowClip_);
    if (attributes.clip) {
        thread_local GdiRegion own;
        // Shifted as a copy, because attributes.clip has to stay in device coordinates. With an
        // origin of (100, 50), a clip of 0,0,20,10 becomes 100,50,120,60 on the surface.
        own = *attributes.clip;
        own.Offset(origin_.x, origin_.y);
        clip_.Intersect(own);
    }
    clipValid_ = true;
    clipTarget_ = &target;
    clipWidth_ = target.Width();
    clipHeight_ = target.Height();
    clipSource_ = attributes.clip;
    return clip_;
}

// On a monochrome target the weighted brightness decides: pure green gives 255 * 59 / 100 = 150
// and turns white, pure red gives 76 and turns black. Elsewhere the top byte of the COLORREF is
// dropped before conversion.
std::uint32_t DeviceContextState::DeviceColor(COLORREF color) {
    if (Monochrome()) {
        const int luminance =
            (GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11) / 100;
        return luminance >= 128 ? 0xFFFFFFFF : 0xFF000000;
    }
    return Surface::ArgbFromColorRef(color & 0xFFFFFF);
}

void DeviceContextState::Fill(const GdiRegion& clip, std::int64_t left, std::int64_t top,
                              std::int64_t right, std::int64_t bottom, std::uint32_t argb) {
    // Worked out in 64 bits against each clip rectangle, the part lies within it: no clamping.
    Surface& target = Target();
    for (const RECT& r : clip.Rects()) {
        const std::int64_t l = std::max<std::int64_t>(left, r.left);
        const std::int64_t t = std::max<std::int64_t>(top, r.top);
        const std::int64_t rr = std::min<std::int64_t>(right, r.right);
        const std::int64_t b = std::min<std::int64_t>(bottom, r.bottom);
        // Right and bottom are exclusive, so a part with equal edges is empty and skipped.
        if (l < rr && t < b)
            target.Fill(RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(rr),
                             static_cast<LONG>(b)},
                        argb);
    }
}

// A monochrome target cannot hold mixed colours, so coverage of 128 or more sets the pixel and
// less leaves it alone.
void DeviceContextState::Blend(int x, int y, std::uint32_t argb, int coverage) {
    Surface& target = Target();
    if (coverage >= 255 || (Monochrome() && coverage >= 128)) {
        target.SetPixel(x, y, argb);
        return;
    }
    if (coverage <= 0 || Monochrome())
        return;
    const std::uint32_t d = target.Pixel(x, y);
    std::uint32_t out = 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int dc = static_cast<int>((d >> shift) & 0xFF);
        const int sc = static_cast<int>((argb >> shift) & 0xFF);
        // Moves each channel from the old value towards the new one. From 100 to 200 at coverage
        // 128 this is 100 + (12800 + 127) / 255 = 150. The result stays between the two values, so
        // it cannot spill into the next channel.
        const int mixed = dc + ((sc - dc) * coverage + 127) / 255;
        out |= static_cast<std::uint32_t>(mixed) << shift;
    }
    target.SetPixel(x, y, out);
}

void DeviceContextState::Select(HGDIOBJ DcAttributes::*slot, HGDIOBJ object) {
    GdiObjectTable& objects = GdiObjectTable::Instance();
    const HGDIOBJ old = attributes.*slot;
    // Holding the new object before releasing the old one keeps the count above zero when the same
    // object is selected again.
    objects.Hold(object);
    attributes.*slot = object;
    objects.Release(old);
}

// The copy and the current state now both refer to the same objects, hence a second set of holds.
// The result is the new depth, 1 for the first save, and can be passed to Restore.
int DeviceContextState::Save() {
    saved_.push_back(attributes);
    HoldAll(attributes);
    return static_cast<int>(saved_.size());
}

bool DeviceContextState::Restore(int level) {
    const int count = static_cast<int>(saved_.size());
    // A negative level counts back from the newest save, a positive one is the number Save
    // returned. With three saved, -1 gives index 2 and 1 gives index 0. Zero or a level out of
    // range changes nothing.
    const int index = level < 0 ? count + level : level - 1;
    if (level == 0 || index < 0 || index >= count)
        return false;
    // The restored state already holds its objects; release the ones dropped.
    DcAttributes dropped = std::move(attributes);
    attributes = std::move(saved_[static_cast<std::size_t>(index)]);
    ReleaseAll(dropped);
    // Starts after the restored entry, whose holds now belong to the current attributes; releasing
    // that one too would count it twice.
    for (int i = index + 1; i < count; ++i)
        ReleaseAll(saved_[static_cast<std::size_t>(i)]);
    saved_.resize(static_cast<std::size_t>(index));
    return true;
}

// Must cover the same four slots as ReleaseAll, or the counts drift apart.
void DeviceContextState::HoldAll(const DcAttributes& a) {
    GdiObjectTable& objects = GdiObjectTable::Instance();
    for (HGDIOBJ h : {a.pen, a.brush, a.font, a.bitmap})
        objects.Hold(h);
}

void DeviceContextState::ReleaseAll(const DcAttributes& a) {
    GdiObjectTable& objects = GdiObjectTable::Instance();
    for (HGDIOBJ h : {a.pen, a.brush, a.font, a.bitmap})
        objects.Release(h);
}

} // namespace fw
