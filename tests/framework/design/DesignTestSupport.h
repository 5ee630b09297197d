/*
 * Supplies the shared fixtures for the designer tests: a designer that logs requests in plain
 * lists and counters, and components whose properties are published through a table. Publish ties
 * each property name to accessors or an event field, and ClassInfo with ClassType lets an editor
 * find that table from an instance. Handlers made by the designer write back into its own lists,
 * so a test can fire an event and see which name ran. Such a handler must not be fired after its
 * designer is gone.
 */
#pragma once
// A recording designer and a few components with one property of each kind.

#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/design/DesignNames.h"
#include "qeledit/framework/design/Designer.h"

#include <memory>
#include <string>
#include <vector>

namespace fw::test {

class TRecordingDesigner : public IDesigner {
public:
    explicit TRecordingDesigner(TComponent* Root) : root(Root) {}

    void Modified() override { ++modified; }
    TComponent* GetRoot() const override { return root; }
    // A name enters created once, yet each call returns a fresh handler. The lambda captures this
    // and its own copy of Name, so firing it appends that name to called.
    std::any CreateMethod(const std::string& Name, const TPropInfo&) override {
        if (!MethodExists(Name))
            created.push_back(Name);
        return TNotifyEvent([this, Name](TObject*) { called.push_back(Name); });
    }
    // The created list doubles as the table of known methods. The comparison is exact, so names
    // that differ in case are different methods.
    bool MethodExists(const std::string& Name) const override {
        for (const std::string& m : created) {
            if (m == Name)
                return true;
        }
        return false;
    }
    void ShowMethod(const std::string& Name) override { shown.push_back(Name); }
    // The result depends on the components under root: with an empty root, class TTestWidget gives
    // TestWidget1.
    std::string UniqueName(const std::string& ClassName) override {
        return UniqueComponentName(root, ClassName);
    }
    // Component must not be null, since its name is read. Gizmo1 with Buttons is logged as
    // Gizmo1.Buttons.
    void EditCollection(TComponent* Component, const std::string& PropertyName) override {
        collections.push_back(Component->Name() + "." + PropertyName);
    }
    bool EditText(const std::string& Title, std::string& Text) override {
        titles.push_back(Title);
        // An empty textReply plays the part of a cancelled dialog: the title is already logged,
        // but Text stays untouched. A confirmed empty text can therefore not be simulated.
        if (textReply.empty())
            return false;
        Text = textReply;
        return true;
    }

    TComponent* root;
    int modified = 0;
    std::vector<std::string> created, shown, called, collections, titles;
    std::string textReply;
};

// Keep the order in step with the names in TGizmo::Publish, which are matched by position:
// shSquare is value 1 and the second string there.
enum TShape { shCircle, shSquare, shTriangle };
enum TEdge { edLeft, edTop, edRight, edBottom };
using TEdges = TSet<TEdge>;

class TTestButton : public TCollectionItem {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TTestButton, TCollectionItem>("TTestButton");
    TClass ClassType() const override { return &ClassInfo; }
    using TCollectionItem::TCollectionItem;
    static void Publish(TPropertyBuilder<TTestButton>& p) {
        p.Str("Caption", &TTestButton::Caption, &TTestButton::SetCaption)
            .Event("OnClick", &TTestButton::OnClick);
    }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value) { caption_ = Value; }
    TNotifyEvent OnClick;

protected:
    std::string GetDisplayName() const override {
        // A button without a caption falls back to the base text, seen as "0 - TTestButton" in the
        // collection editor; with caption Open, item 2 reads "2 - Open".
        return caption_.empty() ? TCollectionItem::GetDisplayName() : caption_;
    }

private:
    std::string caption_;
};

class TTestButtons : public TCollection {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TTestButtons, TCollection>("TTestButtons");
    TClass ClassType() const override { return &ClassInfo; }
    // The item class given to the base is what makes added items TTestButton objects.
    explicit TTestButtons(TPersistent* Owner) : TCollection(&TTestButton::ClassInfo, Owner) {}
};

class TTestFont : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTestFont, TPersistent>("TTestFont");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TTestFont>& p) {
        // The last argument equals the initial height_; change both together.
        p.Int("Height", &TTestFont::Height, &TTestFont::SetHeight, 8);
    }
    int Height() const { return height_; }
    void SetHeight(int Value) { height_ = Value; }

