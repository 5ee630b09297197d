/*
 * Checks the design-time services: how TDesignHost collects component classes and their editors,
 * which event TDefaultEditor picks when a component is edited, and how new components are named.
 * Registrations belong to a host: they fill its palette and editor list, make classes visible to
 * GetClass, and end when the host is destroyed. The free Register functions have no host parameter
 * and work only inside a callback run by TDesignHost::Register. TRecordingDesigner stands in for a
 * real designer and logs the handlers created, shown and called, which is how the editor tests see
 * the result of Edit.
 */
#include "DesignTestSupport.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/design/DefaultEditor.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/DesignHost.h"
#include "qeledit/framework/design/Registration.h"

#include <gtest/gtest.h>

using namespace fw;
using namespace fw::test;

namespace {

class TLabel : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TLabel, TComponent>("TLabel");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
};

class TGizmoEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    int GetVerbCount() override { return 1; }
    std::string GetVerb(int) override { return "&Gizmo"; }
};

// Differs from its base only in the verb, so a test can tell from GetVerb which of the two editors
// it was given.
class TOtherGizmoEditor : public TGizmoEditor {
public:
    using TGizmoEditor::TGizmoEditor;
    std::string GetVerb(int) override { return "&Other"; }
};

std::vector<std::string> Names(const std::vector<TClass>& Classes) {
    std::vector<std::string> names;
    for (TClass cls : Classes)
        names.push_back(cls->ClassName());
    return names;
}

TEST(DesignHost, PaletteKeepsPagesAndClassesInRegistrationOrder) {
    TDesignHost host;
    host.Register([] {
        RegisterComponents("Standard", {&TGizmo::ClassInfo});
        RegisterComponents("Extra", {&TLabel::ClassInfo});
        // Page names ignore case, so these classes join "Standard", which keeps its first
        // spelling. TGizmo is already on that page and is not listed twice.
        RegisterComponents("standard", {&TSuperGizmo::ClassInfo, &TGizmo::ClassInfo});
    });
    EXPECT_EQ(host.PalettePages(), (std::vector<std::string>{"Standard", "Extra"}));
    EXPECT_EQ(Names(host.ClassesOnPage("STANDARD")),
              (std::vector<std::string>{"TGizmo", "TSuperGizmo"}));
    EXPECT_EQ(Names(host.ClassesOnPage("Extra")), std::vector<std::string>{"TLabel"});
    EXPECT_TRUE(host.ClassesOnPage("Missing").empty());
    EXPECT_EQ(GetClass("TSuperGizmo"), &TSuperGizmo::ClassInfo);
    // The host finds a class by name without regard to case.
    EXPECT_EQ(host.FindComponentClass("tlabel"), &TLabel::ClassInfo);
}

TEST(DesignHost, NoIconClassesStreamButStayOffThePalette) {
    TDesignHost host;
    host.RegisterNoIcon({&TLabel::ClassInfo});
    EXPECT_TRUE(host.PalettePages().empty());
    EXPECT_TRUE(host.IsNoIcon(&TLabel::ClassInfo));
    // Being off the palette must not hide the class from GetClass, which streaming needs to turn a
    // stored class name back into a class.
    EXPECT_EQ(GetClass("TLabel"), &TLabel::ClassInfo);
}

TEST(DesignHost, RegistrationsAreTakenBackWithTheHost) {
    {
        // The inner block ends the host's life, and its destructor has to take the class out of
        // the registry; otherwise it would leak into later tests.
        TDesignHost host;
        host.RegisterComponents("Extra", {&TLabel::ClassInfo});
        ASSERT_NE(GetClass("TLabel"), nullptr);
    }
    EXPECT_EQ(GetClass("TLabel"), nullptr);
}

