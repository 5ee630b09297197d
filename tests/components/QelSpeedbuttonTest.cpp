/*
 * Tests TQelSpeedbutton, a button that steps through a list of values and shows the caption and
 * glyph that belong to the current one. Three string lists are paired by index: the position of
 * QelValue in QelValues picks the caption and the bitmap resource name. A click first runs OnClick
 * and then moves to the next value, so a handler sees the old one. The first fixture drives a live
 * button on a form; the second derives from it, writes that form to text and reads it back. Those
 * round trips depend on the order in which properties are published, because a value read later
 * can replace a caption and glyph read earlier.
 */
#include "qeledit/components/QELButton.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fw;
using qel::test::GlyphName;
using qel::test::Lines;

namespace {

// The button is rebuilt for each test, and its OnClick logs into seen_, which lets a test compare
// what the handler saw with the value the button ends up with.
class QelSpeedbuttonTest : public qel::test::ComponentsFixture {
protected:
    void SetUp() override {
        ComponentsFixture::SetUp();
        button_ = new TQelSpeedbutton(form_);
        button_->SetName("Cycle");
        button_->SetParent(form_);
        button_->SetBounds(10, 10, 60, 24);
        // The handler reads QelValue during the click, before the button moves on: clicking from
        // "a" to "b" logs "a".
        button_->SetOnClick([this](TObject*) { seen_.push_back(button_->QelValue()); });
        Pump();
    }

    // The point is in the button's own client coordinates and lies well inside its 60 by 24 area.
    void ClickButton() { Click(button_, 5, 5); }