private:
    int height_ = 8;
};

// One published property of each kind, in this order.
class TGizmo : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TGizmo, TComponent>("TGizmo");
    TClass ClassType() const override { return &ClassInfo; }
    // buttons_ receives this while the gizmo is still under construction: the TComponent base is
    // complete, but lines_ and partner_, declared later, are not yet initialized.
    explicit TGizmo(TComponent* AOwner) : TComponent(AOwner), buttons_(this) {}

    // Version passes nullptr as its writer, which makes it read-only. Font, Buttons and Lines have
    // only a getter, because edits go into the embedded object and never replace it.
    static void Publish(TPropertyBuilder<TGizmo>& p) {
        p.Int("Width", &TGizmo::Width, &TGizmo::SetWidth, 10)
            .Char("PasswordChar", &TGizmo::PasswordChar, &TGizmo::SetPasswordChar)
            .Bool("Flat", &TGizmo::Flat, &TGizmo::SetFlat, false)
            .Enum("Shape", &TGizmo::Shape, &TGizmo::SetShape,
                  {"shCircle", "shSquare", "shTriangle"})
            .Set("Edges", &TGizmo::Edges, &TGizmo::SetEdges,
                 {"edLeft", "edTop", "edRight", "edBottom"})
            .Str("Caption", &TGizmo::Caption, &TGizmo::SetCaption)
            .Float("Ratio", &TGizmo::Ratio, &TGizmo::SetRatio)
            .Object("Font", &TGizmo::Font)
            .Object("Buttons", &TGizmo::Buttons)
            .Object("Lines", &TGizmo::Lines)
            .Component("Partner", &TGizmo::Partner, &TGizmo::SetPartner)
            .Int("Version", &TGizmo::Version, nullptr)
            .Event("OnClick", &TGizmo::OnClick)
            .Event("OnChange", &TGizmo::OnChange);
    }

    int Width() const { return width_; }
    // A writer with a rule of its own.
    void SetWidth(int Value) {
        // Throwing before the assignment keeps the old width, so a refused edit changes nothing.
        // -1 is refused, 0 is accepted.
        if (Value < 0)
            throw EInvalidOperation("A width cannot be negative");
        width_ = Value;
    }
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char Value) { passwordChar_ = Value; }
    bool Flat() const { return flat_; }
    void SetFlat(bool Value) { flat_ = Value; }
    TShape Shape() const { return shape_; }
    void SetShape(TShape Value) { shape_ = Value; }
    TEdges Edges() const { return edges_; }
    void SetEdges(TEdges Value) { edges_ = Value; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value) { caption_ = Value; }
    double Ratio() const { return ratio_; }
    void SetRatio(double Value) { ratio_ = Value; }
    // Points at a member, so the gizmo keeps ownership and callers must not delete it.
    TTestFont* Font() { return &font_; }
    TTestButtons* Buttons() { return &buttons_; }
    TStringList* Lines() { return &lines_; }
    TGizmo* Partner() const { return partner_; }
    // The partner is referenced, not owned. Null clears the link and is shown as empty text.
    void SetPartner(TGizmo* Value) { partner_ = Value; }
    int Version() const { return 7; }
    TNotifyEvent OnClick;
    TNotifyEvent OnChange;

private:
    int width_ = 10;
    char passwordChar_ = '\0';
    bool flat_ = false;
    TShape shape_ = shCircle;
    TEdges edges_;
    std::string caption_;
    double ratio_ = 1.5;
    TTestFont font_;
    TTestButtons buttons_;
    TStringList lines_;
    TGizmo* partner_ = nullptr;
};

// A descendant, and an unrelated component with other events.
class TSuperGizmo : public TGizmo {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TSuperGizmo, TGizmo>("TSuperGizmo");
    TClass ClassType() const override { return &ClassInfo; }
    using TGizmo::TGizmo;
};

class TForm : public TComponent {
public:
    // The published class name is TForm1, although the C++ type is TForm.
    static constexpr TClassInfo ClassInfo = DescribeClass<TForm, TComponent>("TForm1");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
    static void Publish(TPropertyBuilder<TForm>& p) {
        p.Event("OnDestroy", &TForm::OnDestroy).Event("OnCreate", &TForm::OnCreate);
    }
    TNotifyEvent OnDestroy;
    TNotifyEvent OnCreate;
};

} // namespace fw::test
