/*
 * Checks that a component tree survives being written and read back. ExpectRoundTrip compares the
 * text of a second writing with the first, and then the published values of both trees as printed
 * by Describe. The two checks complement each other, because a value the writer leaves out is
 * missing from both texts but not from the printed values. For the same reason these tests leave
 * Secret alone: it is published but not stored, so a changed one would differ after reading.
 */
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"

#include "FormReaderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace fw;
using namespace frmtest;

namespace {

// Every published value of a and b, sub-objects, lists and items included, as text.
std::string Describe(const TPersistent& instance, const std::string& prefix = "") {
    std::string text;
    for (const auto& entry : instance.ClassType()->Properties()) {
        const TPropInfo& info = *entry;
        const std::string path = prefix + info.Name();
        switch (info.Kind()) {
        case TPropertyKind::Class: {
            const TPersistent* sub = info.GetObjectValue(instance);
            // Lists and collections are compared by their contents, so they are picked out before
            // the general case for sub-objects.
            if (const auto* strings = dynamic_cast<const TStrings*>(sub)) {
                text += path + "=" + strings->CommaText() + "\n";
            } else if (const auto* collection = dynamic_cast<const TCollection*>(sub)) {
                // Gives paths such as "Items[1].Width". An empty collection adds no line, so a
                // lost item shows up as missing lines.
                for (int i = 0; i < collection->Count(); ++i)
                    text += Describe(*collection->Items(i), path + "[" + std::to_string(i) + "].");
            } else if (sub != nullptr) {
                text += Describe(*sub, path + ".");
            }
            break;
        }
        case TPropertyKind::Component: {
            // Only the name of the target is compared, since the two trees hold different objects.
            const TComponent* target = info.GetComponentValue(instance);
            text += path + "=" + (target ? target->Name() : "nil") + "\n";
            break;
        }
        case TPropertyKind::Event:
            text += path + "=" + info.HandlerName(instance) + "\n";
            break;
        default:
            text += path + "=" + info.GetValueText(instance) + "\n";
        }
    }
    // Goes through owned components in the owner's order, so the same components in another order
    // count as a difference.
    if (const auto* component = dynamic_cast<const TComponent*>(&instance)) {
        for (int i = 0; i < component->ComponentCount(); ++i)
            text += Describe(*component->Components(i), component->Components(i)->Name() + "/");
    }
    return text;
}

class FormRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFormTestClasses(); }

    // write(read(write(x))) == write(x), and the values read are those written.
    static void ExpectRoundTrip(const TComponent& root, const TFormReadOptions& options = {}) {
        const std::string written = WriteComponent(root);
        // The root that was read belongs to the caller, and the pointer frees it together with
        // what it owns.
        std::unique_ptr<TComponent> read(ReadComponent(written, nullptr, nullptr, options));
        EXPECT_EQ(WriteComponent(*read), written);
        EXPECT_EQ(Describe(*read), Describe(root));
    }
};

TEST_F(FormRoundTripTest, EveryRegisteredComponentClass) {
    int covered = 0;
    for (TClass cls : RegisteredClasses()) {
        // Item classes such as TFrmItem are registered too but cannot be owned by a form.
        if (!cls->InheritsFrom(&TComponent::ClassInfo))
            continue;
        // A fresh form for each class, so the name C1 is free each time.
        TFrmRoot root(nullptr);
        root.SetName("Form1");
        // Made only to find out whether the class can be constructed; the component under test is
        // created below with the form as its owner.
        std::unique_ptr<TObject> probe(cls->Construct(nullptr));
        if (!probe)
            continue; // abstract
        SCOPED_TRACE(cls->ClassName());
        TComponent* component = CreateComponent(cls, &root);
        component->SetName("C1");
        ExpectRoundTrip(root);
        ++covered;
    }
    // Without this the test would pass if the loop had skipped every class.
    EXPECT_GT(covered, 0);
}

