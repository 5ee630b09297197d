/*
 * Reads form texts into live components and checks what comes out: property values, owners and
 * parents, resolved references, bound handlers, and for bad input the exact reason and position.
 * Most tests go through the fixture's Read, which creates a new root; others fill an existing root
 * with ReadForm, or read from disk by file name. The test classes report to a shared Log, which
 * the fixture empties before each test, so entries can be checked by index. Two tests also touch
 * process-wide state, the lookup of loaded roots and its hook, and clean up behind themselves.
 */
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormFileError.h"

#include "FormReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace fw;
using namespace frmtest;

namespace {

// Lies in the unnamed namespace, yet the tests after that namespace can still use it because they
// are in the same translation unit.
class FormReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader finds classes by the names in the text, so they must be registered before
        // anything is read. This runs before each test, so registration has to tolerate being
        // repeated.
        RegisterFormTestClasses();
        Log().clear();
    }

    // Reads without owner or parent, which leaves the caller as the one who must free the root;
    // the unique_ptr does so, and the components the root owns go with it.
    static std::unique_ptr<TComponent> Read(const std::string& text,
                                            const TFormReadOptions& options = {}) {
        return std::unique_ptr<TComponent>(ReadComponent(text, nullptr, nullptr, options));
    }

    static TFrmWidget& Widget(const TComponent& root, const char* name) {
        // The cast yields null both for a missing component and for one of another class, so
        // either case ends in the exception below instead of a null dereference in the test.
        auto* widget = dynamic_cast<TFrmWidget*>(root.FindComponent(name));
        if (widget == nullptr)
            throw Exception(std::string("no widget ") + name);
        return *widget;
    }
};

struct TValidCase {
    const char* Name;
    const char* Text;
    // Called only after the text was read without an error. It returns void, which the ASSERT
    // macros inside the checks require; a failing one leaves just that check, not the whole test.
    std::function<void(const TComponent& root)> Check;
};

