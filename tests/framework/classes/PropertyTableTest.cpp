/*
 * Tests the tables of published properties: their order under inheritance, lookup by name, typed
 * and textual access, defaults, stored rules, events and the errors for bad input. The gadget
 * classes below fill their tables in Publish, and a test fetches a TPropInfo from a ClassInfo and
 * applies it to an instance. Many tests run a table of rows in a loop. Where the rows share one
 * gadget, a row starts from what the earlier ones left, so their order matters.
 */
#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/PropList.h"
#include "qeledit/framework/classes/StringList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// The values 0 to 2 are also positions in the name list of the Alignment property, so both must
// keep the same order. 3 is the first ordinal that the property has to refuse.
enum TAlign { taLeftJustify, taRightJustify, taCenter };
// Three elements occupy three bits, with 7 as the largest valid set, so the error test uses 8 as a
// value with a bit that belongs to no element.
enum TOption { soFlat, soWrap, soBold };
using TOptions = TSet<TOption>;
using TClickEvent = std::function<void(TObject* Sender, int Button)>;

// A base with a few ordinal properties, and a derived class with one of each other kind that
// also declares Width again with another default and a stored rule.
class TGadget : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TGadget, TComponent>("TGadget");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;

    // Each default equals the initial value of its field, so a new TGadget has these three
    // properties at their defaults.
    static void Publish(TPropertyBuilder<TGadget>& p) {
        p.Int("Width", &TGadget::Width, &TGadget::SetWidth, 10)
            .Bool("QelFlat", &TGadget::QelFlat, &TGadget::SetQELFlat, false)
            .Enum("Alignment", &TGadget::Alignment, &TGadget::SetAlignment,
                  {"taLeftJustify", "taRightJustify", "taCenter"}, taLeftJustify);
    }

    int Width() const { return width_; }
    void SetWidth(int Value) { width_ = Value; }
    bool QelFlat() const { return flat_; }
    void SetQELFlat(bool Value) { flat_ = Value; }
    TAlign Alignment() const { return alignment_; }
    void SetAlignment(TAlign Value) { alignment_ = Value; }

private:
    int width_ = 10;
    bool flat_ = false;
    TAlign alignment_ = taLeftJustify;
};

class TFancyGadget : public TGadget {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFancyGadget, TGadget>("TFancyGadget");
    TClass ClassType() const override { return &ClassInfo; }
    using TGadget::TGadget;

    // Width reuses the inherited accessors but takes 20 as its default, while the inherited field
    // still starts at 10. A new TFancyGadget is therefore not at its default width. Stored applies
    // to the property just before it: a method decides for Width, a constant for Version. The null
    // setter makes Version read-only.
    static void Publish(TPropertyBuilder<TFancyGadget>& p) {
        p.Str("Caption", &TFancyGadget::Caption, &TFancyGadget::SetCaption)
            .Int("Width", &TFancyGadget::Width, &TFancyGadget::SetWidth, 20)
            .Stored(&TFancyGadget::IsWidthStored)
            .Set("Options", &TFancyGadget::Options, &TFancyGadget::SetOptions,
                 {"soFlat", "soWrap", "soBold"}, TOptions{soWrap})
            .Float("Ratio", &TFancyGadget::Ratio, &TFancyGadget::SetRatio, 1.5)
            .Char("Accel", &TFancyGadget::Accel, &TFancyGadget::SetAccel, 'A')
            .Object("Items", &TFancyGadget::Items, &TFancyGadget::SetItems)
            .Component("Link", &TFancyGadget::Link, &TFancyGadget::SetLink)
            .Int("Version", &TFancyGadget::Version, nullptr)
            .Stored(false)
            .Event("OnClick", &TFancyGadget::OnClick, &TFancyGadget::SetOnClick)
            .Event("OnDone", &TFancyGadget::OnDone);
    }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value) { caption_ = Value; }
    // Asked for each instance, so the same property can be stored for one gadget and not for
    // another.
    bool IsWidthStored() const { return !autoWidth_; }
    TOptions Options() const { return options_; }
    void SetOptions(TOptions Value) { options_ = Value; }
    double Ratio() const { return ratio_; }
    void SetRatio(double Value) { ratio_ = Value; }
    char Accel() const { return accel_; }
    void SetAccel(char Value) { accel_ = Value; }
    TStringList* Items() const { return items_.get(); }
    // Copies the lines into the gadget's own list and doesn't keep the pointer, so a caller may
    // pass a local list.
    void SetItems(TStringList* Value) { items_->Assign(Value); }
    TGadget* Link() const { return link_; }
    // Borrowed; the gadget neither owns nor deletes its link.
    void SetLink(TGadget* Value) { link_ = Value; }
    int Version() const { return 3; }
    const TClickEvent& OnClick() const { return onClick_; }
    // Taken by value and moved into the field, so the handler is not copied a second time.
    void SetOnClick(TClickEvent Value) { onClick_ = std::move(Value); }

    // A public field published directly, in contrast to OnClick, which goes through a getter and a
    // setter. The tests cover both ways.
    TNotifyEvent OnDone;
    // Public so that a test can switch the stored rule of Width directly.
    bool autoWidth_ = false;

