#include "qeledit/framework/controls/ControlList.h"

#include <algorithm>
#include <iterator>

namespace fw {

namespace {

// Children go last made first: searches run from the top.
auto FindEntry(const std::vector<TControlList::TEntry>& Entries, const TControl* Control) {
    return std::find_if(Entries.rbegin(), Entries.rend(),
                        [Control](const TControlList::TEntry& e) { return e.Control == Control; });
}

} // namespace

bool TControlList::Contains(const TControl* Control) const {
    return FindEntry(zOrder_, Control) != zOrder_.rend();
}

void TControlList::Add(TControl* Control, TWinControl* Windowed) {
    zOrder_.push_back({Control, Windowed});
    if (Windowed != nullptr)
        tabOrder_.push_back(Windowed);
}

bool TControlList::Remove(const TControl* Control) {
    const auto at = FindEntry(zOrder_, Control);
    if (at == zOrder_.rend())
        return false;
    if (const TWinControl* windowed = at->Windowed) {
        const auto tab = std::find(tabOrder_.rbegin(), tabOrder_.rend(), windowed);
        tabOrder_.erase(std::next(tab).base());
    }
    zOrder_.erase(std::next(at).base());
    return true;
}

bool TControlList::Restack(const TControl* Control, bool TopMost) {
    const auto at = FindEntry(zOrder_, Control);
    if (at == zOrder_.rend())
        return false;
    const TEntry entry = *at;
    zOrder_.erase(std::next(at).base());
    zOrder_.insert(TopMost ? zOrder_.end() : zOrder_.begin(), entry);
    return true;
}

int TControlList::TabIndex(const TWinControl* Control) const {
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), Control);
    return at == tabOrder_.end() ? -1 : static_cast<int>(at - tabOrder_.begin());
}

bool TControlList::MoveInTabOrder(TWinControl* Control, int Index) {
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), Control);
    if (at == tabOrder_.end())
        return false;
    tabOrder_.erase(at);
    const int count = static_cast<int>(tabOrder_.size());
    if (Index < 0 || Index > count)
        Index = count;
    tabOrder_.insert(tabOrder_.begin() + Index, Control);
    return true;
}

} // namespace fw
