/*
 * Provides the component classes that the form reader and writer tests stream, plus a log of calls
 * made on them. Each class ties property names to getters, setters and defaults in its Publish
 * function, and its static ClassInfo carries that table, so streaming code reaches the objects by
 * name alone. TFrmWidget owns its style, lines and items, while parents, buddies and item targets
 * are plain borrowed pointers. SetWidth and the Loaded overrides add to the one shared log through
 * Note. RegisterFormTestClasses makes the classes and the colour names known and has to run before
 * a test depends on them.
 */
#pragma once
// A small component hierarchy with a published property of every kind, for the form reader and
// writer tests: TFrmWidget (a plain control), TFrmPanel (a control that holds others), TFrmRoot
// (a form), TFrmPair (whose writer of B replaces A) and TFrmStyle (a font-like sub-object).
// Every read and Loaded is logged, with the component state at that moment.

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/FormStreaming.h"
#include "qeledit/framework/classes/StringList.h"

#include <memory>
#include <string>
#include <vector>

namespace frmtest {

using namespace fw;

// The order matters: the name list given to Enum in TFrmWidget::Publish follows it, so alBottom,
// with value 2, is the third name there. A new value needs its name at the same position.
enum TFrmAlign { alNone, alTop, alBottom, alClient };
enum TFrmAnchor { akLeft, akTop, akRight, akBottom };
using TFrmAnchors = TSet<TFrmAnchor>;
enum TFrmStyleBit { fsBold, fsItalic };
using TFrmStyleBits = TSet<TFrmStyleBit>;

struct TLogEntry {
    std::string What; // "Loaded Widget1", "Width Widget1"
    bool Loading;
    bool Reading;
};

// An inline function with a local static gives the whole program one log, whichever source file
// calls it. Nothing here empties it, so entries pile up from test to test until a caller clears
// the vector through the returned reference.
inline std::vector<TLogEntry>& Log() {
    static std::vector<TLogEntry> log;
    return log;
}

// Joins the text and the component's current name with a space, so "Width" on a widget named W is
// logged as "Width W". A component that has no name yet leaves just the trailing space. The state
// flags are copied now, because they change as loading goes on.
inline void Note(const TComponent& component, const std::string& what) {
    const TComponentState state = component.ComponentState();
    Log().push_back(
        {what + " " + component.Name(), state.Contains(csLoading), state.Contains(csReading)});
}

class TFrmStyle : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFrmStyle, TPersistent>("TFrmStyle");
    TClass ClassType() const override { return &ClassInfo; }
    // Only Size has a default. The writer tests expect no Style lines for an untouched style, but
    // once Size is 12 they expect Face and Bits as well, though those two still hold their initial
    // values.
    static void Publish(TPropertyBuilder<TFrmStyle>& p) {
        p.Str("Face", &TFrmStyle::Face, &TFrmStyle::SetFace)
            .Int("Size", &TFrmStyle::Size, &TFrmStyle::SetSize, 8)
            .Set("Bits", &TFrmStyle::Bits, &TFrmStyle::SetBits, {"fsBold", "fsItalic"});
    }

    const std::string& Face() const { return face_; }
    void SetFace(const std::string& Value) { face_ = Value; }
    int Size() const { return size_; }
    void SetSize(int Value) { size_ = Value; }
    TFrmStyleBits Bits() const { return bits_; }
    void SetBits(TFrmStyleBits Value) { bits_ = Value; }

private:
    std::string face_ = "Sans";
    // Equal to the default 8 given in Publish; change both together, or a new style would no
    // longer count as being at its default.
    int size_ = 8;
    TFrmStyleBits bits_;
};

// Declared early because the two classes need each other: an item points to a widget, and the
// widget's constructor uses TFrmItem::ClassInfo.
class TFrmWidget;

class TFrmItem : public TCollectionItem {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFrmItem, TCollectionItem>("TFrmItem");
    TClass ClassType() const override { return &ClassInfo; }
    // Defined after TFrmWidget, since the Target property refers to that class and it is still
    // incomplete here.
    static void Publish(TPropertyBuilder<TFrmItem>& p);
    using TCollectionItem::TCollectionItem;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value) { caption_ = Value; }
    int Width() const { return width_; }
    void SetWidth(int Value) { width_ = Value; }
    // Borrowed, and null until set; the item never deletes the widget it points to.
    TFrmWidget* Target() const { return target_; }
    void SetTarget(TFrmWidget* Value) { target_ = Value; }
    TNotifyEvent OnPress;

private:
    std::string caption_;
    int width_ = 20;
    TFrmWidget* target_ = nullptr;
};