private:
    std::string caption_;
    // Has to match the default set in Publish, as do the ratio and the accelerator below.
    TOptions options_{soWrap};
    double ratio_ = 1.5;
    char accel_ = 'A';
    // Created with the gadget and never replaced, so Items() doesn't return null and SetItems
    // always has a list to copy into.
    std::unique_ptr<TStringList> items_ = std::make_unique<TStringList>();
    TGadget* link_ = nullptr;
    TClickEvent onClick_;
};

// Properties of its own placed among the inherited ones; a redeclaration stays where it was.
class TPlacedGadget : public TGadget {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TPlacedGadget, TGadget>("TPlacedGadget");
    TClass ClassType() const override { return &ClassInfo; }
    using TGadget::TGadget;

    static void Publish(TPropertyBuilder<TPlacedGadget>& p) {
        // Before fixes where the new properties that follow go: Height and then Depth land ahead
        // of QelFlat in that order. Width already exists in the base, so its new declaration only
        // replaces the old one and keeps its place. Depth shares the accessors of Height but has
        // no default.
        p.Before("QelFlat")
            .Int("Height", &TPlacedGadget::Height, &TPlacedGadget::SetHeight, 5)
            .Int("Width", &TPlacedGadget::Width, &TPlacedGadget::SetWidth, 30)
            .Int("Depth", &TPlacedGadget::Height, &TPlacedGadget::SetHeight);
    }

    int Height() const { return height_; }
    void SetHeight(int Value) { height_ = Value; }

private:
    int height_ = 5;
};

// Returns the names in table order, inherited ones included, so that a whole layout can be
// compared at once.
std::vector<std::string> NamesOf(TClass cls) {
    std::vector<std::string> names;
    for (const auto& prop : cls->Properties())
        names.push_back(prop->Name());
    return names;
}

TEST(PropertyTable, InheritedFirstInDeclaredOrderRedeclaredInPlace) {
    // Each derived table is expected to begin with these two names.
    EXPECT_EQ(NamesOf(&TComponent::ClassInfo), (std::vector<std::string>{"Name", "Tag"}));
    EXPECT_EQ(NamesOf(&TGadget::ClassInfo),
              (std::vector<std::string>{"Name", "Tag", "Width", "QelFlat", "Alignment"}));
    EXPECT_EQ(NamesOf(&TFancyGadget::ClassInfo),
              (std::vector<std::string>{"Name", "Tag", "Width", "QelFlat", "Alignment", "Caption",
                                        "Options", "Ratio", "Accel", "Items", "Link", "Version",
                                        "OnClick", "OnDone"}));
    // The redeclaration belongs to the derived class; the base keeps its own.
    EXPECT_EQ(TFancyGadget::ClassInfo.FindProperty("Width")->DeclaringClass(),
              &TFancyGadget::ClassInfo);
    // Declaring Width again must not reach back into the base table: 10 stays there, 20 holds for
    // the derived class.
    EXPECT_EQ(TGadget::ClassInfo.FindProperty("Width")->Default().AsInteger(), 10);
    EXPECT_EQ(TFancyGadget::ClassInfo.FindProperty("Width")->Default().AsInteger(), 20);
    // A property of a derived class must not be visible from its base.
    EXPECT_EQ(TGadget::ClassInfo.FindProperty("Caption"), nullptr);
    // The root class publishes nothing, and its table is empty rather than absent.
    EXPECT_EQ(TObject::ClassInfo.Properties().Count(), 0);
}

