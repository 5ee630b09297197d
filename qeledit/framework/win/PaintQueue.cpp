#include "qeledit/framework/win/PaintQueue_p.h"

#include <bit>
#include <limits>
#include <optional>

namespace fw::detail {

namespace {

using Levels = std::vector<std::vector<std::uint64_t>>;

// Room for count orders, none entered. The vectors keep their capacity: a repaint of an
// unchanged form allocates nothing.
void ResetBits(Levels& levels, std::size_t count) {
    std::size_t words = count / 64 + 1;
    std::size_t level = 0;
    for (;; ++level) {
        if (levels.size() <= level)
            levels.emplace_back();
        levels[level].assign(words, 0);
        if (words == 1)
            break;
        words = (words + 63) / 64;
    }
    levels.resize(level + 1);
}

void SetBit(Levels& levels, std::size_t i) {
    for (std::vector<std::uint64_t>& level : levels) {
        level[i / 64] |= std::uint64_t{1} << (i % 64);
        i /= 64;
    }
}

void ClearBit(Levels& levels, std::size_t i) {
    for (std::vector<std::uint64_t>& level : levels) {
        std::uint64_t& word = level[i / 64];
        word &= ~(std::uint64_t{1} << (i % 64));
        if (word != 0)
            return;
        i /= 64;
    }
}

// The first bit set at i or after on the level.
std::optional<std::size_t> NextBit(const Levels& levels, std::size_t level, std::size_t i) {
    const std::vector<std::uint64_t>& words = levels[level];
    if (i / 64 >= words.size())
        return std::nullopt;
    if (const std::uint64_t bits = words[i / 64] & (~std::uint64_t{0} << (i % 64)))
        return i / 64 * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    if (level + 1 == levels.size())
        return std::nullopt;
    const std::optional<std::size_t> word = NextBit(levels, level + 1, i / 64 + 1);
    if (!word)
        return std::nullopt;
    return *word * 64 + static_cast<std::size_t>(std::countr_zero(words[*word]));
}

bool Paintable(const WindowRecord* w) {
    return w && !w->destroying && (w->style & WS_VISIBLE);
}

// Handles are never reused, so a window holds the place it was numbered at when the window
// there is itself.
bool Numbered(const PaintQueue& q, const WindowRecord& w) {
    return q.numbering != 0 && q.numberedLayout == Sys().layoutSerial &&
           w.paintOrder < q.byOrder.size() && q.byOrder[w.paintOrder] == w.handle;
}

// Numbers the windows painting reaches (visible, not being destroyed, under parents that are
// too) depth first, and enters those that need painting.
void Renumber(PaintQueue& q) {
    WindowSystem& s = Sys();
    ++q.numbering;
    q.numberedLayout = s.layoutSerial;
    q.byOrder.clear();
    // Each entry: a window and how many of its children are still to visit, counting down
    // (bottom sibling first).
    auto& stack = q.walk;
    stack.clear();
    const auto number = [&](WindowRecord& w) {
        w.paintOrder = static_cast<std::uint32_t>(q.byOrder.size());
        q.byOrder.push_back(w.handle);
        stack.emplace_back(&w, w.children.size());
    };
    for (HWND top : s.topLevels) {
        WindowRecord* t = Find(top);
        if (!Paintable(t))
            continue;
        number(*t);
        while (!stack.empty()) {
            auto& [window, next] = stack.back();
            if (next == 0) {
                window->paintOrderEnd = static_cast<std::uint32_t>(q.byOrder.size());
                stack.pop_back();
                continue;
            }
            WindowRecord* c = Find(window->children[--next]);
            if (Paintable(c))
                number(*c);
        }
    }
    ResetBits(q.entered, q.byOrder.size());
    for (std::size_t i = 0; i < q.byOrder.size(); ++i)
        if (NeedsPaint(*Find(q.byOrder[i])))
            SetBit(q.entered, i);
}

PaintQueue& CurrentQueue() {
    PaintQueue& q = Sys().paintQueue;
    if (q.numbering == 0 || q.numberedLayout != Sys().layoutSerial)
        Renumber(q);
    return q;
}

} // namespace

bool NeedsPaint(const WindowRecord& w) {
    return !w.update.Empty() || w.internalPaint || w.framePending;
}

void EnterPaintQueue(WindowRecord& w) {
    // A window outside the numbering is found when the changed layout is numbered again.
    PaintQueue& q = Sys().paintQueue;
    if (Numbered(q, w))
        SetBit(q.entered, w.paintOrder);
}

HWND NextWindowToPaint(HWND within) {
    PaintQueue& q = CurrentQueue();
    std::size_t from = 0;
    std::size_t to = std::numeric_limits<std::size_t>::max();
    if (within) {
        const WindowRecord* w = Find(within);
        if (!w || !Numbered(q, *w))
            return nullptr;
        from = w->paintOrder;
        to = w->paintOrderEnd;
    }
    for (std::optional<std::size_t> i = NextBit(q.entered, 0, from); i && *i < to;
         i = NextBit(q.entered, 0, *i + 1)) {
        const WindowRecord* w = Find(q.byOrder[*i]);
        if (w && NeedsPaint(*w))
            return w->handle;
        ClearBit(q.entered, *i); // painted or validated since it was entered
    }
    return nullptr;
}

} // namespace fw::detail