class TFrmWidget : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFrmWidget, TComponent>("TFrmWidget");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TFrmWidget>& p);

    // The style, lines and items are made here and never replaced, so their getters don't return
    // null. The collection is told to create TFrmItem objects, which is why a test can cast the
    // result of Items()->Add() to that class.
    explicit TFrmWidget(TComponent* AOwner)
        : TComponent(AOwner), style_(std::make_unique<TFrmStyle>()),
          lines_(std::make_unique<TStringList>()),
          items_(std::make_unique<TCollection>(&TFrmItem::ClassInfo, this)) {}

    int Left() const { return left_; }
    void SetLeft(int Value) { left_ = Value; }
    int Width() const { return width_; }
    // Rejects what no widget can be, as a real writer would.
    void SetWidth(int Value) {
        // The check comes before both the log entry and the assignment, so SetWidth(-1) on a new
        // widget throws, logs nothing and leaves the width at 64. Zero is accepted.
        if (Value < 0)
            throw EInvalidOperation("Width must not be negative");
        // Logged before the value is stored, and even when the new width equals the old one, so
        // the log counts calls rather than changes.
        Note(*this, "Width");
        width_ = Value;
    }
    bool Visible() const { return visible_; }
    void SetVisible(bool Value) { visible_ = Value; }
    char Accel() const { return accel_; }
    void SetAccel(char Value) { accel_ = Value; }
    TFrmAlign Align() const { return align_; }
    void SetAlign(TFrmAlign Value) { align_ = Value; }
    TFrmAnchors Anchors() const { return anchors_; }
    void SetAnchors(TFrmAnchors Value) { anchors_ = Value; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value) { caption_ = Value; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& Value) { hint_ = Value; }
    const std::string& Secret() const { return secret_; }
    void SetSecret(const std::string& Value) { secret_ = Value; }
    double Ratio() const { return ratio_; }
    void SetRatio(double Value) { ratio_ = Value; }
    int Color() const { return color_; }
    void SetColor(int Value) { color_ = Value; }
    // A constant without a setter, published as a read-only property.
    int Count() const { return 3; }
    // The widget keeps ownership of this object and of the two below; callers change them in place
    // and must not delete them.
    TFrmStyle* Style() const { return style_.get(); }
    TStringList* Lines() const { return lines_.get(); }
    TCollection* Items() const { return items_.get(); }
    TFrmWidget* Buddy() const { return buddy_; }
    void SetBuddy(TFrmWidget* Value) { buddy_ = Value; }
    TNotifyEvent OnClick;

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    // The base runs first, so the logged flags are those that TComponent::Loaded leaves behind,
    // not those it was entered with.
    void Loaded() override {
        TComponent::Loaded();
        Note(*this, "Loaded");
    }

private:
    // Left is published without a default, so it is written even while it is 0. The fields below
    // whose properties do have a default must start with that same value, such as 64 for the width
    // and true for visible.
    int left_ = 0;
    int width_ = 64;
    bool visible_ = true;
    char accel_ = 'a';
    TFrmAlign align_ = alNone;
    TFrmAnchors anchors_{akLeft, akTop};
    std::string caption_;
    std::string hint_;
    std::string secret_;
    double ratio_ = 1.0;
    int color_ = 0;
    std::unique_ptr<TFrmStyle> style_;
    std::unique_ptr<TStringList> lines_;
    std::unique_ptr<TCollection> items_;
    TFrmWidget* buddy_ = nullptr;
    // Borrowed, and either null or a TFrmPanel, because SetParentComponent stores nothing else.
    TComponent* parent_ = nullptr;
};

// The windowed kind: only it takes the widgets of its block as children.
class TFrmPanel : public TFrmWidget {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFrmPanel, TFrmWidget>("TFrmPanel");
    TClass ClassType() const override { return &ClassInfo; }
    using TFrmWidget::TFrmWidget;
};

inline TComponent* TFrmWidget::GetParentComponent() const {
    return parent_;
}

// The cast turns anything but a panel into null, including the form itself and a plain TFrmWidget.
// A widget placed straight on the form therefore reports no parent. The body stands here because
// the cast needs the complete TFrmPanel.
inline void TFrmWidget::SetParentComponent(TComponent* Value) {
    parent_ = dynamic_cast<TFrmPanel*>(Value);
}

// A root: a form with a caption.
class TFrmRoot : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFrmRoot, TComponent>("TFrmRoot");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TFrmRoot>& p) {
        // The empty default keeps an untitled form free of a Caption line, unlike TFrmWidget,
        // whose Caption has no default.
        p.Str("Caption", &TFrmRoot::Caption, &TFrmRoot::SetCaption, "");
    }
    using TComponent::TComponent;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value) { caption_ = Value; }
    void Loaded() override {
        TComponent::Loaded();
        Note(*this, "Loaded");
    }

private:
    std::string caption_;
};

