/*
 * Checks TStringList as a plain list, as a sorted list and as text in its two written forms, CRLF
 * lines and comma text. Many tests fill a list, act on it and compare the whole content through
 * Lines, so a stray change elsewhere in the list shows as well. Case sensitivity, sorting and the
 * duplicates mode are settings of the list that change what searching and adding do, so the order
 * in which a test makes those calls matters.
 */
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/classes/Component.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

std::vector<std::string> Lines(const TStrings& strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings.Strings(i));
    return lines;
}

void Fill(TStrings& strings, const std::vector<std::string>& lines) {
    strings.Clear();
    for (const std::string& line : lines)
        strings.Add(line);
}

TEST(StringListSearch, IndexOfIgnoresOnlyAsciiCaseByDefault) {
    TStringList list;
    // The literals are split after the hex escapes because an escape takes in all hex digits that
    // follow: the c of cole and the e after DF would otherwise become part of it.
    Fill(list, {"Apple",
                "\xE9"
                "cole",
                "Stra\xDF"
                "e",
                "z"});
    struct TRow {
        const char* Sought;
        int Insensitive;
        int Sensitive;
    };
    const TRow rows[] = {
        {"APPLE", 0, -1},
        {"Apple", 0, 0},
        {"\xE9"
         "COLE",
         1, -1}, // é stays é: only ASCII letters fold
        {"\xC9"
         "cole",
         -1, -1}, // É is another letter for CompareText
        {"STRA\xDF"
         "E",
         2, -1},
        {"Z", 3, -1},
        {"pear", -1, -1},
    };
    for (const TRow& row : rows) {
        list.SetCaseSensitive(false);
        EXPECT_EQ(list.IndexOf(row.Sought), row.Insensitive) << row.Sought;
        list.SetCaseSensitive(true);
        EXPECT_EQ(list.IndexOf(row.Sought), row.Sensitive) << row.Sought;
    }
}

TEST(StringListSearch, IndexErrorsNameTheIndex) {
    TStringList list;
    Fill(list, {"a", "b"});
    struct TRow {
        std::function<void()> Action;
        const char* Message;
    };
    // With two lines the valid indexes are 0 and 1. Where two indexes are passed, the message
    // names the bad one: 2 for Move(0, 2) and 9 for Exchange(0, 9).
    const TRow rows[] = {
        {[&] { list.Get(5); }, "List index out of bounds (5)"},
        {[&] { list.Delete(2); }, "List index out of bounds (2)"},
        {[&] { list.Insert(3, "x"); }, "List index out of bounds (3)"},
        {[&] { list.Put(-1, "x"); }, "List index out of bounds (-1)"},
        {[&] { list.Objects(2); }, "List index out of bounds (2)"},
        {[&] { list.Move(0, 2); }, "List index out of bounds (2)"},
        {[&] { list.Exchange(0, 9); }, "List index out of bounds (9)"},
    };
    for (const TRow& row : rows) {
        try {
            row.Action();
            ADD_FAILURE() << row.Message;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), row.Message);
        }
    }
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b"}));
}