TEST_F(FormReaderTest, ValidFilesGiveTheirValues) {
    const TValidCase cases[] = {
        {"ordinals",
         "object Form1: TFrmRoot\n"
         "  Caption = 'Demo'\n"
         "  object W: TFrmWidget\n"
         "    Left = -5\n    Width = 12\n    Visible = False\n    Accel = 'x'\n"
         "    Align = alClient\n    Anchors = [akRight, akBottom]\n    Tag = 7\n"
         "  end\nend\n",
         [](const TComponent& root) {
             EXPECT_EQ(root.Name(), "Form1");
             EXPECT_EQ(dynamic_cast<const TFrmRoot&>(root).Caption(), "Demo");
             const TFrmWidget& w = Widget(root, "W");
             EXPECT_EQ(w.Left(), -5);
             EXPECT_EQ(w.Width(), 12);
             EXPECT_FALSE(w.Visible());
             EXPECT_EQ(w.Accel(), 'x');
             EXPECT_EQ(w.Align(), alClient);
             EXPECT_EQ(w.Anchors(), (TFrmAnchors{akRight, akBottom}));
             EXPECT_EQ(w.Tag(), 7);
             // The root owns the components in the file, however deeply they are nested; nesting
             // only affects the parent.
             EXPECT_EQ(w.Owner(), &root);
         }},
        {"text in any script; a char is a character below U+0100",
         "object Form1: TFrmRoot\n"
         "  Caption = 'Łódź '#1050#1080#1111#1074' 東京 😀'\n"
         "  object W: TFrmWidget\n    Accel = #183\n    Caption = 'e'#769\n  end\n"
         "  object V: TFrmWidget\n    Accel = 'é'\n  end\nend\n",
         [](const TComponent& root) {
             // The codes after # are code points: 1050, 1080, 1111 and 1074 spell Київ. They join
             // with the quoted parts around them into one UTF-8 string.
             EXPECT_EQ(dynamic_cast<const TFrmRoot&>(root).Caption(), "Łódź Київ 東京 😀");
             // A char property takes the code point as a single byte: #183 gives B7. In V the é
             // takes two bytes in the text but is U+00E9, so it becomes the one byte E9. A
             // character from U+0100 on does not fit, as the Ł among the invalid cases shows.
             EXPECT_EQ(Widget(root, "W").Accel(), '\xB7');
             // Code 769 is the combining accent U+0301, which is CC 81 in UTF-8; the e in front of
             // it stays a separate character.
             EXPECT_EQ(Widget(root, "W").Caption(), "e\xCC\x81");
             EXPECT_EQ(Widget(root, "V").Accel(), '\xE9');
         }},
        {"names ignore letter case",
         "OBJECT Form1: tfrmroot object W: TFRMWIDGET visible = true align = ALTOP "
         "anchors = [] end end",
         [](const TComponent& root) {
             // Class names, property names, the Boolean literal and the enumeration value are all
             // written in a different case here, and line breaks are not needed between them.
             EXPECT_TRUE(Widget(root, "W").Visible());
             EXPECT_EQ(Widget(root, "W").Align(), alTop);
             EXPECT_TRUE(Widget(root, "W").Anchors().Empty());
         }},
        {"strings, floats and named integers",
         "object Form1: TFrmRoot\n"
         "  object W: TFrmWidget\n"
         "    Caption = 'it''s'#13#10 + 'two'\n    Ratio = 2.5\n    Color = clBlue\n"
         "  end\n"
         "  object V: TFrmWidget Ratio = 3 Color = 42 end\nend\n",
         [](const TComponent& root) {
             // A doubled quote inside a string stands for one, and the plus sign joins the two
             // pieces across the codes for the line break.
             EXPECT_EQ(Widget(root, "W").Caption(), "it's\r\ntwo");
             EXPECT_DOUBLE_EQ(Widget(root, "W").Ratio(), 2.5);
             // The name clBlue is translated to its registered number, FF0000 in hex. V shows that
             // a plain number works for the same property.
             EXPECT_EQ(Widget(root, "W").Color(), 16711680);
             // The text holds the integer 3, which a float property accepts; the reverse does not
             // follow from this.
             EXPECT_DOUBLE_EQ(Widget(root, "V").Ratio(), 3.0);
             EXPECT_EQ(Widget(root, "V").Color(), 42);
         }},
        {"sub-object paths",
         "object Form1: TFrmRoot object W: TFrmWidget\n"
         "  Style.Face = 'Serif'\n  Style.Size = 12\n  Style.Bits = [fsItalic]\nend end",
         [](const TComponent& root) {
             // The file never creates the style: the dotted paths lead into the object that the
             // widget already holds and set its properties there.
             const TFrmStyle& style = *Widget(root, "W").Style();
             EXPECT_EQ(style.Face(), "Serif");
             EXPECT_EQ(style.Size(), 12);
             EXPECT_EQ(style.Bits(), TFrmStyleBits{fsItalic});
         }},
        {"string lists in both forms",
         "object Form1: TFrmRoot\n"
         "  object W: TFrmWidget Lines.Strings = ('a' 'b c' '') end\n"
         "  object V: TFrmWidget Lines = ('x') end\nend",
         [](const TComponent& root) {
             const TStringList& w = *Widget(root, "W").Lines();
             // Must stop the check on a mismatch, because the lines below index into the list. The
             // empty string counts as an element of its own, hence three.
             ASSERT_EQ(w.Count(), 3);
             EXPECT_EQ(w.Strings(1), "b c");
             EXPECT_EQ(w.Strings(2), "");
             // Text ends each string with CR LF, the last one included, so a single x comes back
             // as three characters.
             EXPECT_EQ(Widget(root, "V").Lines()->Text(), "x\r\n");
         }},
        {"collections",
         "object Form1: TFrmRoot object W: TFrmWidget\n"
         "  Items = <\n    item\n      Caption = 'one'\n    end\n"
         "    item\n      Width = 30\n      Target = W\n    end>\nend end",
         [](const TComponent& root) {
             const TCollection& items = *Widget(root, "W").Items();
             ASSERT_EQ(items.Count(), 2);
             const auto& first = dynamic_cast<const TFrmItem&>(*items.Items(0));
             const auto& second = dynamic_cast<const TFrmItem&>(*items.Items(1));
             EXPECT_EQ(first.Caption(), "one");
             // The first item says nothing about Width, so 20 is the value a new TFrmItem starts
             // with.
             EXPECT_EQ(first.Width(), 20);
             EXPECT_EQ(second.Width(), 30);
             // An item can refer to the very widget whose collection contains it.
             EXPECT_EQ(second.Target(), &Widget(root, "W"));
         }},
        {"references forward, to the root, nil",
         "object Form1: TFrmRoot\n"
         "  object A: TFrmWidget Buddy = B end\n"
         "  object B: TFrmWidget Buddy = B end\n"
         "  object C: TFrmWidget Buddy = nil end\nend",
         [](const TComponent& root) {
             // B does not exist yet when A's property is read, so the reference has to be kept and
             // resolved once the components are there.
             EXPECT_EQ(Widget(root, "A").Buddy(), &Widget(root, "B"));
             EXPECT_EQ(Widget(root, "B").Buddy(), &Widget(root, "B"));
             EXPECT_EQ(Widget(root, "C").Buddy(), nullptr);
         }},
        {"children of a panel get it as parent, others the nearest panel never",
         "object Form1: TFrmRoot\n"
         "  object P: TFrmPanel\n"
         "    object InP: TFrmWidget\n"
         "      object InW: TFrmWidget end\n"
         "    end\n"
         "  end\n"
         "  object Top: TFrmWidget end\n"
         "  object TFrmWidget end\nend",
         [](const TComponent& root) {
             EXPECT_EQ(Widget(root, "InP").GetParentComponent(), root.FindComponent("P"));
             // InW lies inside InP, which is a widget and not a panel. It gets no parent at all;
             // the reader does not climb on to P.
             EXPECT_EQ(Widget(root, "InW").GetParentComponent(), nullptr);
             EXPECT_EQ(Widget(root, "Top").GetParentComponent(), nullptr);
             EXPECT_EQ(Widget(root, "InW").Owner(), &root);
             // Five components although the root has only three children in the text: P, InP, InW,
             // Top and the unnamed one all belong to the root.
             ASSERT_EQ(root.ComponentCount(), 5);
             EXPECT_EQ(root.Components(4)->Name(), "");
         }},
        {"later writers win: B after A replaces A",
         "object Form1: TFrmRoot\n"
         "  object AB: TFrmPair A = 1 B = 2 end\n"
         "  object BA: TFrmPair B = 2 A = 1 end\nend",
         [](const TComponent& root) {
             const auto& ab = dynamic_cast<const TFrmPair&>(*root.FindComponent("AB"));
             const auto& ba = dynamic_cast<const TFrmPair&>(*root.FindComponent("BA"));
             // Properties are written in file order, and writing B also sets A to ten times its
             // value. AB: A = 1, then B = 2 turns A into 20. BA: B = 2 makes A 20, then A = 1
             // replaces it and leaves B at 2. Sorting the properties would break one of the two.
             EXPECT_EQ(ab.A(), 20);
             EXPECT_EQ(ba.A(), 1);
             EXPECT_EQ(ba.B(), 2);
         }},
        {"inline objects are marked", "object Form1: TFrmRoot inline F: TFrmPanel end end",
         [](const TComponent& root) {
             EXPECT_TRUE(root.FindComponent("F")->ComponentState().Contains(csInline));
         }},
    };
    for (const TValidCase& c : cases) {
        // Adds the name of the case to failures reported from within Check, whose own line numbers
        // would not tell which text was read.
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TComponent> root;
        // A failed read ends the whole test here, since root would still be null when Check
        // dereferences it.
        ASSERT_NO_THROW(root = Read(c.Text));
        c.Check(*root);
    }
}