    // Created with form_ as its owner, so nothing here deletes it. A test that frees the button
    // sets this to null.
    TQelSpeedbutton* button_ = nullptr;
    std::vector<std::string> seen_; // QelValue as OnClick saw it
};

// RepeatTimer stays null until a click with QelRepeatClick on creates it. The component count of 0
// also shows that no hidden child was made early.
TEST_F(QelSpeedbuttonTest, StartsWithEmptyListsTwoGlyphsAndNoTimer) {
    EXPECT_EQ(button_->QelValues()->Count(), 0);
    EXPECT_EQ(button_->QelResBmpNames()->Count(), 0);
    EXPECT_EQ(button_->QelCaptions()->Count(), 0);
    EXPECT_EQ(button_->QelValue(), "");
    EXPECT_EQ(button_->QelResBmpName(), "");
    EXPECT_FALSE(button_->QelRepeatClick());
    EXPECT_EQ(button_->NumGlyphs(), 2);
    EXPECT_EQ(button_->RepeatTimer(), nullptr);
    EXPECT_EQ(button_->ComponentCount(), 0);
}

struct CycleCase {
    // May be empty or hold duplicates. With no values a click leaves the current value alone.
    std::vector<std::string> values;
    // Need not be in the list. A value that is not found counts as standing before the first
    // entry, so the next click goes to entry 0.
    std::string start;
    std::vector<std::string> after; // QelValue after each click
};

// The lookup takes the first match, so in a, b, a, c a click on "a" always leads to "b" and "c" is
// never reached by clicking from there. Case is ignored in the lookup: "B" matches the last entry
// "b" and wraps to "a". A start that is not found would also give "a", so that row alone does not
// tell the two apart.
TEST_F(QelSpeedbuttonTest, ClickMovesToTheNextValueAfterOnClick) {
    const std::vector<CycleCase> cases = {
        {{}, "x", {"x", "x"}},
        {{"a", "b", "c"}, "a", {"b", "c", "a"}},
        {{"a", "b", "c"}, "c", {"a"}},
        {{"a", "b", "c"}, "x", {"a", "b"}},
        {{"a", "b", "c"}, "", {"a"}},
        {{"a"}, "a", {"a", "a"}},
        {{"a", "b", "a", "c"}, "a", {"b", "a", "b", "a"}},
        {{"a", "b", "a", "c"}, "c", {"a", "b"}},
        {{"a", "b"}, "B", {"a", "b"}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE("start " + c.start + " of " + std::to_string(c.values.size()));
        auto values = std::make_unique<TStringList>();
        for (const std::string& v : c.values)
            values->Add(v);
        // The local list is freed at the end of this pass, while the button goes on using its own
        // copy.
        button_->SetQelValues(values.get());
        button_->SetQelValue(c.start);
        EXPECT_EQ(button_->QelValue(), c.start); // stored as given, found or not
        // Drops what the clicks of the previous case logged; setting the value does not itself run
        // OnClick.
        seen_.clear();
        // The log should lag one step behind the values. Start "a" with results b, c, a must log
        // a, b, c: the start goes in front, and the last result is popped below because no click
        // follows it.
        std::vector<std::string> expectedSeen = {c.start};
        for (const std::string& next : c.after) {
            ClickButton();
            EXPECT_EQ(button_->QelValue(), next);
            expectedSeen.push_back(next);
        }
        expectedSeen.pop_back();
        EXPECT_EQ(seen_, expectedSeen);
    }
}

// Each step sets a value and expects its caption, glyph and resource name.
struct ShowStep {
    std::string value;
    std::string caption;
    // The module's spelling of the bitmap name, in upper case even if the list has it in lower
    // case; an empty string means an empty glyph.
    std::string glyph;
    // The list entry exactly as given, kept even when it is blank or names no bitmap.
    std::string resName;
};

// The lists differ in length on purpose of the lookup: seven values, three captions, six names.
// Value "d" has index 3 and so no caption, and "g" has index 6 and so no resource name.
TEST_F(QelSpeedbuttonTest, EachValueShowsItsCaptionAndGlyph) {
    button_->SetQelValues(Lines({"a", "b", "c", "d", "e", "f", "g"}).get());
    button_->SetQelCaptions(Lines({"A", "", "C"}).get());
    button_->SetQelResBmpNames(
        Lines({"QELBMP_CHECKED", "  ", "qelbmp_fileopen", "QelBmp_Search", "", " QELBMP_CHECKED"})
            .get());
    // The steps share one button, so their order matters. Going back to "a" puts a known glyph in
    // place, which shows whether the next step keeps it or clears it. The last "b" follows "zz",
    // which emptied the glyph, so the blank entry now keeps an empty one.
    const std::vector<ShowStep> steps = {
        {"a", "A", "QELBMP_CHECKED", "QELBMP_CHECKED"},
        // A blank entry loads nothing: the previous glyph stays.
        {"b", "", "QELBMP_CHECKED", "  "},
        {"C", "C", "QELBMP_FILEOPEN", "qelbmp_fileopen"},
        // A name the module lacks empties the glyph, quietly.
        {"d", "", "", "QelBmp_Search"},
        {"a", "A", "QELBMP_CHECKED", "QELBMP_CHECKED"},
        // An empty entry keeps the glyph too.
        {"e", "", "QELBMP_CHECKED", ""},
        // The name is looked up as given, blanks included.
        {"f", "", "", " QELBMP_CHECKED"},
        {"a", "A", "QELBMP_CHECKED", "QELBMP_CHECKED"},
        // No entry at all: no glyph.
        {"g", "", "", ""},
        {"a", "A", "QELBMP_CHECKED", "QELBMP_CHECKED"},
        // Not in the list: neither caption nor glyph.
        {"zz", "", "", ""},
        {"b", "", "", "  "},
    };
    for (const ShowStep& s : steps) {
        SCOPED_TRACE("value " + s.value);
        button_->SetQelValue(s.value);
        EXPECT_EQ(button_->QelValue(), s.value);
        EXPECT_EQ(button_->Caption(), s.caption);
        EXPECT_EQ(GlyphName(*button_->Glyph()), s.glyph);
        EXPECT_EQ(button_->QelResBmpName(), s.resName);
    }
}

// With one entry the next index is again 0, so the value does not change. The click must still
// apply it in full; a setter that returned early on an equal value would leave the hand-made
// caption and the empty glyph.
TEST_F(QelSpeedbuttonTest, OneEntryListAppliesItsValueAgainOnEveryClick) {
    button_->SetQelValues(Lines({"only"}).get());
    button_->SetQelCaptions(Lines({"Only"}).get());
    button_->SetQelResBmpNames(Lines({"QELBMP_FILEOPEN"}).get());
    button_->SetQelValue("only");
    button_->SetCaption("by hand");
    button_->SetGlyph(nullptr);
    ClickButton();
    EXPECT_EQ(button_->QelValue(), "only");
    EXPECT_EQ(button_->Caption(), "Only");
    EXPECT_EQ(GlyphName(*button_->Glyph()), "QELBMP_FILEOPEN");
}

TEST_F(QelSpeedbuttonTest, ResourceGlyphIsATwoImageStrip) {
    button_->SetQelResBmpName("qelbmp_unchecked");
    // Two 16 by 16 images side by side make 32 by 16, which agrees with NumGlyphs being 2. The
    // lower-case name also shows that the resource lookup ignores case.
    EXPECT_EQ(button_->Glyph()->Width(), 32);
    EXPECT_EQ(button_->Glyph()->Height(), 16);
    EXPECT_EQ(button_->NumGlyphs(), 2);
    EXPECT_EQ(GlyphName(*button_->Glyph()), "QELBMP_UNCHECKED");
}

TEST_F(QelSpeedbuttonTest, ChangingAListShowsNothingNewUntilTheValueMoves) {
    button_->SetQelValues(Lines({"a", "b"}).get());
    button_->SetQelCaptions(Lines({"A", "B"}).get());
    button_->SetQelResBmpNames(Lines({"QELBMP_CHECKED", "QELBMP_UNCHECKED"}).get());
    button_->SetQelValue("a");
    button_->SetQelCaptions(Lines({"first", "second"}).get());
    // Only one name for two values, so "b" at index 1 has none from here on.
    button_->SetQelResBmpNames(Lines({"QELBMP_FILEOPEN"}).get());
    EXPECT_EQ(button_->Caption(), "A");
    EXPECT_EQ(GlyphName(*button_->Glyph()), "QELBMP_CHECKED");
    // The writers copy: the source list may go away.
    EXPECT_EQ(button_->QelCaptions()->Strings(1), "second");

    button_->SetCaption("by hand");
    // Moves from "a" to "b": the new caption list gives "second", and the missing name at index 1
    // empties the glyph.
    ClickButton();
    EXPECT_EQ(button_->Caption(), "second");
    EXPECT_EQ(GlyphName(*button_->Glyph()), "");
    // Wraps from "b" to "a", where both new lists have an entry.
    ClickButton();
    EXPECT_EQ(button_->Caption(), "first");
    EXPECT_EQ(GlyphName(*button_->Glyph()), "QELBMP_FILEOPEN");

    // Null is refused with an exception before the old list is touched, so both entries remain.
    EXPECT_THROW(button_->SetQelValues(nullptr), Exception);
    EXPECT_EQ(button_->QelValues()->Count(), 2);
}

TEST_F(QelSpeedbuttonTest, GlyphGivenDirectlyClearsTheResourceName) {
    button_->SetQelResBmpName("QELBMP_CHECKED");
    // A glyph that came from a named resource is not stored, since the name is enough to load it
    // again.
    EXPECT_FALSE(button_->QelGlyphStored());

    TBitmap own;
    own.SetSize(16, 16);
    own.Canvas().SetPixels(3, 3, clRed);
    // Clearing the name matters for saving: if it stayed, the glyph would count as not stored and
    // the drawn picture would be lost from the form file.
    button_->SetGlyph(&own);
    EXPECT_EQ(button_->QelResBmpName(), "");
    EXPECT_TRUE(button_->QelGlyphStored());
    EXPECT_EQ(button_->GetGlyph()->Canvas().Pixels(3, 3), clRed);
    EXPECT_EQ(button_->GetGlyph()->Width(), 16);

    // A blank name is kept, loads nothing and leaves the glyph to be stored.
    button_->SetQelResBmpName("   ");
    EXPECT_EQ(button_->QelResBmpName(), "   ");
    EXPECT_TRUE(button_->QelGlyphStored());
    EXPECT_EQ(button_->GetGlyph()->Canvas().Pixels(3, 3), clRed);

    button_->SetGlyph(nullptr);
    EXPECT_TRUE(button_->Glyph()->Empty());
}

TEST_F(QelSpeedbuttonTest, OnClickMayFreeTheButton) {
    // Two values give the click a move to make after OnClick returns. The button must notice that
    // it was deleted and skip that move.
    button_->SetQelValues(Lines({"a", "b"}).get());
    button_->SetQelValue("a");
    button_->SetOnClick([this](TObject* Sender) {
        // The slot goes with the button: nothing captured is touched after the delete.
        button_ = nullptr;
        delete Sender;
    });
    ClickButton();
    EXPECT_EQ(button_, nullptr);
    // The deleted button has also left its parent's control list.
    EXPECT_EQ(form_->ControlCount(), 0);
}

TEST_F(QelSpeedbuttonTest, PublishesItsPropertiesInDeclaredPlaces) {
    const TPropList& props = TQelSpeedbutton::ClassInfo.Properties();
    // The writer follows this order and the reader applies properties as they come. QelValue
    // therefore has to follow the three lists it looks into.
    const std::vector<std::string> order = {"Caption",        "Glyph",          "NumGlyphs",
                                            "QelValues",      "QelResBmpNames", "QelCaptions",
                                            "QelRepeatClick", "QelValue",       "QelResBmpName"};
    // Comparing each neighbouring pair is enough to fix the whole sequence; other properties may
    // lie between them.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_NE(props.Find(order[i]), nullptr);
        EXPECT_LT(props.IndexOf(order[i]), props.IndexOf(order[i + 1]));
    }
    // The inherited properties keep coming first, in their own order.
    const TPropList& base = TSpeedButton::ClassInfo.Properties();
    for (int i = 0; i < base.Count(); ++i)
        EXPECT_EQ(props[i].Name(), base[i].Name());
    // Of the nine names above, Caption, Glyph and NumGlyphs keep their inherited places, so only
    // six are added.
    EXPECT_EQ(props.Count(), base.Count() + 6);

    struct DefaultCase {
        std::string name;
        bool hasDefault;
    };
    for (const DefaultCase& d : std::vector<DefaultCase>{{"QelValues", false},
                                                         {"QelResBmpNames", false},
                                                         {"QelCaptions", false},
                                                         {"QelRepeatClick", true},
                                                         {"QelValue", false},
                                                         {"NumGlyphs", true},
                                                         {"QelResBmpName", false}}) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(props.Find(d.name)->HasDefault(), d.hasDefault);
    }
    EXPECT_TRUE(props.Find("QelRepeatClick")->IsDefault(*button_));
    EXPECT_TRUE(props.Find("NumGlyphs")->IsDefault(*button_));
    // The default is 2, the number a new button starts with, so 1 is a value that has to be
    // written.
    button_->SetNumGlyphs(1);
    EXPECT_FALSE(props.Find("NumGlyphs")->IsDefault(*button_));

