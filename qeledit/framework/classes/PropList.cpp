#include "qeledit/framework/classes/PropList.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

namespace fw {

const TPropInfo& TPropList::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return *entries_[static_cast<std::size_t>(Index)];
}

int TPropList::IndexOf(std::string_view Name) const {
    // Names equal but for letter case have one upper case, so a name missing from the index
    // matches no entry.
    const auto it = index_.find(AnsiUpperCase(Name));
    if (it == index_.end())
        return -1;
    if (SameText(entries_[static_cast<std::size_t>(it->second)]->Name(), Name))
        return it->second;
    // Only names that fold alike through malformed bytes get here.
    for (int i = 0; i < Count(); ++i) {
        if (SameText(entries_[static_cast<std::size_t>(i)]->Name(), Name))
            return i;
    }
    return -1;
}

const TPropInfo* TPropList::Find(std::string_view Name) const {
    const int index = IndexOf(Name);
    return index < 0 ? nullptr : entries_[static_cast<std::size_t>(index)].get();
}

void TPropList::Put(std::shared_ptr<const TPropInfo> Info) {
    const int index = IndexOf(Info->Name());
    if (index >= 0) {
        entries_[static_cast<std::size_t>(index)] = std::move(Info);
        return;
    }
    index_.emplace(AnsiUpperCase(Info->Name()), Count());
    entries_.push_back(std::move(Info));
}

void TPropList::Insert(int Index, std::shared_ptr<const TPropInfo> Info) {
    if (Index < 0 || Index > Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    if (IndexOf(Info->Name()) >= 0) {
        Put(std::move(Info));
        return;
    }
    entries_.insert(entries_.begin() + Index, std::move(Info));
    // The entries after it moved on; the first of names folding alike keeps the index.
    index_.clear();
    for (int i = 0; i < Count(); ++i)
        index_.emplace(AnsiUpperCase(entries_[static_cast<std::size_t>(i)]->Name()), i);
}

} // namespace fw