TEST(PropertyTable, BeforePlacesNewPropertiesAmongTheInheritedOnes) {
    // Width keeps index 2, the two new names take 3 and 4, and QelFlat and Alignment move up to 5
    // and 6.
    EXPECT_EQ(NamesOf(&TPlacedGadget::ClassInfo),
              (std::vector<std::string>{"Name", "Tag", "Width", "Height", "Depth", "QelFlat",
                                        "Alignment"}));
    // Found by name in their new places, the moved ones too.
    for (const char* name : {"Height", "Depth", "QelFlat", "Alignment", "Width"})
        EXPECT_EQ(TPlacedGadget::ClassInfo.FindProperty(name)->Name(), name);
    EXPECT_EQ(TPlacedGadget::ClassInfo.FindProperty("Width")->Default().AsInteger(), 30);
    // Alignment has moved from 4 to 6 here, and is found in lower case too; the next line shows
    // that the base table still has it at 4. An index is thus valid for one class only.
    EXPECT_EQ(TPlacedGadget::ClassInfo.Properties().IndexOf("alignment"), 6);
    EXPECT_EQ(TGadget::ClassInfo.Properties().IndexOf("Alignment"), 4);
}

TEST(PropertyTable, LookupIgnoresLetterCase) {
    const TPropInfo* prop = TFancyGadget::ClassInfo.FindProperty("qelflat");
    ASSERT_NE(prop, nullptr);
    // The lookup ignores case, but the name comes back as it was declared.
    EXPECT_EQ(prop->Name(), "QelFlat");
    EXPECT_EQ(prop->Kind(), TPropertyKind::Boolean);
    // Only a whole name matches; the tail of QelFlat is not enough.
    EXPECT_EQ(TFancyGadget::ClassInfo.FindProperty("Flat"), nullptr);
}