TEST(DesignHost, BadRegistrationsRaiseAndLeaveNothing) {
    TDesignHost host;
    EXPECT_THROW(host.RegisterComponents("", {&TGizmo::ClassInfo}), EDesignError);
    // TTestFont is not a component. TGizmo comes before it in the list and is valid, yet it must
    // not stay registered when the call fails, as the empty palette and the null GetClass below
    // confirm.
    EXPECT_THROW(host.RegisterComponents("X", {&TGizmo::ClassInfo, &TTestFont::ClassInfo}),
                 EDesignError);
    EXPECT_THROW(host.RegisterComponents("X", {nullptr}), EDesignError);
    EXPECT_THROW(
        host.RegisterComponentEditor(&TTestFont::ClassInfo, ComponentEditorClass<TGizmoEditor>()),
        EDesignError);
    EXPECT_TRUE(host.PalettePages().empty());
    EXPECT_EQ(GetClass("TGizmo"), nullptr);
    try {
        // No host is running a callback here, so there is nowhere to register. The message names
        // the function to lead the caller to the wrong call.
        RegisterComponents("X", {&TGizmo::ClassInfo});
        FAIL() << "registering outside a designer must fail";
    } catch (const EDesignError& e) {
        EXPECT_NE(std::string(e.what()).find("RegisterComponents"), std::string::npos);
    }
}

TEST(DesignHost, EditorOfTheNearestRegisteredAncestor) {
    TDesignHost host;
    TComponent root(nullptr);
    TRecordingDesigner designer(&root);
    auto* gizmo = new TGizmo(&root);
    auto* super = new TSuperGizmo(&root);
    auto* label = new TLabel(&root);

    host.RegisterComponentEditor(&TComponent::ClassInfo, ComponentEditorClass<TOtherGizmoEditor>());
    // TGizmo gets two editors, and the one registered last, TGizmoEditor, must win.
    host.RegisterComponentEditor(&TGizmo::ClassInfo, ComponentEditorClass<TOtherGizmoEditor>());
    host.Register([] { RegisterComponentEditor<TGizmoEditor>(&TGizmo::ClassInfo); });

    struct Case {
        TComponent* component;
        // TSuperGizmo has no editor of its own and takes that of TGizmo, its nearest ancestor, not
        // that of TComponent. TLabel has only TComponent above it and so gets "&Other".
        std::string verb;
    } cases[] = {{gizmo, "&Gizmo"}, {super, "&Gizmo"}, {label, "&Other"}};
    for (const Case& c : cases) {
        auto editor = host.GetComponentEditor(c.component, &designer);
        EXPECT_EQ(editor->GetVerb(0), c.verb) << c.component->ClassName();
        EXPECT_EQ(editor->Component(), c.component);
        EXPECT_EQ(editor->Designer(), &designer);
    }
    // A host without registrations still returns an editor, the default one with no verbs, so
    // callers need no null check for a valid component.
    TDesignHost bare;
    auto editor = bare.GetComponentEditor(label, &designer);
    EXPECT_NE(dynamic_cast<TDefaultEditor*>(editor.get()), nullptr);
    EXPECT_EQ(editor->GetVerbCount(), 0);
    EXPECT_THROW(bare.GetComponentEditor(nullptr, &designer), EDesignError);
}

// Records what Edit offers; stops when it meets StopAt.
class TSpyEditor : public TDefaultEditor {
public:
    using TDefaultEditor::TDefaultEditor;
    std::string stopAt;
    // While this is false the base class never sees the properties, so it has no event to choose
    // and Edit shows nothing.
    bool passOn = false;
    std::vector<std::string> offered;

protected:
    void EditProperty(TPropertyEditor& Editor, bool& Continue, bool& FreeEditor) override {
        offered.push_back(Editor.GetName());
        // Continue is cleared before the base call, so with passOn set the base still receives the
        // property that stops the run.
        if (Editor.GetName() == stopAt)
            Continue = false;
        if (passOn)
            TDefaultEditor::EditProperty(Editor, Continue, FreeEditor);
    }
};

TEST(DefaultEditor, OffersThePropertiesInDeclaredOrderUntilStopped) {
    TComponent root(nullptr);
    root.SetName("Form1");
    TRecordingDesigner designer(&root);
    auto* gizmo = new TGizmo(&root);
    gizmo->SetName("Gizmo1");

    TSpyEditor all(gizmo, &designer);
    all.Edit();
    EXPECT_EQ(all.offered,
              (std::vector<std::string>{"Name", "Tag", "Width", "PasswordChar", "Flat", "Shape",
                                        "Edges", "Caption", "Ratio", "Font", "Buttons", "Lines",
                                        "Partner", "Version", "OnClick", "OnChange"}));
    EXPECT_TRUE(designer.shown.empty()) << "an override that does not pass on picks nothing";

    TSpyEditor stopped(gizmo, &designer);
    stopped.stopAt = "Edges";
    stopped.passOn = true;
    stopped.Edit();
    EXPECT_EQ(stopped.offered.back(), "Edges");
    // Edges is seventh in the list above, and both events come after it, so stopping here leaves
    // no candidate.
    EXPECT_EQ(stopped.offered.size(), 7u);
    EXPECT_TRUE(designer.shown.empty());

    // OnChange is the last property, so the base has been offered both events by then. Nothing may
    // be shown even so, because a cleared Continue also cancels the final choice.
    TSpyEditor late(gizmo, &designer);
    late.stopAt = "OnChange";
    late.passOn = true;
    late.Edit();
    EXPECT_TRUE(designer.shown.empty()) << "clearing Continue skips the default choice";
}