TEST(StringListText, SplitsOnAnyLineBreakAndJoinsWithCrLf) {
    struct TRow {
        const char* Text;
        std::vector<std::string> Lines;
        const char* Back;
    };
    // A line break ends a line instead of separating two, so a final one adds no empty line, and a
    // lone CRLF is one empty line while empty text is none. CR followed by LF is one break, but LF
    // followed by CR is two, which puts an empty line between a and b.
    const TRow rows[] = {
        {"", {}, ""},
        {"a", {"a"}, "a\r\n"},
        {"a\r\nb\r\n", {"a", "b"}, "a\r\nb\r\n"},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd\r\n"},
        {"\r\n", {""}, "\r\n"},
        {"a\r\n\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"x\r\n\r\n", {"x", ""}, "x\r\n\r\n"},
        {" tab\there ", {" tab\there "}, " tab\there \r\n"},
    };
    for (const TRow& row : rows) {
        TStringList list;
        list.SetText(row.Text);
        EXPECT_EQ(Lines(list), row.Lines) << row.Text;
        EXPECT_EQ(list.Text(), row.Back);
        TStringList again;
        again.SetText(list.Text());
        EXPECT_TRUE(again.Equals(&list)) << row.Text;
    }
}

TEST(StringListCommaText, QuotesWhatNeedsItAndReadsItBack) {
    struct TRow {
        std::vector<std::string> Lines;
        const char* Comma;
    };
    // Blanks, tabs, line breaks, commas and quotes force quotes around an item, and inner quotes
    // are doubled; accented letters do not. An empty item is written as a quoted pair, which keeps
    // a list of one empty string apart from an empty list, and keeps a last empty item that a bare
    // trailing comma would lose.
    const TRow rows[] = {
        {{}, ""},
        {{"a", "b", "c"}, "a,b,c"},
        {{""}, "\"\""},
        {{"a", ""}, "a,\"\""},
        {{"two words", "x"}, "\"two words\",x"},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"\xE9t\xE9", "na\xEFve"}, "\xE9t\xE9,na\xEFve"},
        {{"line\r\nbreak"}, "\"line\r\nbreak\""},
    };
    for (const TRow& row : rows) {
        TStringList list;
        Fill(list, row.Lines);
        EXPECT_EQ(list.CommaText(), row.Comma);
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(Lines(back), row.Lines) << row.Comma;
    }
}

TEST(StringListCommaText, ParsesLooseForms) {
    struct TRow {
        const char* Comma;
        std::vector<std::string> Lines;
    };
    // In the row with the doubled quote the opening quote starts the item, x is taken, the pair of
    // quotes gives one quote, the next quote closes it, and the comma leads on to y.
    const TRow rows[] = {
        {"a b,c", {"a", "b", "c"}},    // unquoted blanks separate
        {"  a , b  ", {"a", "b"}},     // blanks around items go
        {"a,,b", {"a", "", "b"}},      // an empty item between commas
        {"a,", {"a"}},                 // a trailing comma adds nothing
        {"\"a\"b", {"a", "b"}},        // text after a closing quote starts an item
        {"\"open", {"open"}},          // an unclosed quote runs to the end
        {"\"x\"\"\",y", {"x\"", "y"}}, // a doubled quote inside quotes
        {"   ", {}},
    };
    for (const TRow& row : rows) {
        TStringList list;
        list.SetCommaText(row.Comma);
        EXPECT_EQ(Lines(list), row.Lines) << row.Comma;
    }
}

TEST(StringListNames, NamesAndValues) {
    TStringList list;
    // The first equals sign splits name from value, so Hello=World stays whole; a line without one
    // gives an empty name and no value.
    Fill(list, {"Width=10", "caption=Hello=World", "plain"});
    EXPECT_EQ(list.Names(0), "Width");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Values("WIDTH"), "10");
    EXPECT_EQ(list.Values("Caption"), "Hello=World");
    EXPECT_EQ(list.Values("plain"), "");
    EXPECT_EQ(list.IndexOfName("CAPTION"), 1);
    // A known name is changed in place, an unknown one is added at the end, and an empty value
    // removes the line. So Width stays first, Height=5 comes last, and plain moves up when caption
    // goes.
    list.SetValue("Width", "20");
    list.SetValue("Height", "5");
    list.SetValue("caption", "");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Width=20", "plain", "Height=5"}));
}

TEST(StringListSorted, KeepsOrderAndAppliesDuplicates) {
    struct TRow {
        TDuplicates Mode;
        std::vector<std::string> Lines;
        bool Raises;
    };
    // BANANA equals Banana because case is ignored. dupIgnore keeps the old line and Add returns
    // its index, dupAccept puts the new line in front of it; both give 1. dupError raises and
    // leaves the list as it was.
    const TRow rows[] = {
        {dupIgnore, {"apple", "Banana", "cherry"}, false},
        {dupAccept, {"apple", "BANANA", "Banana", "cherry"}, false}, // before its equals
        {dupError, {"apple", "Banana", "cherry"}, true},
    };
    for (const TRow& row : rows) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(row.Mode);
        list.Add("cherry");
        list.Add("Banana");
        list.Add("apple");
        int index = -1;
        bool raised = false;
        try {
            index = list.Add("BANANA");
        } catch (const EListError& e) {
            raised = true;
            EXPECT_EQ(e.Message(), "String list does not allow duplicates");
        }
        EXPECT_EQ(raised, row.Raises);
        EXPECT_EQ(Lines(list), row.Lines) << row.Mode;
        if (!raised) {
            EXPECT_EQ(index, 1) << row.Mode;
        }
    }
}