TEST(PropertyTable, KindsDefaultsAndStoredRules) {
    // Left untouched while the rows run, since they describe the state of a newly made gadget.
    TFancyGadget gadget(nullptr);
    struct TRow {
        const char* Name;
        TPropertyKind Kind;
        bool HasDefault;
        bool IsDefault;
        bool Stored;
    };
    // A property without a default is never at its default, so the rows with HasDefault false have
    // IsDefault false too. Name is the one row that is not stored although the classes here set no
    // rule for it. Version is not stored because of its constant rule.
    const TRow rows[] = {
        {"Name", TPropertyKind::String, false, false, false},
        {"Tag", TPropertyKind::Integer, true, true, true},
        {"Width", TPropertyKind::Integer, true, false, true}, // 10, default now 20
        {"QelFlat", TPropertyKind::Boolean, true, true, true},
        {"Alignment", TPropertyKind::Enumeration, true, true, true},
        {"Caption", TPropertyKind::String, false, false, true},
        {"Options", TPropertyKind::Set, true, true, true},
        {"Ratio", TPropertyKind::Float, true, true, true},
        {"Accel", TPropertyKind::Char, true, true, true},
        {"Items", TPropertyKind::Class, false, false, true},
        {"Link", TPropertyKind::Component, false, false, true},
        {"Version", TPropertyKind::Integer, false, false, false},
        {"OnClick", TPropertyKind::Event, false, false, true},
        {"OnDone", TPropertyKind::Event, false, false, true},
    };
    for (const TRow& row : rows) {
        const TPropInfo* prop = TFancyGadget::ClassInfo.FindProperty(row.Name);
        // Stops the test if the name is missing, because the lines below use the pointer.
        ASSERT_NE(prop, nullptr) << row.Name;
        EXPECT_EQ(prop->Kind(), row.Kind) << row.Name;
        EXPECT_EQ(prop->HasDefault(), row.HasDefault) << row.Name;
        EXPECT_EQ(prop->IsDefault(gadget), row.IsDefault) << row.Name;
        EXPECT_EQ(prop->IsStored(gadget), row.Stored) << row.Name;
    }
    const TPropInfo* width = TFancyGadget::ClassInfo.FindProperty("Width");
    // Turns IsWidthStored to false, and the property must follow at once, without a new lookup.
    gadget.autoWidth_ = true;
    EXPECT_FALSE(width->IsStored(gadget));
    // 20 is the derived default, so the width now counts as default while it is still not stored.
    // The two questions are answered independently.
    gadget.SetWidth(20);
    EXPECT_TRUE(width->IsDefault(gadget));
    EXPECT_TRUE(TFancyGadget::ClassInfo.FindProperty("Version")->IsReadOnly());
    // The property knows the class of the object or component it refers to, here TStringList and,
    // on the next check, TGadget.
    EXPECT_EQ(TFancyGadget::ClassInfo.FindProperty("Items")->PropertyClass(),
              &TStringList::ClassInfo);
    EXPECT_EQ(TFancyGadget::ClassInfo.FindProperty("Link")->PropertyClass(), &TGadget::ClassInfo);
}

TEST(PropertyTable, ValuesAsTextReadAndWriteTheTypedValue) {
    TFancyGadget gadget(nullptr);
    struct TRow {
        const char* Name;
        const char* Before;
        const char* Written;
        const char* After;
    };
    // Names are accepted in any letter case and come back as declared: "true" gives "True",
    // "TACENTER" gives "taCenter". A set may list its elements in any order and with spaces, but
    // is read back in declared order without them, so "[soBold, soFlat]" becomes
    // "[soFlat,soBold]". The second rows for Alignment and Options start from what their first
    // rows wrote.
    const TRow rows[] = {
        {"Width", "10", "-42", "-42"},
        {"QelFlat", "False", "true", "True"},
        {"Alignment", "taLeftJustify", "taRightJustify", "taRightJustify"},
        {"Alignment", "taRightJustify", "TACENTER", "taCenter"},
        {"Options", "[soWrap]", "[soBold, soFlat]", "[soFlat,soBold]"},
        {"Options", "[soFlat,soBold]", "[]", "[]"},
        {"Ratio", "1.5", "0.1", "0.1"},
        {"Accel", "A", "é", "é"}, // the byte 0xE9, the code point of é
        {"Caption", "", "Hello, world", "Hello, world"},
        {"Name", "", "Gadget1", "Gadget1"},
    };
    // Reading, writing and reading again shows both the old value and the normal form of the new
    // one.
    for (const TRow& row : rows) {
        const TPropInfo* prop = TFancyGadget::ClassInfo.FindProperty(row.Name);
        EXPECT_EQ(prop->GetValueText(gadget), row.Before) << row.Name;
        prop->SetValueText(gadget, row.Written);
        EXPECT_EQ(prop->GetValueText(gadget), row.After) << row.Name;
    }
    // The typed getters confirm that the text reached the fields and was not merely remembered as
    // text.
    EXPECT_EQ(gadget.Width(), -42);
    EXPECT_TRUE(gadget.QelFlat());
    EXPECT_EQ(gadget.Alignment(), taCenter);
    // The text é takes two bytes in UTF-8, but the property keeps the single byte 0xE9.
    EXPECT_EQ(gadget.Accel(), '\xE9');
    EXPECT_EQ(gadget.Name(), "Gadget1");
    // The empty set, written as "[]", has no bits set.
    EXPECT_EQ(TFancyGadget::ClassInfo.FindProperty("Options")->GetOrdValue(gadget), 0);
}

