#pragma once
// The published properties of one class, inherited ones first, in declared order. A class that
// declares a property again (to give it another default or stored rule) replaces the inherited
// entry in its place, so that form files keep the inherited order.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/PropInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw {

class QEL_API TPropList {
public:
    using TEntries = std::vector<std::shared_ptr<const TPropInfo>>;

    int Count() const { return static_cast<int>(entries_.size()); }
    // Raises EListError for an index outside 0..Count-1.
    const TPropInfo& Items(int Index) const;
    const TPropInfo& operator[](int Index) const { return Items(Index); }
    // Ignoring letter case; nullptr when there is none.
    const TPropInfo* Find(std::string_view Name) const;
    int IndexOf(std::string_view Name) const;

    TEntries::const_iterator begin() const { return entries_.begin(); }
    TEntries::const_iterator end() const { return entries_.end(); }

    // Appends Info, or replaces the entry of the same name where it stands.
    void Put(std::shared_ptr<const TPropInfo> Info);
    // As Put, but a new name goes in at Index (0..Count), before the entry there.
    void Insert(int Index, std::shared_ptr<const TPropInfo> Info);

private:
    TEntries entries_;
    // Upper-cased name to index: form files look up every property they set by name.
    std::unordered_map<std::string, int> index_;
};

} // namespace fw