TEST_F(FormRoundTripTest, EveryPropertyKindAtOnce) {
    TFrmRoot root(nullptr);
    root.SetName("Form1");
    root.SetCaption("Round'trip #1");
    auto* panel = new TFrmPanel(&root);
    panel->SetName("Panel1");
    auto* w = new TFrmWidget(&root);
    w->SetName("W");
    w->SetParentComponent(panel);
    w->SetLeft(-7);
    w->SetWidth(0);
    w->SetVisible(false);
    // The lowest character value, which cannot appear as plain text in the file.
    w->SetAccel('\0');
    w->SetAlign(alClient);
    w->SetAnchors({akLeft, akTop, akRight, akBottom});
    w->SetCaption(std::string("café Łódź 東京 😀\r\n") + std::string(100, 'x'));
    w->SetRatio(1e-300);
    // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int. It
    // has no colour name, so it passes through the text as a number.
    w->SetColor(-2147483647 - 1);
    // Differs from the initial "Sans", so the empty string has to be written out.
    w->Style()->SetFace("");
    w->Style()->SetBits({fsBold, fsItalic});
    // Three entries: a, one with a space inside, and an empty one.
    w->Lines()->SetCommaText("a,\"b c\",\"\"");
    for (int i = 0; i < 3; ++i) {
        auto* item = dynamic_cast<TFrmItem*>(w->Items()->Add());
        item->SetWidth(i);
        // The middle item refers to the very widget that holds it, the others to nothing.
        item->SetTarget(i == 1 ? w : nullptr);
        TFrmItem::ClassInfo.FindProperty("OnPress")->SetHandler(*item, TNotifyEvent(), "");
    }
    w->SetBuddy(panel);
    RegisterHandler(root, "WClick", TNotifyEvent([](TObject*) {}));
    TFrmWidget::ClassInfo.FindProperty("OnClick")->SetHandler(*w, *FindHandler(root, "WClick"),
                                                              "WClick");
    auto* pair = new TFrmPair(&root);
    pair->SetName("Pair");
    // Also makes A 30. The text has A first and B second, and setting B to 3 gives 30 again, so
    // both values survive.
    pair->SetB(3);

    const std::string written = WriteComponent(root);
    TFrmRoot again(nullptr);
    // Handlers are registered per root, so the second form needs its own WClick before reading.
    RegisterHandler(again, "WClick", TNotifyEvent([](TObject*) {}));
    ReadForm(written, again);
    EXPECT_EQ(WriteComponent(again), written);
    EXPECT_EQ(Describe(again), Describe(root));
    // Describe prints no parent, so the nesting is checked directly.
    EXPECT_EQ(dynamic_cast<TFrmWidget&>(*again.FindComponent("W")).GetParentComponent(),
              again.FindComponent("Panel1"));
}

TEST_F(FormRoundTripTest, AWriterThatChangesAnotherPropertyGivesTheClassicResult) {
    // B's writer sets A to ten times B. Written in declared order (A, then B), A's own value
    // is lost on reading unless it is what B implies.
    struct TCase {
        int A;
        int B;
        int ReadA;
    };
    // With 7 and 2, reading sets A to 7 and then B to 2, which turns A into 20. With 5 and 0, B
    // equals its default and is not written, so its setter never runs and A stays 5.
    const TCase cases[] = {{30, 3, 30}, {7, 2, 20}, {5, 0, 5}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.A);
        TFrmRoot root(nullptr);
        auto* pair = new TFrmPair(&root);
        pair->SetName("P");
        // B has to be set first here, or its setter would overwrite the A of the case.
        pair->SetB(c.B);
        pair->SetA(c.A);
        std::unique_ptr<TComponent> read(ReadComponent(WriteComponent(root)));
        const auto& back = dynamic_cast<const TFrmPair&>(*read->FindComponent("P"));
        EXPECT_EQ(back.A(), c.ReadA);
        EXPECT_EQ(back.B(), c.B);
    }
}

TEST_F(FormRoundTripTest, AnUnboundHandlerSurvivesInADesigner) {
    TFormReadOptions designer;
    designer.KeepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(
        ReadComponent("object Form1: TFrmRoot object W: TFrmWidget OnClick = WClick "
                      "Items = <item OnPress = ItemPress end> end end",
                      nullptr, nullptr, designer));
    // The input is laid out on one line, so the first written text, not the input, is the
    // reference for the second.
    const std::string written = WriteComponent(*root);
    EXPECT_NE(written.find("OnClick = WClick"), std::string::npos);
    EXPECT_NE(written.find("OnPress = ItemPress"), std::string::npos);
    // Needs the same option again, as neither handler is registered for the new root.
    std::unique_ptr<TComponent> again(ReadComponent(written, nullptr, nullptr, designer));
    EXPECT_EQ(WriteComponent(*again), written);
}

} // namespace