struct TInvalidCase {
    const char* Text;
    // Line and Column count from 1. They point at the start of the object or property concerned,
    // not at its value; an unterminated string is located at its opening quote.
    int Line;
    int Column;
    const char* Reason;
};

TEST_F(FormReaderTest, InvalidFilesNameTheirPlace) {
    // Column 45 recurs because the prefix up to TFrmWidget and its space is 44 characters long.
    // The unterminated string starts 10 further on, behind "Caption = ", at 55. Unresolved
    // references and handlers report the position of their property as well, even though a
    // reference is resolved only later. In the last case 660407990 would fit an int, but ten times
    // it would not, so the writer of B has to check its range before multiplying.
    const TInvalidCase cases[] = {
        {"object Form1: TFrmRoot\n  object X: TFoo\n  end\nend", 2, 3, "class TFoo not found"},
        {"object Form1: TFrmRoot\n  object X: TStringList\n  end\nend", 2, 3,
         "TStringList is not a component class"},
        {"object Form1: TFrmRoot\n  object W: TFrmWidget\n    Foo = 1\n  end\nend", 3, 5,
         "property Foo does not exist in TFrmWidget"},
        {"object Form1: TFrmRoot\n  object W: TFrmWidget\n    Width = 'wide'\n  end\nend", 3, 5,
         "integer value expected for Width"},
        {"object Form1: TFrmRoot object W: TFrmWidget Width = -1 end end", 1, 45,
         "Width must not be negative"},
        {"object Form1: TFrmRoot object W: TFrmWidget Color = clGreen end end", 1, 45,
         "integer value expected for Color"},
        {"object Form1: TFrmRoot object W: TFrmWidget Visible = 1 end end", 1, 45,
         "boolean value (True or False) expected for Visible"},
        {"object Form1: TFrmRoot object W: TFrmWidget Accel = 'xy' end end", 1, 45,
         "character value expected for Accel"},
        {"object Form1: TFrmRoot object W: TFrmWidget Accel = 'Ł' end end", 1, 45,
         "character value expected for Accel"},
        {"object Form1: TFrmRoot object W: TFrmWidget Align = alLeft end end", 1, 45,
         "invalid value alLeft for Align"},
        {"object Form1: TFrmRoot object W: TFrmWidget Anchors = [akTop, akUp] end end", 1, 45,
         "invalid value akUp for Anchors"},
        {"object Form1: TFrmRoot object W: TFrmWidget Caption = 3 end end", 1, 45,
         "string value expected for Caption"},
        {"object Form1: TFrmRoot object W: TFrmWidget Ratio = 'half' end end", 1, 45,
         "float value expected for Ratio"},
        {"object Form1: TFrmRoot object W: TFrmWidget Count = 4 end end", 1, 45,
         "property Count is read-only"},
        {"object Form1: TFrmRoot object W: TFrmWidget Style = 4 end end", 1, 45,
         "property Style holds a TFrmStyle; set its properties instead (Style.Name = ...)"},
        {"object Form1: TFrmRoot object W: TFrmWidget Style.Font.Font = 4 end end", 1, 45,
         "property Font does not exist in TFrmStyle"},
        {"object Form1: TFrmRoot object W: TFrmWidget Width.Font = 4 end end", 1, 45,
         "property Width of TFrmWidget has no properties of its own"},
        {"object Form1: TFrmRoot object W: TFrmWidget Lines.Strings = ('a' 1) end end", 1, 45,
         "only strings may stand in the list of Lines.Strings"},
        {"object Form1: TFrmRoot object W: TFrmWidget Items = ('a') end end", 1, 45,
         "property Items holds a TCollection; set its properties instead (Items.Name = ...)"},
        {"object Form1: TFrmRoot object W: TFrmWidget\n Items = <item\n  Wide = 1 end>\nend end", 3,
         3, "property Wide does not exist in TFrmItem"},
        {"object Form1: TFrmRoot\n  object W: TFrmWidget\n    Buddy = Nobody\n  end\nend", 3, 5,
         "component Nobody not found"},
        {"object Form1: TFrmRoot\n  object W: TFrmWidget\n    Buddy = Form1\n  end\nend", 3, 5,
         "Form1 is a TFrmRoot, but Buddy needs a TFrmWidget"},
        {"object Form1: TFrmRoot object W: TFrmWidget Buddy = 'W' end end", 1, 45,
         "component name expected for Buddy"},
        {"object Form1: TFrmRoot\n  object W: TFrmWidget\n    OnClick = Edit1Click\n  end\nend", 3,
         5, "handler Edit1Click not found"},
        {"object Form1: TFrmRoot object W: TFrmWidget OnClick = 1 end end", 1, 45,
         "handler name expected for OnClick"},
        {"object Form1: TFrmRoot\n  object W: TFrmWidget end\n  object W: TFrmWidget end\nend", 3,
         3, "A component named W already exists"},
        {"object Form1: TFrmRoot inherited Gone: TFrmWidget end end", 1, 24,
         "inherited component Gone not found"},
        {"object Form1: TFrmRoot object W: TFrmWidget Caption = 'open\nend end", 1, 55,
         "unterminated string"},
        {"object Form1: TFrmRoot\nend\nend\n", 3, 1, "end of file expected"},
        {"object Form1: TComponent object X: TPersistent end end", 1, 26,
         "TPersistent is not a component class"},
        // Found by fuzzing: a writer that computes with the value must guard it itself.
        {"object F1mor:  TFrmPair A = 1 B = 000000660407990\nend\n", 1, 31,
         "B must lie between -214748364 and 214748364"},
    };
    for (const TInvalidCase& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            Read(c.Text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            // Reason leaves out the position, which is compared separately through Line and
            // Column.
            EXPECT_EQ(error.Reason(), c.Reason);
            EXPECT_EQ(error.Line(), c.Line);
            EXPECT_EQ(error.Column(), c.Column);
        }
    }
}