    const TPropInfo& glyph = *props.Find("Glyph");
    struct StoredCase {
        std::string resName;
        bool stored;
    };
    // Only a blank name, whether empty or whitespace, makes the glyph stored. A name that finds no
    // bitmap still counts as a name.
    for (const StoredCase& s : std::vector<StoredCase>{
             {"", true}, {" \t", true}, {"QELBMP_CHECKED", false}, {"NoSuchBitmap", false}}) {
        SCOPED_TRACE("'" + s.resName + "'");
        button_->SetQelResBmpName(s.resName);
        EXPECT_EQ(glyph.IsStored(*button_), s.stored);
    }
}

// Adds the form round trip: the button gets two values with captions and bitmaps, but no current
// value, which each test sets for itself.
class QelSpeedbuttonFormTest : public QelSpeedbuttonTest {
protected:
    void SetUp() override {
        QelSpeedbuttonTest::SetUp();
        // The reader creates components from the class name in the text, so the class must be
        // registered before any form is read.
        RegisterQELButtonClasses();
        form_->SetName("Form1");
        button_->SetOnClick(nullptr);
        button_->SetQelValues(Lines({"a", "b"}).get());
        button_->SetQelCaptions(Lines({"A", "B"}).get());
        button_->SetQelResBmpNames(Lines({"QELBMP_CHECKED", "QELBMP_UNCHECKED"}).get());
    }

