#include "qeledit/framework/classes/ComponentLinks.h"

#include <algorithm>

namespace fw {

bool TComponentLinks::Contains(const TComponent* Component) const {
    if (index_)
        return index_->count(Component) != 0;
    return std::find(items_.begin(), items_.end(), Component) != items_.end();
}

void TComponentLinks::Add(TComponent* Component) {
    if (Component == nullptr || Contains(Component))
        return;
    items_.push_back(Component);
    ++live_;
    if (index_) {
        index_->emplace(Component, items_.size() - 1);
    } else if (items_.size() >= kIndexFrom) {
        index_ = std::make_unique<std::unordered_map<const TComponent*, std::size_t>>();
        Compact();
    }
}

void TComponentLinks::Remove(const TComponent* Component) {
    if (Component == nullptr)
        return;
    if (!index_) {
        auto it = std::find(items_.begin(), items_.end(), Component);
        if (it != items_.end()) {
            items_.erase(it);
            --live_;
        }
        return;
    }
    auto it = index_->find(Component);
    if (it == index_->end())
        return;
    items_[it->second] = nullptr;
    index_->erase(it);
    --live_;
    TrimTail();
    if (items_.size() > 2 * live_ + kIndexFrom)
        Compact();
}

TComponent* TComponentLinks::TakeLast() {
    TrimTail();
    TComponent* last = items_.back();
    Remove(last);
    return last;
}

void TComponentLinks::TrimTail() {
    while (!items_.empty() && items_.back() == nullptr)
        items_.pop_back();
}

void TComponentLinks::Compact() {
    std::erase(items_, nullptr);
    if (items_.size() < kIndexFrom / 2) {
        index_.reset();
        return;
    }
    if (!index_)
        index_ = std::make_unique<std::unordered_map<const TComponent*, std::size_t>>();
    index_->clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        index_->emplace(items_[i], i);
}

} // namespace fw
