/*
 * Keeps the smallest and largest width and height of a control and clamps a proposed size to them.
 * A setter checks the number, stores it, moves the opposite limit if the two now conflict, and
 * ends in Change, which makes the control take its bounds again before OnChange is told.
 */
#include "qeledit/framework/controls/ControlsSizeConstraints.h"

#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/LayoutChanges.h"

namespace fw {

namespace {
// Runs before a setter stores anything, so a refused value leaves all limits unchanged and causes
// no resize.
void CheckLimit(int Value) {
    if (Value < 0)
        throw EInvalidOperation("A size constraint cannot be negative (" + std::to_string(Value) +
                                ")");
}
} // namespace

void TSizeConstraints::Publish(TPropertyBuilder<TSizeConstraints>& p) {
    p.Int("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
        .Int("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
        .Int("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
        .Int("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
}

TSizeConstraints::TSizeConstraints(TControl* Control) : control_(Control) {}

void TSizeConstraints::SetMinWidth(int Value) {
    CheckLimit(Value);
    minWidth_ = Value;
    // With limits 100 to 200, a new minimum of 250 raises the maximum to 250. A maximum of 0 is no
    // limit and stays 0.
    if (maxWidth_ > 0 && maxWidth_ < minWidth_)
        maxWidth_ = minWidth_;
    Change();
}

void TSizeConstraints::SetMaxWidth(int Value) {
    CheckLimit(Value);
    maxWidth_ = Value;
    // The limit set last wins: with 100 to 200, a new maximum of 80 gives 80 to 80. Setting 0
    // leaves the minimum alone.
    if (maxWidth_ > 0 && minWidth_ > maxWidth_)
        minWidth_ = maxWidth_;
    Change();
}

void TSizeConstraints::SetMinHeight(int Value) {
    CheckLimit(Value);
    minHeight_ = Value;
    if (maxHeight_ > 0 && maxHeight_ < minHeight_)
        maxHeight_ = minHeight_;
    Change();
}

void TSizeConstraints::SetMaxHeight(int Value) {
    CheckLimit(Value);
    maxHeight_ = Value;
    if (maxHeight_ > 0 && minHeight_ > maxHeight_)
        minHeight_ = maxHeight_;
    Change();
}

int TSizeConstraints::ConstrainWidth(int Width) const {
    // Without the test for 0, an unset maximum would cut every positive width to 0.
    if (maxWidth_ > 0 && Width > maxWidth_)
        Width = maxWidth_;
    // The minimum needs no such test, as 0 merely lifts a negative width to 0. With limits 100 to
    // 200, 250 becomes 200 and 50 becomes 100.
    if (Width < minWidth_)
        Width = minWidth_;
    return Width;
}

int TSizeConstraints::ConstrainHeight(int Height) const {
    if (maxHeight_ > 0 && Height > maxHeight_)
        Height = maxHeight_;
    if (Height < minHeight_)
        Height = minHeight_;
    return Height;
}

void TSizeConstraints::Assign(const TPersistent* Source) {
    // The cast gives null for a null source as well as for another class; both go to the base
    // class.
    if (auto* other = dynamic_cast<const TSizeConstraints*>(Source)) {
        // Copied past the setters, which would adjust each value against old limits and resize the
        // control four times. control_ and OnChange stay this object's own.
        minWidth_ = other->minWidth_;
        maxWidth_ = other->maxWidth_;
        minHeight_ = other->minHeight_;
        maxHeight_ = other->maxHeight_;
        Change();
        return;
    }
    TPersistent::Assign(Source);
}

TPersistent* TSizeConstraints::GetOwner() const {
    return control_;
}

void TSizeConstraints::Change() {
    NoteLayoutChange();
    // The control takes its size again so that it lies within the new limits.
    if (control_ != nullptr)
        control_->SetBounds(control_->Left(), control_->Top(), control_->Width(),
                            control_->Height());
    if (OnChange)
        OnChange(this);
}

} // namespace fw
