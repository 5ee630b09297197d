/*
 * Keeps property descriptions in the order they were first put, with names unique apart from ASCII
 * case; lookups scan the list from the start.
 */
#include "qeledit/framework/classes/PropList.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Strings.h"

namespace fw {

const TPropInfo& TPropList::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return *entries_[static_cast<std::size_t>(Index)];
}

int TPropList::IndexOf(std::string_view Name) const {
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

// Info must not be null, since its name is read first. An entry of the same name is replaced in
// place and keeps its index; a new name goes to the end.
void TPropList::Put(std::shared_ptr<const TPropInfo> Info) {
    const int index = IndexOf(Info->Name());
    if (index < 0)
        entries_.push_back(std::move(Info));
    else
        entries_[static_cast<std::size_t>(index)] = std::move(Info);
}

} // namespace fw
