#include "qeledit/framework/classes/ComponentLinks.h"

#include <algorithm>

namespace fw {

bool TComponentLinks::Contains(const TComponent* Component) const {
    if (links_ == nullptr)
        return false;
    if (links_->index)
        return links_->index->count(Component) != 0;
    return std::find(links_->items.begin(), links_->items.end(), Component) != links_->items.end();
}

void TComponentLinks::Add(TComponent* Component) {
    if (Component == nullptr || Contains(Component))
        return;
    if (links_ == nullptr)
        links_ = std::make_unique<TLinks>();
    TLinks& links = *links_;
    links.items.push_back(Component);
    ++links.live;
    if (links.index) {
        links.index->emplace(Component, links.items.size() - 1);
    } else if (links.items.size() >= kIndexFrom) {
        links.index = std::make_unique<std::unordered_map<const TComponent*, std::size_t>>();
        Compact();
    }
}

void TComponentLinks::Remove(const TComponent* Component) {
    if (Component == nullptr || links_ == nullptr)
        return;
    TLinks& links = *links_;
    if (!links.index) {
        auto it = std::find(links.items.begin(), links.items.end(), Component);
        if (it != links.items.end()) {
            links.items.erase(it);
            --links.live;
        }
    } else {
        auto it = links.index->find(Component);
        if (it == links.index->end())
            return;
        links.items[it->second] = nullptr;
        links.index->erase(it);
        --links.live;
        TrimTail();
        if (links.items.size() > 2 * links.live + kIndexFrom)
            Compact();
    }
    if (links.live == 0)
        links_.reset();
}

TComponent* TComponentLinks::TakeLast() {
    TrimTail();
    TComponent* last = links_->items.back();
    Remove(last);
    return last;
}

void TComponentLinks::TrimTail() {
    std::vector<TComponent*>& items = links_->items;
    while (!items.empty() && items.back() == nullptr)
        items.pop_back();
}

void TComponentLinks::Compact() {
    TLinks& links = *links_;
    std::erase(links.items, nullptr);
    if (links.items.size() < kIndexFrom / 2) {
        links.index.reset();
        return;
    }
    if (!links.index)
        links.index = std::make_unique<std::unordered_map<const TComponent*, std::size_t>>();
    links.index->clear();
    for (std::size_t i = 0; i < links.items.size(); ++i)
        links.index->emplace(links.items[i], i);
}

} // namespace fw