TEST_F(FormReaderTest, UnknownTopClassNamesTheFirstLine) {
    try {
        Read("\n  object Form1: TNoSuchForm\n  end\n");
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Line 2, column 3: class TNoSuchForm not found");
    }
}

TEST_F(FormReaderTest, ReadingIntoARootBindsItsHandlers) {
    TFrmRoot root(nullptr);
    std::vector<std::string> clicks;
    // Handlers have to be registered on the root before reading, because the names in the file are
    // looked up there. The registered type must be the event's own type; the lambda is wrapped in
    // TNotifyEvent for that reason.
    RegisterHandler(root, "WidgetClick", TNotifyEvent([&clicks](TObject* sender) {
                        clicks.push_back(static_cast<TComponent*>(sender)->Name());
                    }));
    ReadForm("object Form1: TFrmRoot\n"
             "  object A: TFrmWidget OnClick = WidgetClick end\n"
             "  object B: TFrmWidget OnClick = widgetclick\n"
             "    Items = <item OnPress = WidgetClick end>\n"
             "  end\nend",
             root);
    TFrmWidget& a = Widget(root, "A");
    TFrmWidget& b = Widget(root, "B");
    a.OnClick(&a);
    b.OnClick(&b);
    const auto& item = dynamic_cast<const TFrmItem&>(*b.Items()->Items(0));
    // The item's event is called with A as sender, so the third recorded name is A even though the
    // item belongs to B.
    item.OnPress(&a);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "A"}));
    const TPropInfo& onClick = *TFrmWidget::ClassInfo.FindProperty("OnClick");
    // The lookup ignores case, but the property keeps the spelling from the file, not the
    // registered WidgetClick. Writing the form again can thus preserve what the user typed.
    EXPECT_EQ(onClick.HandlerName(b), "widgetclick");
}

