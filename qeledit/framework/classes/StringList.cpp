#include "qeledit/framework/classes/StringList.h"

#include "qeledit/framework/base/Exception.h"

#include <algorithm>

namespace fw {

void TStringList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= GetCount())
        IndexError(Index);
}

void TStringList::CheckUnsorted() const {
    if (sorted_)
        throw EListError("Operation not allowed on sorted string list");
}

std::string TStringList::Get(int Index) const {
    CheckIndex(Index);
    return items_[static_cast<std::size_t>(Index)].String;
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index);
    return items_[static_cast<std::size_t>(Index)].Object;
}

void TStringList::Put(int Index, const std::string& S) {
    CheckUnsorted();
    CheckIndex(Index);
    Changing();
    items_[static_cast<std::size_t>(Index)].String = S;
    Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index);
    Changing();
    items_[static_cast<std::size_t>(Index)].Object = AObject;
    Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
    CheckUnsorted();
    if (Index < 0 || Index > GetCount())
        IndexError(Index);
    InsertItem(Index, S, nullptr);
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
    Changing();
    items_.insert(items_.begin() + Index, TItem{S, AObject});
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    Changing();
    items_.erase(items_.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty())
        return;
    Changing();
    items_.clear();
    Changed();
}

int TStringList::Add(const std::string& S) {
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
    int index = GetCount();
    if (sorted_ && Find(S, index)) {
        if (duplicates_ == dupIgnore)
            return index;
        if (duplicates_ == dupError)
            throw EListError("String list does not allow duplicates");
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Exchange(int Index1, int Index2) {
    CheckUnsorted();
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(items_[static_cast<std::size_t>(Index1)], items_[static_cast<std::size_t>(Index2)]);
    Changed();
}

int TStringList::IndexOf(std::string_view S) const {
    if (!sorted_)
        return TStrings::IndexOf(S);
    int index = 0;
    return Find(S, index) ? index : -1;
}

bool TStringList::Find(std::string_view S, int& Index) const {
    const auto place = std::lower_bound(items_.begin(), items_.end(), S,
                                        [this](const TItem& item, std::string_view s) {
                                            return CompareStrings(item.String, s) < 0;
                                        });
    Index = static_cast<int>(place - items_.begin());
    return place != items_.end() && CompareStrings(place->String, S) == 0;
}

void TStringList::Sort() {
    if (items_.size() < 2)
        return;
    Changing();
    std::stable_sort(items_.begin(), items_.end(), [this](const TItem& a, const TItem& b) {
        return CompareStrings(a.String, b.String) < 0;
    });
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (Value == sorted_)
        return;
    if (Value)
        Sort();
    sorted_ = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (Value == caseSensitive_)
        return;
    caseSensitive_ = Value;
    if (sorted_)
        Sort();
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && onChange_)
        onChange_(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && onChanging_)
        onChanging_(this);
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(std::string_view S1, std::string_view S2) const {
    if (caseSensitive_)
        return S1.compare(S2);
    return TStrings::CompareStrings(S1, S2);
}

} // namespace fw