    // The form written and read back as a new form; the button in it.
    TQelSpeedbutton* ReadBack(std::string& Text) {
        // Filled before reading, so a failed assertion can print the text even when null is
        // returned.
        Text = WriteComponent(*form_);
        // Replaces and frees the form of an earlier call, so a button returned before is no longer
        // valid after this.
        copy_.reset(dynamic_cast<TForm*>(ReadComponent(Text)));
        if (copy_ == nullptr)
            return nullptr;
        return dynamic_cast<TQelSpeedbutton*>(copy_->FindComponent("Cycle"));
    }

    std::unique_ptr<TForm> copy_;
};

TEST_F(QelSpeedbuttonFormTest, ResourceGlyphTravelsAsItsName) {
    button_->SetQelValue("b");
    std::string text;
    TQelSpeedbutton* read = ReadBack(text);
    ASSERT_NE(read, nullptr) << text;
    // The glyph came from a resource, so only its name is in the text. NumGlyphs and
    // QelRepeatClick are missing because they hold their defaults.
    EXPECT_EQ(text.find("Glyph.Data"), std::string::npos) << text;
    EXPECT_NE(text.find("QelResBmpName = 'QELBMP_UNCHECKED'"), std::string::npos) << text;
    EXPECT_EQ(text.find("NumGlyphs"), std::string::npos) << text;
    EXPECT_EQ(text.find("QelRepeatClick"), std::string::npos) << text;
    EXPECT_EQ(read->QelValue(), "b");
    EXPECT_EQ(read->Caption(), "B");
    EXPECT_EQ(GlyphName(*read->Glyph()), "QELBMP_UNCHECKED");
    EXPECT_EQ(read->QelValues()->Text(), button_->QelValues()->Text());
    EXPECT_EQ(read->QelCaptions()->Text(), button_->QelCaptions()->Text());
    EXPECT_EQ(read->QelResBmpNames()->Text(), button_->QelResBmpNames()->Text());
}