TEST_F(FormReaderTest, AHandlerOfAnotherTypeIsAnError) {
    TFrmRoot root(nullptr);
    // The name will be found, but the stored callable takes an int instead of a sender, so the
    // error is about the type and not about a missing handler.
    RegisterHandler(root, "Wrong", std::function<void(int)>([](int) {}));
    try {
        ReadForm("object Form1: TFrmRoot object A: TFrmWidget OnClick = Wrong end end", root);
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Reason(), "The handler for OnClick has the wrong type");
        EXPECT_EQ(error.Column(), 45);
    }
    // The component A came before the failing property in the text; nothing of it may stay behind
    // in the root.
    EXPECT_EQ(root.ComponentCount(), 0);
}

TEST_F(FormReaderTest, ADesignerKeepsUnknownHandlersUnbound) {
    TFormReadOptions options;
    // Without this option the same text fails with "handler Edit1Click not found", as the table of
    // invalid files shows.
    options.KeepUnknownHandlers = true;
    auto root =
        Read("object Form1: TFrmRoot object A: TFrmWidget OnClick = Edit1Click end end", options);
    const TFrmWidget& a = Widget(*root, "A");
    // The event stays empty, so there is nothing to call, while the name remains available through
    // EventHandlerName.
    EXPECT_FALSE(a.OnClick);
    EXPECT_EQ(a.EventHandlerName("OnClick"), "Edit1Click");
}