TEST(DefaultEditor, EditCreatesTheHandlerOfTheBestEvent) {
    TForm form(nullptr);
    form.SetName("Form1");
    TRecordingDesigner designer(&form);
    auto* gizmo = new TGizmo(&form);
    gizmo->SetName("Gizmo1");

    // A handler's name is the component's name plus the event's name without "On". The form being
    // designed uses plain "Form" in place of its own name, giving FormCreate and not Form1Create.
    struct Case {
        TComponent* component;
        std::string handler;
    } cases[] = {
        {gizmo, "Gizmo1Change"}, // OnChange beats OnClick, though declared later
        {&form, "FormCreate"},   // OnCreate beats the first event, OnDestroy
    };
    for (const Case& c : cases) {
        TDefaultEditor editor(c.component, &designer);
        editor.Edit();
        ASSERT_FALSE(designer.shown.empty());
        EXPECT_EQ(designer.shown.back(), c.handler);
        EXPECT_EQ(designer.created.back(), c.handler);
    }
    // The event must really be connected, not just named: the property reports the handler, and
    // firing OnChange reaches the designer's log.
    const TPropInfo* onChange = gizmo->ClassType()->FindProperty("OnChange");
    EXPECT_EQ(onChange->HandlerName(*gizmo), "Gizmo1Change");
    ASSERT_TRUE(gizmo->OnChange);
    gizmo->OnChange(gizmo);
    EXPECT_EQ(designer.called, std::vector<std::string>{"Gizmo1Change"});

    // A second double-click goes to the existing handler.
    const std::size_t created = designer.created.size();
    TDefaultEditor(gizmo, &designer).Edit();
    // Creating a second handler would leave the user's code in the first one unconnected, so the
    // created list must not grow.
    EXPECT_EQ(designer.created.size(), created);
    EXPECT_EQ(designer.shown.back(), "Gizmo1Change");
}

// A component whose only events are neither OnCreate, OnChange nor OnClick.
class TTicker : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTicker, TComponent>("TTicker");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
    static void Publish(TPropertyBuilder<TTicker>& p) {
        // The order of these calls matters: with no preferred name among the events, the editor
        // falls back to the first one published, here OnTimer.
        p.Event("OnTimer", &TTicker::OnTimer).Event("OnStop", &TTicker::OnStop);
    }
    TNotifyEvent OnTimer, OnStop;
};

TEST(DefaultEditor, FirstEventWhenNoneHasAPreferredName) {
    TComponent root(nullptr);
    TRecordingDesigner designer(&root);
    auto* ticker = new TTicker(&root);
    ticker->SetName("Ticker1");
    TDefaultEditor(ticker, &designer).Edit();
    EXPECT_EQ(designer.shown, std::vector<std::string>{"Ticker1Timer"});
}

TEST(DesignNames, UniqueComponentNames) {
    TComponent root(nullptr);
    root.SetName("Form1");
    (new TGizmo(&root))->SetName("Gizmo1");
    (new TGizmo(&root))->SetName("gizmo2");
    // The leading T is dropped and the lowest free number added. Names compare without case, so
    // "gizmo2" takes up Gizmo2 and the result is Gizmo3.
    EXPECT_EQ(UniqueComponentName(&root, "TGizmo"), "Gizmo3");
    EXPECT_EQ(UniqueComponentName(&root, "TQelEdit"), "QelEdit1");
    // The root's own name counts as taken too, so Form1 is skipped.
    EXPECT_EQ(UniqueComponentName(&root, "TForm"), "Form2");
    // Without a root there is nothing to collide with, and numbering starts at 1.
    EXPECT_EQ(UniqueComponentName(nullptr, "TQelEdit"), "QelEdit1");
}

} // namespace