TEST(StringListSorted, FindGivesThePlaceAndSortedListsRefuseInsert) {
    TStringList list;
    Fill(list, {"d", "B", "a", "c", "b"});
    list.SetDuplicates(dupAccept);
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "B", "b", "c", "d"}));
    int index = -1;
    EXPECT_TRUE(list.Find("b", index));
    EXPECT_EQ(index, 1); // the first of the equal ones
    // bb is missing, so Find returns false and gives the place it would take: after a, B and b,
    // before c, which is 3.
    EXPECT_FALSE(list.Find("bb", index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.IndexOf("C"), 3);
    EXPECT_EQ(list.IndexOf("e"), -1);
    // A caller's choice of place could break the order, so a sorted list takes lines through Add.
    EXPECT_THROW(list.Insert(0, "z"), EListError);
    EXPECT_THROW(list.Put(0, "z"), EListError);
    // Changing the comparison has to sort the list again, or searches relying on the order could
    // miss lines.
    list.SetCaseSensitive(true); // capitals sort before small letters
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"B", "a", "b", "c", "d"}));
    EXPECT_EQ(list.IndexOf("A"), -1);
}

TEST(StringListChanges, OneNotificationPerChangeOrPerBracket) {
    TStringList list;
    std::string log;
    list.SetOnChanging([&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        log += '<';
    });
    list.SetOnChange([&](TObject*) { log += '>'; });
    list.Add("a");
    list.Put(0, "b");
    list.Delete(0);
    list.Clear(); // already empty: no change
    EXPECT_EQ(log, "<><><>");
    log.clear();
    // Brackets nest: the inner EndUpdate reports nothing, and the outermost one closes a single
    // pair over all three changes.
    list.BeginUpdate();
    list.Add("x");
    list.BeginUpdate();
    list.SetCommaText("p,q,r");
    list.EndUpdate();
    list.Add("y");
    list.EndUpdate();
    EXPECT_EQ(log, "<>");
    log.clear();
    list.SetText("one\r\ntwo");
    EXPECT_EQ(log, "<>");
}

TEST(StringListAssign, CopiesStringsAndObjects) {
    TComponent tag(nullptr);
    TStringList source;
    source.AddObject("one", &tag);
    source.Add("two");
    TStringList target;
    target.Add("old");
    target.Assign(&source);
    EXPECT_TRUE(target.Equals(&source));
    EXPECT_EQ(target.Objects(0), &tag);
    EXPECT_EQ(target.Objects(1), nullptr);
    EXPECT_EQ(target.IndexOfObject(&tag), 0);
    target.AddStrings(&source);
    EXPECT_EQ(target.Count(), 4);
    // Assigning a list to itself must keep its four lines; clearing the target before reading the
    // source would empty both.
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 4);
    try {
        target.Assign(&tag);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TStringList");
    }
}

TEST(StringListAssign, EqualsComparesStringsWithCase) {
    TStringList a;
    TStringList b;
    Fill(a, {"x", "y"});
    Fill(b, {"x", "Y"});
    EXPECT_FALSE(a.Equals(&b));
    b.Delete(1);
    b.Add("y");
    EXPECT_TRUE(a.Equals(&b));
    b.Add("z");
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(StringListOrder, MoveAndExchangeCarryObjects) {
    TComponent first(nullptr);
    TStringList list;
    list.AddObject("a", &first);
    list.Add("b");
    list.Add("c");
    // Move takes a out and puts it back at index 2, so b and c move up by one; Exchange touches
    // just the two places named. The object goes with its string in both.
    list.Move(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(list.Objects(2), &first);
    list.Exchange(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(list.Objects(0), &first);
    EXPECT_EQ(list.Objects(2), nullptr);
}

} // namespace
