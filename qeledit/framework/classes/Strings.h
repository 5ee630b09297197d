#pragma once
// An abstract list of strings, each with an associated object pointer (not owned). Concrete
// lists (TStringList, a memo's lines) implement the storage; the rest is built on it.
// Searching ignores the letter case of ASCII letters (CompareText) unless a list says otherwise.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Persistent.h"

#include <string>
#include <string_view>

namespace fw {

class QEL_API TStrings : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TStrings, TPersistent>("TStrings");
    TClass ClassType() const override { return &ClassInfo; }

    // The storage. Indexes outside the list raise EListError "List index out of bounds (5)".
    virtual int GetCount() const = 0;
    virtual std::string Get(int Index) const = 0;
    virtual TObject* GetObject(int Index) const;
    virtual void Put(int Index, const std::string& S);
    virtual void PutObject(int Index, TObject* AObject);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    int Count() const { return GetCount(); }
    std::string Strings(int Index) const { return Get(Index); }
    TObject* Objects(int Index) const { return GetObject(Index); }

    // The index of the new string.
    virtual int Add(const std::string& S);
    virtual int AddObject(const std::string& S, TObject* AObject);
    void InsertObject(int Index, const std::string& S, TObject* AObject);
    void AddStrings(const TStrings* Strings);
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);

    virtual int IndexOf(std::string_view S) const;
    int IndexOfName(std::string_view Name) const;
    int IndexOfObject(const TObject* AObject) const;

    // "Name=Value" lines: the part before '=' ("" without one), and the value of a name.
    std::string Names(int Index) const;
    std::string Values(std::string_view Name) const;
    // An empty Value deletes the line.
    void SetValue(std::string_view Name, std::string_view Value);

    // Each line followed by CR LF; setting splits on CR, LF or CR LF.
    virtual std::string Text() const;
    virtual void SetText(std::string_view Value);
    // a,"b c","say ""hi""": an item is quoted when empty or holding a blank, a control
    // character, a comma or a quote. Setting reads the same form; unquoted blanks separate.
    std::string CommaText() const;
    void SetCommaText(std::string_view Value);

    // Brackets many changes into one change notification.
    void BeginUpdate();
    void EndUpdate();
    // Same strings in the same order, letter case counting.
    bool Equals(const TStrings* Strings) const;

    // From another TStrings: strings and objects.
    void Assign(const TPersistent* Source) override;

protected:
    // Called when the first BeginUpdate starts (true) and the last EndUpdate ends (false).
    virtual void SetUpdateState(bool Updating);
    virtual int CompareStrings(std::string_view S1, std::string_view S2) const;
    int UpdateCount() const { return updateCount_; }
    [[noreturn]] static void IndexError(int Index);

private:
    int updateCount_ = 0;
};

} // namespace fw
