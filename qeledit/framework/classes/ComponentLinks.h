#pragma once
// The components one component is linked with by free notification, in the order the links
// were made. Lookups and removal take constant time also when thousands of components link to
// one (a shared data source, a form's image list), so freeing them costs what each touches.

#include "qeledit/framework/base/Export.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fw {

class TComponent;

class QEL_API TComponentLinks {
public:
    TComponentLinks() = default;
    TComponentLinks(const TComponentLinks&) = delete;
    TComponentLinks& operator=(const TComponentLinks&) = delete;

    bool Empty() const { return links_ == nullptr; }
    bool Contains(const TComponent* Component) const;
    // Nothing when already linked.
    void Add(TComponent* Component);
    void Remove(const TComponent* Component);
    // Unlinks and returns the last one linked; the list must not be empty.
    TComponent* TakeLast();

private:
    // Short lists are searched; a longer one keeps an index and leaves holes (nullptr) that
    // are squeezed out once they outnumber the links.
    static constexpr std::size_t kIndexFrom = 16;
    void TrimTail();
    void Compact();

    struct TLinks {
        std::vector<TComponent*> items;
        std::size_t live = 0;
        std::unique_ptr<std::unordered_map<const TComponent*, std::size_t>> index;
    };
    // Made with the first link and freed with the last: most components have none.
    std::unique_ptr<TLinks> links_;
};

} // namespace fw
