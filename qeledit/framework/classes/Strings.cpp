/*
 * Implements the list operations on five storage virtuals (GetCount, Get, Insert, Delete and
 * Clear), so a concrete list needs to supply no more than those. Operations that change the list
 * in several steps hold a TStringsUpdate bracket; brackets nest through updateCount_, and
 * SetUpdateState hears of the outermost pair alone. Searches compare through CompareStrings, which
 * a list may override. Both text forms are read by clearing the list and passing each item to Add,
 * so a list's own Add decides where the items land.
 */
#include "qeledit/framework/classes/Strings.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

namespace fw {

namespace {

// EndUpdate also when the bracketed work throws.
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings& strings) : strings_(strings) { strings_.BeginUpdate(); }
    ~TStringsUpdate() { strings_.EndUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;

private:
    TStrings& strings_;
};

bool IsBlank(char c) {
    // The cast matters where char is signed: without it the bytes of UTF-8 letters, 0x80 and up,
    // would be negative and count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

bool NeedsQuotes(const std::string& s) {
    // An empty item must be written as "", otherwise a list holding one empty string would give
    // the same text as an empty list.
    if (s.empty())
        return true;
    for (char c : s) {
        if (IsBlank(c) || c == '"' || c == ',')
            return true;
    }
    return false;
}

} // namespace

void TStrings::IndexError(int Index) {
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

TObject* TStrings::GetObject(int) const {
    return nullptr;
}

void TStrings::Put(int Index, const std::string& S) {
    // Read before Delete, which takes the pointer out of the list together with the string.
    TObject* object = GetObject(Index);
    TStringsUpdate update(*this);
    Delete(Index);
    InsertObject(Index, S, object);
}

// A list that stores no objects drops the pointer here, and GetObject answers null to match, so
// AddObject and InsertObject still work on it for their strings.
void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const std::string& S) {
    const int index = GetCount();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
    const int index = Add(S);
    // Uses the index Add returned, not the old count, because a sorted list may place the string
    // anywhere.
    PutObject(index, AObject);
    return index;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::AddStrings(const TStrings* Strings) {
    TStringsUpdate update(*this);
    for (int i = 0; i < Strings->GetCount(); ++i)
        AddObject(Strings->Get(i), Strings->GetObject(i));
}

void TStrings::Exchange(int Index1, int Index2) {
    TStringsUpdate update(*this);
    // String and object are copied out first because the Put on Index1 overwrites them before they
    // are needed for Index2.
    const std::string s = Get(Index1);
    TObject* object = GetObject(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, s);
    PutObject(Index2, object);
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex)
        return;
    TStringsUpdate update(*this);
    const std::string s = Get(CurIndex);
    TObject* object = GetObject(CurIndex);
    // Checked before Delete, so a bad target raises while the list is still whole.
    if (NewIndex < 0 || NewIndex >= GetCount())
        IndexError(NewIndex);
    Delete(CurIndex);
    // NewIndex is the place in the finished list. Moving 0 to 2 in a, b, c deletes a, leaving b,
    // c, and inserts at 2, which gives b, c, a.
    InsertObject(NewIndex, s, object);
}

int TStrings::IndexOf(std::string_view S) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (CompareStrings(Get(i), S) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfName(std::string_view Name) const {
    for (int i = 0; i < GetCount(); ++i) {
        const std::string s = Get(i);
        const std::size_t equals = s.find('=');
        // A line without '=' has no name and cannot match, not even an empty Name; a line such as
        // "=x" does match an empty one.
        if (equals != std::string::npos &&
            CompareStrings(std::string_view(s).substr(0, equals), Name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (GetObject(i) == AObject)
            return i;
    }
    return -1;
}

std::string TStrings::Names(int Index) const {
    const std::string s = Get(Index);
    const std::size_t equals = s.find('=');
    return equals == std::string::npos ? std::string() : s.substr(0, equals);
}

std::string TStrings::Values(std::string_view Name) const {
    const int index = IndexOfName(Name);
    if (index < 0)
        return "";
    const std::string s = Get(index);
    // IndexOfName has made sure of an '=', and the first one splits the line: "a=b=c" has the
    // value "b=c".
    return s.substr(s.find('=') + 1);
}

void TStrings::SetValue(std::string_view Name, std::string_view Value) {
    const int index = IndexOfName(Name);
    if (Value.empty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    const std::string line = std::string(Name) + "=" + std::string(Value);
    if (index < 0)
        Add(line);
    else
        Put(index, line);
}

std::string TStrings::Text() const {
    std::string text;
    for (int i = 0; i < GetCount(); ++i)
        text += Get(i) + "\r\n";
    return text;
}

void TStrings::SetText(std::string_view Value) {
    TStringsUpdate update(*this);
    Clear();
    std::size_t pos = 0;
    while (pos < Value.size()) {
        const std::size_t end = Value.find_first_of("\r\n", pos);
        // With no line end left, end is npos and substr takes the rest. "a\r\n\r\nb" gives a, an
        // empty line and b, while a line end at the very end of Value adds no empty line.
        Add(std::string(Value.substr(pos, end == std::string_view::npos ? end : end - pos)));
        if (end == std::string_view::npos)
            break;
        pos = end;
        // CR and then LF are each skipped at most once, so CR LF counts as one line end but LF CR
        // as two.
        if (Value[pos] == '\r')
            ++pos;
        if (pos < Value.size() && Value[pos] == '\n')
            ++pos;
    }
}

std::string TStrings::CommaText() const {
    std::string text;
    for (int i = 0; i < GetCount(); ++i) {
        const std::string s = Get(i);
        if (i > 0)
            text += ',';
        if (!NeedsQuotes(s)) {
            text += s;
            continue;
        }
        text += '"';
        for (char c : s) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

void TStrings::SetCommaText(std::string_view Value) {
    TStringsUpdate update(*this);
    Clear();
    std::size_t pos = 0;
    const std::size_t size = Value.size();
    auto skipBlanks = [&] {
        while (pos < size && IsBlank(Value[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < size) {
        std::string item;
        if (Value[pos] == '"') {
            // A doubled quote stands for one; an unclosed quote runs to the end.
            ++pos;
            while (pos < size) {
                if (Value[pos] == '"') {
                    ++pos;
                    // The quote just passed closes the item unless another follows; in that case
                    // the second one is added below as a plain character.
                    if (pos >= size || Value[pos] != '"')
                        break;
                }
                item += Value[pos++];
            }
        } else {
            // At a comma this takes nothing, so a,,b yields an empty middle item. A trailing comma
            // yields none, since the loop ends with the text.
            const std::size_t start = pos;
            while (pos < size && !IsBlank(Value[pos]) && Value[pos] != ',')
                ++pos;
            item = std::string(Value.substr(start, pos - start));
        }
        Add(item);
        skipBlanks();
        if (pos < size && Value[pos] == ',') {
            ++pos;
            skipBlanks();
        }
    }
}

void TStrings::BeginUpdate() {
    // The hook runs before the count rises, so UpdateCount() is still 0 inside it.
    if (updateCount_ == 0)
        SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ == 0)
        throw EInvalidOperation("EndUpdate without BeginUpdate");
    // Lowered before the hook, so that SetUpdateState(false) sees a count of 0 and can treat the
    // list as out of its bracket.
    --updateCount_;
    if (updateCount_ == 0)
        SetUpdateState(false);
}

bool TStrings::Equals(const TStrings* Strings) const {
    if (Strings == nullptr || Strings->GetCount() != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        // Compares the strings directly, not through CompareStrings, so a list's case setting has
        // no effect; objects are not compared.
        if (Get(i) != Strings->Get(i))
            return false;
    }
    return true;
}

void TStrings::Assign(const TPersistent* Source) {
    const auto* source = dynamic_cast<const TStrings*>(Source);
    // Null comes here too, as does a source of another class, and the base class deals with both.
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Clear would empty the source before it was copied.
    if (source == this)
        return;
    TStringsUpdate update(*this);
    Clear();
    AddStrings(source);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(std::string_view S1, std::string_view S2) const {
    return CompareText(S1, S2);
}

} // namespace fw