TEST_F(FormReaderTest, LoadedComesOncePerComponentAfterEverythingIsRead) {
    // Both Width writers log an entry, and so does each Loaded. B is named by A before it is
    // created, which forces the reference to be resolved late.
    auto root = Read("object Form1: TFrmRoot\n"
                     "  object A: TFrmWidget Width = 1 Buddy = B end\n"
                     "  object B: TFrmWidget Width = 2 end\nend");
    std::vector<std::string> order;
    for (const TLogEntry& entry : Log())
        order.push_back(entry.What);
    // The property writers come first, in file order. The Loaded calls follow for the root and
    // then for its components in the order of creation.
    EXPECT_EQ(order, (std::vector<std::string>{"Width A", "Width B", "Loaded Form1", "Loaded A",
                                               "Loaded B"}));
    // Writers run while both flags are up; Loaded after csReading went.
    EXPECT_TRUE(Log()[0].Loading && Log()[0].Reading);
    EXPECT_TRUE(Log()[1].Loading && Log()[1].Reading);
    EXPECT_FALSE(Log()[3].Reading);
    // The reference was resolved before any Loaded ran.
    EXPECT_EQ(Widget(*root, "A").Buddy(), &Widget(*root, "B"));
    // The root and a child are both looked at, because each component carries its own state flags.
    for (const TComponent* component : {root.get(), root->FindComponent("A")}) {
        EXPECT_FALSE(component->ComponentState().Contains(csLoading));
        EXPECT_FALSE(component->ComponentState().Contains(csReading));
    }
}

TEST_F(FormReaderTest, OtherComponentsAreStillLoadingDuringAnEarlierLoaded) {
    // In creation order: when A is loaded, B has not been yet.
    auto root = Read("object Form1: TFrmRoot object A: TFrmWidget end "
                     "object B: TFrmWidget end end");
    // The text sets no Width, so the log holds just the three Loaded entries: the root's, A's and
    // B's. The checks below index into it and therefore need this to hold.
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[1].What, "Loaded A");
    EXPECT_FALSE(Log()[1].Loading); // TComponent::Loaded already cleared A's flag
}

TEST_F(FormReaderTest, ReferencesReachIntoOtherLoadedRoots) {
    auto form2 = Read("object Form2: TFrmRoot object Data1: TFrmWidget end end");
    // A dotted name means a loaded root and a component inside it. The item's Target spells it in
    // lower case, so this lookup ignores case too, for references in collections as well.
    auto form1 = Read("object Form1: TFrmRoot object W: TFrmWidget\n"
                      "  Buddy = Form2.Data1\n  Items = <item Target = form2.data1 end>\nend end");
    TFrmWidget& data = Widget(*form2, "Data1");
    EXPECT_EQ(Widget(*form1, "W").Buddy(), &data);
    EXPECT_EQ(dynamic_cast<TFrmItem&>(*Widget(*form1, "W").Items()->Items(0)).Target(), &data);
    EXPECT_EQ(FindGlobalComponent("Form2"), form2.get());
    // Destroys the root and with it Data1, so the data reference must not be used from here on.
    // The lookup has to forget the root as well, or the next read would find a destroyed form.
    form2.reset();
    EXPECT_EQ(FindGlobalComponent("Form2"), nullptr);
    try {
        Read("object Form3: TFrmRoot object W: TFrmWidget Buddy = Form2.Data1 end end");
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Reason(), "component Form2.Data1 not found");
    }
}

