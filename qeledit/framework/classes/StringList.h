#pragma once
// The framework's string list: strings with object pointers (not owned), optionally kept
// sorted with a binary search, and OnChanging/OnChange around every change (once around a
// BeginUpdate/EndUpdate bracket).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Strings.h"

#include <vector>

namespace fw {

enum TDuplicates { dupIgnore, dupAccept, dupError };

class QEL_API TStringList : public TStrings {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TStringList, TStrings>("TStringList");
    TClass ClassType() const override { return &ClassInfo; }

    TStringList() = default;

    int GetCount() const override { return static_cast<int>(items_.size()); }
    std::string Get(int Index) const override;
    TObject* GetObject(int Index) const override;
    // Put and Insert raise EListError on a sorted list.
    void Put(int Index, const std::string& S) override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    // A sorted list puts S in its place and applies Duplicates.
    int Add(const std::string& S) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void Exchange(int Index1, int Index2) override;
    int IndexOf(std::string_view S) const override;

    // On a sorted list: whether S is there, and in Index its first place or where it would go.
    bool Find(std::string_view S, int& Index) const;
    virtual void Sort();

    bool Sorted() const { return sorted_; }
    void SetSorted(bool Value);
    // What Add does on a sorted list with a string it already holds; dupError raises EListError.
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates Value) { duplicates_ = Value; }
    // Off: ASCII letters compare without regard to case (CompareText); on: bytes compare.
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool Value);

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent Value) { onChange_ = std::move(Value); }
    const TNotifyEvent& OnChanging() const { return onChanging_; }
    void SetOnChanging(TNotifyEvent Value) { onChanging_ = std::move(Value); }

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool Updating) override;
    int CompareStrings(std::string_view S1, std::string_view S2) const override;

private:
    struct TItem {
        std::string String;
        TObject* Object = nullptr;
    };
    void CheckIndex(int Index) const;
    void CheckUnsorted() const;
    void InsertItem(int Index, const std::string& S, TObject* AObject);

    std::vector<TItem> items_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
    bool caseSensitive_ = false;
    TNotifyEvent onChange_;
    TNotifyEvent onChanging_;
};

} // namespace fw