TEST(PropertyTable, EnumerationsReadAndWriteThroughValueNames) {
    TGadget gadget(nullptr);
    const TPropInfo* align = TGadget::ClassInfo.FindProperty("Alignment");
    // The position of a name in this list is its ordinal, so taRightJustify is 1 and taCenter is
    // 2, as the steps below confirm.
    EXPECT_EQ(align->ValueNames(),
              (std::vector<std::string>{"taLeftJustify", "taRightJustify", "taCenter"}));
    align->SetEnumName(gadget, "taRightJustify");
    EXPECT_EQ(gadget.Alignment(), taRightJustify);
    EXPECT_EQ(align->GetEnumName(gadget), "taRightJustify");
    EXPECT_EQ(align->GetOrdValue(gadget), 1);
    // Goes by number instead of name; the typed getter must see the same change.
    align->SetOrdValue(gadget, 2);
    EXPECT_EQ(gadget.Alignment(), taCenter);
}

TEST(PropertyTable, BadValuesAndMisuseRaisePropertyErrors) {
    TFancyGadget gadget(nullptr);
    // A TGadget serves twice: as an instance that lacks Caption, and as a valid target for Link.
    TGadget plain(nullptr);
    const TClassInfo& cls = TFancyGadget::ClassInfo;
    // An empty Message marks an action that has to succeed.
    struct TRow {
        const char* Label;
        std::function<void()> Action;
        const char* Message;
    };
    // The rows cover unknown names, values out of range, text that doesn't parse, the wrong kind
    // of access, a read-only property, a foreign instance and a handler of another type. 1LL << 40
    // is 1099511627776, far beyond an int. "12a" must be refused as a whole, not read as 12, and
    // "1,5" fails because the decimal sign is a point.
    const TRow rows[] = {
        {"unknown enum name", [&] { cls.FindProperty("Alignment")->SetEnumName(gadget, "taTop"); },
         "Invalid property value"},
        {"enum ordinal", [&] { cls.FindProperty("Alignment")->SetOrdValue(gadget, 3); },
         "Invalid property value"},
        {"int range", [&] { cls.FindProperty("Width")->SetOrdValue(gadget, 1LL << 40); },
         "Invalid property value"},
        {"int text", [&] { cls.FindProperty("Width")->SetValueText(gadget, "12a"); },
         "Invalid property value"},
        {"bool text", [&] { cls.FindProperty("QelFlat")->SetValueText(gadget, "yes"); },
         "Invalid property value"},
        {"set element", [&] { cls.FindProperty("Options")->SetValueText(gadget, "[soBig]"); },
         "Invalid property value"},
        {"set bits", [&] { cls.FindProperty("Options")->SetOrdValue(gadget, 8); },
         "Invalid property value"},
        {"float text", [&] { cls.FindProperty("Ratio")->SetValueText(gadget, "1,5"); },
         "Invalid property value"},
        {"char text", [&] { cls.FindProperty("Accel")->SetValueText(gadget, "ab"); },
         "Invalid property value"},
        {"wrong kind", [&] { cls.FindProperty("Width")->GetStrValue(gadget); },
         "Property Width is of kind Integer, not String"},
        {"read-only", [&] { cls.FindProperty("Version")->SetOrdValue(gadget, 4); },
         "Property Version is read-only"},
        {"wrong instance", [&] { cls.FindProperty("Caption")->GetStrValue(plain); },
         "TGadget has no property Caption"},
        {"component class", [&] { cls.FindProperty("Link")->SetComponentValue(gadget, &plain); },
         ""},
        {"handler type",
         [&] { cls.FindProperty("OnClick")->SetHandler(gadget, std::any(TNotifyEvent()), "X"); },
         "The handler for OnClick has the wrong type"},
    };
    // All rows act on the same gadget, so the checks after the loop can tell whether a refused
    // value still left a trace.
    for (const TRow& row : rows) {
        try {
            row.Action();
            // Coming this far means nothing was thrown, which is wrong for every row that names a
            // message.
            if (row.Message[0] != '\0')
                ADD_FAILURE() << row.Label;
        } catch (const EPropertyError& e) {
            // Compares the full message; should the row that must succeed throw, its empty message
            // doesn't match and the check fails.
            EXPECT_EQ(e.Message(), row.Message) << row.Label;
        }
    }
    // A TGadget is a valid Link; a plain component is not.
    EXPECT_EQ(gadget.Link(), &plain);
    // TComponent is the base of TGadget, and a base object does not satisfy a property of the
    // derived class.
    TComponent other(nullptr);
    EXPECT_THROW(cls.FindProperty("Link")->SetComponentValue(gadget, &other), EPropertyError);
    // The refused assignment must leave the earlier link in place.
    EXPECT_EQ(gadget.Link(), &plain);
    // Neither the oversized number nor the bad text may have changed the width from its initial
    // 10.
    EXPECT_EQ(gadget.Width(), 10);
}