TEST_F(QelSpeedbuttonFormTest, ReadingTheValueReplacesAStoredCaptionAndGlyph) {
    button_->SetQelRepeatClick(true);
    ClickButton(); // makes the repeat timer, which is no part of the form
    ASSERT_NE(button_->RepeatTimer(), nullptr);
    // The value goes first, because setting it would overwrite the caption and glyph given by hand
    // below.
    button_->SetQelValue("b");
    button_->SetCaption("Hand");
    TBitmap own;
    own.SetSize(32, 16);
    own.Canvas().Brush().SetColor(clRed);
    own.Canvas().FillRect(RECT{0, 0, 32, 16});
    button_->SetGlyph(&own);
    std::string text;
    TQelSpeedbutton* read = ReadBack(text);
    ASSERT_NE(read, nullptr) << text;
    // Both were written, and the value read after them replaced them.
    EXPECT_NE(text.find("Caption = 'Hand'"), std::string::npos) << text;
    EXPECT_NE(text.find("Glyph.Data"), std::string::npos) << text;
    // This order in the text is what lets the value win: when QelValue = 'b' is read, it looks up
    // index 1 and puts "B" and its bitmap over what was just loaded.
    EXPECT_LT(text.find("Glyph.Data"), text.find("QelValue ="));
    EXPECT_TRUE(read->QelRepeatClick());
    EXPECT_EQ(text.find("TTimer"), std::string::npos) << text;
    // The repeat setting travels, the timer does not; the new button has had no click to create
    // one.
    EXPECT_EQ(read->RepeatTimer(), nullptr);
    EXPECT_EQ(read->Caption(), "B");
    EXPECT_EQ(GlyphName(*read->Glyph()), "QELBMP_UNCHECKED");
}