// Setting B also sets A to ten times B, so the order of the file decides A.
class TFrmPair : public TComponent {
public:
    // 10 * 214748364 is 2147483640, just below the int limit of 2147483647; one more would give
    // 2147483650 and overflow. The negative side has the same bound.
    static constexpr int kMaxB = 214748364; // so that A = 10 * B fits
    static constexpr TClassInfo ClassInfo = DescribeClass<TFrmPair, TComponent>("TFrmPair");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TFrmPair>& p) {
        // A is declared before B. Setting A to 3 and then B to 7 ends with A at 70; setting B
        // first and A second keeps A at 3.
        p.Int("A", &TFrmPair::A, &TFrmPair::SetA, 0).Int("B", &TFrmPair::B, &TFrmPair::SetB, 0);
    }
    using TComponent::TComponent;

    int A() const { return a_; }
    void SetA(int Value) { a_ = Value; }
    int B() const { return b_; }
    // The range is checked before either field changes, so a refused value leaves the old pair
    // whole.
    void SetB(int Value) {
        if (Value > kMaxB || Value < -kMaxB)
            throw EInvalidOperation("B must lie between -" + std::to_string(kMaxB) + " and " +
                                    std::to_string(kMaxB));
        b_ = Value;
        a_ = Value * 10;
    }

private:
    int a_ = 0;
    int b_ = 0;
};

// Each default repeats the field's initial value, so an untouched item has nothing to write and
// comes out as an empty item block.
inline void TFrmItem::Publish(TPropertyBuilder<TFrmItem>& p) {
    p.Str("Caption", &TFrmItem::Caption, &TFrmItem::SetCaption, "")
        .Int("Width", &TFrmItem::Width, &TFrmItem::SetWidth, 20)
        .Component("Target", &TFrmItem::Target, &TFrmItem::SetTarget)
        .Event("OnPress", &TFrmItem::OnPress);
}

// Stored(false) applies to the property named just before it, here Secret and Count, so moving a
// line can change which one is left out. Left and Caption have no default and are always written.
// The name lists must keep the order of their enumerators.
inline void TFrmWidget::Publish(TPropertyBuilder<TFrmWidget>& p) {
    p.Int("Left", &TFrmWidget::Left, &TFrmWidget::SetLeft)
        .Int("Width", &TFrmWidget::Width, &TFrmWidget::SetWidth, 64)
        .Bool("Visible", &TFrmWidget::Visible, &TFrmWidget::SetVisible, true)
        .Char("Accel", &TFrmWidget::Accel, &TFrmWidget::SetAccel, 'a')
        .Enum("Align", &TFrmWidget::Align, &TFrmWidget::SetAlign,
              {"alNone", "alTop", "alBottom", "alClient"}, alNone)
        .Set("Anchors", &TFrmWidget::Anchors, &TFrmWidget::SetAnchors,
             {"akLeft", "akTop", "akRight", "akBottom"}, TFrmAnchors{akLeft, akTop})
        .Str("Caption", &TFrmWidget::Caption, &TFrmWidget::SetCaption)
        .Str("Hint", &TFrmWidget::Hint, &TFrmWidget::SetHint, "")
        .Str("Secret", &TFrmWidget::Secret, &TFrmWidget::SetSecret)
        .Stored(false)
        .Float("Ratio", &TFrmWidget::Ratio, &TFrmWidget::SetRatio, 1.0)
        .Int("Color", &TFrmWidget::Color, &TFrmWidget::SetColor, 0)
        .Int("Count", &TFrmWidget::Count, nullptr)
        .Stored(false)
        .Object("Style", &TFrmWidget::Style)
        .Object("Lines", &TFrmWidget::Lines)
        .Object("Items", &TFrmWidget::Items)
        .Component("Buddy", &TFrmWidget::Buddy, &TFrmWidget::SetBuddy)
        .Event("OnClick", &TFrmWidget::OnClick);
}

// Colours by name for TFrmWidget.Color: clRed is 255, clBlue 16711680.
inline void RegisterFormTestClasses() {
    RegisterClassesClasses();
    RegisterClasses({&TFrmWidget::ClassInfo, &TFrmPanel::ClassInfo, &TFrmRoot::ClassInfo,
                     &TFrmPair::ClassInfo, &TFrmItem::ClassInfo});
    // The two functions must stay inverses, so that a colour written by name reads back as the
    // same number. A false result means there is no name or value for the input, and leaves the
    // output argument untouched. The comparison is exact: "clred" is not matched.
    RegisterIntegerIdents(&TFrmWidget::ClassInfo, "Color",
                          {[](const std::string& ident, long long& value) {
                               if (ident == "clRed")
                                   value = 255;
                               else if (ident == "clBlue")
                                   value = 16711680;
                               else
                                   return false;
                               return true;
                           },
                           [](long long value, std::string& ident) {
                               if (value == 255)
                                   ident = "clRed";
                               else if (value == 16711680)
                                   ident = "clBlue";
                               else
                                   return false;
                               return true;
                           }});
}

} // namespace frmtest