TEST(PropertyTable, ClassPropertiesReachTheSubObject) {
    TFancyGadget gadget(nullptr);
    const TPropInfo* items = TFancyGadget::ClassInfo.FindProperty("Items");
    // The same pointer, not a copy: changes made through the property's object are changes to the
    // gadget.
    EXPECT_EQ(items->GetObjectValue(gadget), gadget.Items());
    TStringList lines;
    lines.Add("one");
    // Runs SetItems, which copies the lines, so the local list and the gadget's list remain
    // separate objects.
    items->SetObjectValue(gadget, &lines);
    // Each line in Text ends with a carriage return and a line feed, the last one included.
    EXPECT_EQ(gadget.Items()->Text(), "one\r\n");
    TComponent notAList(nullptr);
    // A component is an object but not a string list, so the class is checked before the setter
    // could use it.
    EXPECT_THROW(items->SetObjectValue(gadget, &notAList), EPropertyError);
}

TEST(PropertyTable, EventsSetFromHandlersAndRememberTheirNames) {
    TFancyGadget gadget(nullptr);
    const TPropInfo* onClick = TFancyGadget::ClassInfo.FindProperty("OnClick");
    const TPropInfo* onDone = TFancyGadget::ClassInfo.FindProperty("OnDone");
    EXPECT_FALSE(onClick->HasHandler(gadget));
    int clicked = 0;
    // The lambda is wrapped in TClickEvent by hand because the handler travels as std::any, which
    // keeps the exact type it is given. A handler of another type is refused, as the misuse test
    // shows.
    onClick->SetHandler(gadget, TClickEvent([&](TObject*, int button) { clicked = button; }),
                        "Gadget1Click");
    ASSERT_TRUE(onClick->HasHandler(gadget));
    // Called through the gadget's own getter, to show that the handler reached the real slot; the
    // button number 7 must arrive unchanged.
    gadget.OnClick()(&gadget, 7);
    EXPECT_EQ(clicked, 7);
    EXPECT_EQ(onClick->HandlerName(gadget), "Gadget1Click");

    int done = 0;
    onDone->SetHandler(gadget, TNotifyEvent([&](TObject*) { ++done; }), "Gadget1Done");
    gadget.OnDone(&gadget);
    EXPECT_EQ(done, 1);
    // A copy of the slot goes from one component to another.
    TFancyGadget second(nullptr);
    // Takes handler and name from the first gadget and hands both to the second, as they are
    // separate arguments. The copied lambda still refers to the same counter, so calling it on the
    // second gadget raises done from 1 to 2.
    onDone->SetHandler(second, onDone->GetHandler(gadget), onDone->HandlerName(gadget));
    second.OnDone(&second);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(onDone->HandlerName(second), "Gadget1Done");

    // An empty std::any clears the slot, and the name passed along is dropped, so no name remains
    // without a handler.
    onClick->SetHandler(gadget, std::any(), "ignored");
    EXPECT_FALSE(onClick->HasHandler(gadget));
    EXPECT_EQ(onClick->HandlerName(gadget), "");
    // A slot cleared in code has no name to write back.
    gadget.OnDone = nullptr;
    // The slot was cleared by plain assignment, without the property being told, so the name must
    // depend on whether the slot still holds a handler.
    EXPECT_EQ(onDone->HandlerName(gadget), "");
}

} // namespace