TEST_F(FormReaderTest, TheGlobalHookIsAskedFirst) {
    TFrmRoot other(nullptr);
    other.SetName("Other");
    // Declared after its owner and therefore destroyed before it, so the owner never tries to
    // delete an object that lives on the stack.
    TFrmWidget target(&other);
    target.SetName("T");
    // Other was not read from a file; the hook makes it reachable by name. It captures a local by
    // reference and is stored globally, so it must not outlive this test.
    SetFindGlobalComponent([&other](std::string_view name) -> TComponent* {
        return SameText(name, "Other") ? &other : nullptr;
    });
    auto root = Read("object Form1: TFrmRoot object W: TFrmWidget Buddy = Other.T end end");
    // Taken out before the checks, so that a failing one cannot leave a dangling hook to later
    // tests.
    SetFindGlobalComponent(nullptr);
    EXPECT_EQ(Widget(*root, "W").Buddy(), &target);
}

TEST_F(FormReaderTest, ACollectionReadAgainDropsReferencesOfItsOldItems) {
    // Items is assigned twice. The first collection leaves a pending reference to Gone, which does
    // not exist; if it survived the second assignment, the read would fail with "component Gone
    // not found". A count of 2 also shows that the second list replaces the first instead of
    // adding to it.
    auto root = Read("object Form1: TFrmRoot object W: TFrmWidget\n"
                     "  Items = <item Target = Gone end>\n"
                     "  Items = <item Target = W end item end>\nend end");
    const TCollection& items = *Widget(*root, "W").Items();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(dynamic_cast<const TFrmItem&>(*items.Items(0)).Target(), &Widget(*root, "W"));
}

TEST_F(FormReaderTest, AnErrorFreesWhatWasCreatedAndKeepsTheRoot) {
    // Created by the test and not by the reader, so the failed read may empty it but must not free
    // it.
    TFrmRoot root(nullptr);
    // Nobody can only be reported missing after the other components exist, so A, the nested B and
    // C have all been created by then and must be freed again.
    EXPECT_THROW(ReadForm("object Form1: TFrmRoot\n"
                          "  object A: TFrmWidget object B: TFrmWidget end end\n"
                          "  object C: TFrmWidget Buddy = Nobody end\nend",
                          root),
                 EReadError);
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_FALSE(root.ComponentState().Contains(csLoading));
    EXPECT_FALSE(root.ComponentState().Contains(csReading));
    // No Loaded ran for what was thrown away.
    EXPECT_TRUE(Log().empty());
}

TEST_F(FormReaderTest, ARootMustBeOfTheFilesClass) {
    TFrmRoot root(nullptr);
    EXPECT_NO_THROW(ReadForm("object Form1: TComponent end", root)); // an ancestor
    try {
        // The root's class must equal the class in the file or descend from it. TFrmRoot descends
        // from TComponent, which is why the first read passes, but not from TFrmWidget.
        ReadForm("object Form1: TFrmWidget end", root);
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Reason(), "the form is a TFrmWidget, which TFrmRoot is not");
    }
}

TEST_F(FormReaderTest, TheNewRootJoinsItsOwnerAndParent) {
    TFrmRoot owner(nullptr);
    TFrmPanel panel(nullptr);
    // With an owner given, the returned pointer is not the caller's to delete: the owner frees it.
    // The parent is passed separately and does not affect ownership.
    TComponent* read = ReadComponent("object W: TFrmWidget Width = 5 end", &owner, &panel);
    EXPECT_EQ(read->Owner(), &owner);
    EXPECT_EQ(read->GetParentComponent(), &panel);
    EXPECT_EQ(owner.FindComponent("W"), read);
    // A second one of the same name is refused and freed.
    EXPECT_THROW(ReadComponent("object W: TFrmWidget end", &owner), EReadError);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST_F(FormReaderTest, PathsNestedBeyondTheLimitAreAnError) {
    // Built in code, so that the parser's own limit does not stop it first.
    TFormObject tree;
    tree.Name = "Form1";
    tree.ClassName = "TFrmRoot";
    TFormObject widget;
    widget.Name = "W";
    widget.ClassName = "TFrmWidget";
    TFormProperty deep;
    deep.Path = "Style";
    // Appends 40 parts to the first, so the path has 41. Each step is valid by itself, as a style
    // has a Style of its own in name only up to the limit on depth.
    for (int i = 0; i < 40; ++i)
        deep.Path += ".Style";
    // There is no parser here to fill in the position, so it is set by hand; the error must carry
    // it along unchanged.
    deep.Line = 4;
    deep.Column = 2;
    // Stores a copy, which keeps deep usable for building the expected message below.
    widget.Properties.push_back(deep);
    tree.Children.push_back(widget);
    try {
        ReadComponent(tree);
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Line(), 4);
        EXPECT_EQ(error.Reason(), "property path " + deep.Path + " is nested too deeply");
    }
    // Nested objects beyond the limit, likewise.
    TFormObject chain = widget;
    // Removes the overlong path, so that the nesting of the objects is what makes the second read
    // fail.
    chain.Properties.clear();
    // With a limit of 256 this adds 258 panels around the widget. Together with the widget and the
    // form on top that makes 260 levels.
    for (int i = 0; i < kFormMaxNesting + 2; ++i) {
        TFormObject outer;
        outer.ClassName = "TFrmPanel";
        outer.Children.push_back(std::move(chain));
        chain = std::move(outer);
    }
    tree.Children = {chain};
    EXPECT_THROW(ReadComponent(tree), EReadError);
}

} // namespace