// What a button shows and holds survives the trip through a form file, with or without values.
TEST_F(QelSpeedbuttonFormTest, ReadsBackWhatItShowed) {
    TBitmap own;
    own.SetSize(32, 16);
    own.Canvas().Brush().SetColor(clRed);
    own.Canvas().FillRect(RECT{0, 0, 32, 16});
    struct Case {
        bool withValues;
        std::string value;
        std::string caption; // set after the value, by hand
        bool ownGlyph;
        std::string shownCaption;
        std::string shownGlyph; // package bitmap name; "own" for the drawn glyph
    };
    // Without values, loading keeps the stored caption and glyph even for a value such as "kept".
    // With values, "a" and "b" bring back their own. In the last case the value is empty and so
    // not written, which leaves "Hand" and the drawn glyph in place.
    for (const Case& c : std::vector<Case>{
             {false, "", "Plain", true, "Plain", "own"},
             {false, "", "Plain", false, "Plain", ""},
             {false, "kept", "Plain", true, "Plain", "own"},
             {true, "a", "", false, "A", "QELBMP_CHECKED"},
             {true, "b", "", false, "B", "QELBMP_UNCHECKED"},
             {true, "", "Hand", true, "Hand", "own"},
         }) {
        SCOPED_TRACE("values " + std::to_string(c.withValues) + " value '" + c.value + "'");
        // Empty lists replace those of the previous case, as the same button serves them all.
        button_->SetQelValues((c.withValues ? Lines({"a", "b"}) : Lines({})).get());
        button_->SetQelCaptions((c.withValues ? Lines({"A", "B"}) : Lines({})).get());
        button_->SetQelResBmpNames(
            (c.withValues ? Lines({"QELBMP_CHECKED", "QELBMP_UNCHECKED"}) : Lines({})).get());
        // Also clears the caption and glyph left by the previous case when the value has no entry;
        // the hand-made ones must therefore come after it.
        button_->SetQelValue(c.value);
        if (!c.caption.empty())
            button_->SetCaption(c.caption);
        if (c.ownGlyph)
            button_->SetGlyph(&own);
        std::string text;
        TQelSpeedbutton* read = ReadBack(text);
        ASSERT_NE(read, nullptr) << text;
        EXPECT_EQ(text.find("QelValue = ''"), std::string::npos) << text;
        EXPECT_EQ(read->QelValue(), c.value) << text;
        EXPECT_EQ(read->Caption(), c.shownCaption) << text;
        // "own" is only a marker in the table, so the drawn picture is compared by its pixels
        // instead of by name.
        if (c.shownGlyph == "own")
            EXPECT_TRUE(qel::test::SamePixels(*read->Glyph(), own)) << text;
        else
            EXPECT_EQ(GlyphName(*read->Glyph()), c.shownGlyph) << text;
    }
}

// Files written before an empty value went unstored hold QelValue = '' for every button; for a
// button without values it leaves the caption and glyph that the file also holds.
TEST_F(QelSpeedbuttonFormTest, AnEmptyStoredValueWithoutValuesKeepsCaptionAndGlyph) {
    // The two buttons differ in whether the empty value comes before or after the resource name;
    // the glyph must survive in both orders.
    const std::string text = "object Form2: TForm\n"
                             "  object Plain: TQelSpeedbutton\n"
                             "    Caption = 'Stored'\n"
                             "    QelValue = ''\n"
                             "    QelResBmpName = 'QELBMP_CHECKED'\n"
                             "  end\n"
                             "  object Old: TQelSpeedbutton\n"
                             "    Caption = 'Stored'\n"
                             "    QelResBmpName = 'QELBMP_CHECKED'\n"
                             "    QelValue = ''\n"
                             "  end\n"
                             "end\n";
    copy_.reset(dynamic_cast<TForm*>(ReadComponent(text)));
    ASSERT_NE(copy_, nullptr);
    for (const char* name : {"Plain", "Old"}) {
        SCOPED_TRACE(name);
        auto* read = dynamic_cast<TQelSpeedbutton*>(copy_->FindComponent(name));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Caption(), "Stored");
        EXPECT_EQ(read->QelValue(), "");
        EXPECT_EQ(GlyphName(*read->Glyph()), "QELBMP_CHECKED");
        // Outside loading the setter shows what the value names, as it always did.
        read->SetQelValue("");
        EXPECT_EQ(read->Caption(), "");
    }
}

TEST_F(QelSpeedbuttonFormTest, IsCreatedByNameFromAFormFile) {
    // Value '1' is at index 1, so the second bitmap name applies.
    const std::string text = "object Form2: TForm\n"
                             "  object Flag: TQelSpeedbutton\n"
                             "    Caption = 'Stored'\n"
                             "    QelValues.Strings = ('0' '1')\n"
                             "    QelResBmpNames.Strings = ('QELBMP_UNCHECKED' 'QELBMP_CHECKED')\n"
                             "    QelValue = '1'\n"
                             "  end\n"
                             "end\n";
    copy_.reset(dynamic_cast<TForm*>(ReadComponent(text)));
    ASSERT_NE(copy_, nullptr);
    auto* flag = dynamic_cast<TQelSpeedbutton*>(copy_->FindComponent("Flag"));
    ASSERT_NE(flag, nullptr);
    // Unlike a button without values, this one has a list, so reading the value applies its
    // caption. There is no QelCaptions entry, and 'Stored' gives way to an empty caption.
    EXPECT_EQ(flag->Caption(), "");
    EXPECT_EQ(flag->QelValue(), "1");
    EXPECT_EQ(GlyphName(*flag->Glyph()), "QELBMP_CHECKED");
    EXPECT_EQ(flag->Parent(), copy_.get());
}

} // namespace