namespace {

// One property of each integer width, to see that a value too large for its type names the
// type's range.
class TSizedGadget : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TSizedGadget, TComponent>("TSizedGadget");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;

    // The getters are given as pointers to the fields themselves, which works as well as getter
    // methods. The four types differ in size and sign, so each property has its own range.
    static void Publish(TPropertyBuilder<TSizedGadget>& p) {
        p.Int("Tag8", &TSizedGadget::tag8_, &TSizedGadget::SetTag8)
            .Int("Count16", &TSizedGadget::count16_, &TSizedGadget::SetCount16)
            .Int("Width", &TSizedGadget::width_, &TSizedGadget::SetWidth)
            .Int("Mask32", &TSizedGadget::mask32_, &TSizedGadget::SetMask32);
    }

    void SetTag8(std::int8_t Value) { tag8_ = Value; }
    void SetCount16(std::uint16_t Value) { count16_ = Value; }
    void SetWidth(int Value) { width_ = Value; }
    void SetMask32(std::uint32_t Value) { mask32_ = Value; }

private:
    // Each field starts at 0, and the range test relies on that to see that a refused value
    // changed nothing.
    std::int8_t tag8_ = 0;
    std::uint16_t count16_ = 0;
    int width_ = 0;
    std::uint32_t mask32_ = 0;
};

} // namespace

// Tries the values at and just past the limits: -128 is taken for an 8-bit property and 128
// refused, 65535 is taken for an unsigned 16-bit one and -1 refused.
TEST(PropertyTable, IntegerTextOutsideItsTypeNamesTheRange) {
    struct TRow {
        const char* Property;
        const char* Text;
        const char* Message; // "" when the value is taken
    };
    // Every message repeats the text that was given, then the property and its lowest and highest
    // value. 4294967295 must pass for Mask32 although it doesn't fit a signed int, and 99999999999
    // shows that a number wider than 32 bits is reported in full, not cut down first.
    const TRow rows[] = {
        {"Width", "99999999999",
         "Value 99999999999 is out of range for Integer property Width (-2147483648..2147483647)"},
        {"Width", "-2147483649",
         "Value -2147483649 is out of range for Integer property Width (-2147483648..2147483647)"},
        {"Width", "-2147483648", ""},
        {"Tag8", "128", "Value 128 is out of range for Integer property Tag8 (-128..127)"},
        {"Tag8", "-128", ""},
        {"Count16", "-1", "Value -1 is out of range for Integer property Count16 (0..65535)"},
        {"Count16", "65535", ""},
        {"Mask32", "4294967296",
         "Value 4294967296 is out of range for Integer property Mask32 (0..4294967295)"},
        {"Mask32", "4294967295", ""},
    };
    for (const TRow& row : rows) {
        // Names the row in the output of any check that fails, since the checks below don't do so
        // themselves.
        SCOPED_TRACE(std::string(row.Property) + " = " + row.Text);
        // A new gadget for each row, so the old value is known to be 0.
        TSizedGadget gadget(nullptr);
        const TPropInfo* prop = TSizedGadget::ClassInfo.FindProperty(row.Property);
        try {
            prop->SetValueText(gadget, row.Text);
            // Reached only when the value was taken, so a row that expects a message fails here.
            EXPECT_STREQ(row.Message, "");
            // The value has to read back as the very text that was given.
            EXPECT_EQ(prop->GetValueText(gadget), row.Text);
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), row.Message);
            EXPECT_EQ(prop->GetOrdValue(gadget), 0); // the old value stays
        }
    }
}