// A file read by name names itself in its errors, as FILE:LINE:COLUMN: reason; text read from
// memory keeps "Line L, column C".
TEST_F(FormReaderTest, AFileReadByNameNamesItselfInItsErrors) {
    // The tests that write files use different names, and each removes its file at the end.
    const std::string path = ::testing::TempDir() + "reader-error.dfm";
    const struct {
        const char* Text;
        // Holds only what comes after the path, beginning with a colon, because the folder for
        // temporary files is not known until run time.
        const char* Message;
    } cases[] = {
        {"object Form1: TFrmRoot\n  object W: TFrmWidget\n    Width = 99999999999\n  end\nend",
         ":3:5: Value 99999999999 is out of range for Integer property Width "
         "(-2147483648..2147483647)"},
        {"object Form1: TFrmRoot\n  Caption = 'open\nend", ":2:13: unterminated string"},
        {"object Form1: TFrmRoot\n  object X: TFoo\n  end\nend", ":2:3: class TFoo not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the file is read. Opening it truncates what the previous case wrote, and binary
        // mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << c.Text;
        TFrmRoot root(nullptr);
        try {
            ReadFormFile(path, root);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), path + c.Message);
            EXPECT_EQ(error.File(), path);
        }
        try {
            // The result belongs to the caller, so it is deleted at once if the read should
            // succeed. Both ways of reading a file must give the same message.
            delete ReadComponentFile(path);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), path + c.Message);
        }
        // This root was given to ReadFormFile only; the failed read must have left no components
        // in it.
        EXPECT_EQ(root.ComponentCount(), 0);
    }
    std::remove(path.c_str());
}

TEST_F(FormReaderTest, AFileThatCannotBeOpenedSaysWhy) {
    const std::string folder = ::testing::TempDir();
    // The reasons after the path are the system's own texts for a missing file and for a
    // directory. The second case matters because some ways of opening a file succeed on a
    // directory and fail only on reading.
    const struct {
        std::string Path;
        std::string Message;
    } cases[] = {
        {folder + "no-such-form.dfm",
         "Cannot open file " + folder + "no-such-form.dfm: No such file or directory"},
        {folder, "Cannot open file " + folder + ": Is a directory"},
    };
    for (const auto& c : cases) {
        TFrmRoot root(nullptr);
        try {
            ReadFormFile(c.Path, root);
            ADD_FAILURE() << "no error for " << c.Path;
        } catch (const EFOpenError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

TEST_F(FormReaderTest, AFileReadByNameGivesItsComponents) {
    const std::string path = ::testing::TempDir() + "reader-good.dfm";
    // The three bytes in front are the UTF-8 byte order mark. They must be skipped, or the first
    // word would not be recognized as object. The escape ends at the o, which is no hex digit; a
    // letter from a to f there would be taken as part of it.
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBFobject Form1: TFrmRoot\n  object W: TFrmWidget\n    Width = 7\n  end\nend";
    TFrmRoot root(nullptr);
    ReadFormFile(path, root);
    EXPECT_EQ(Widget(root, "W").Width(), 7);
    std::remove(path.c_str());
}
