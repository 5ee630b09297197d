#pragma once
// TLabel: a caption drawn on its parent, without a window of its own. An '&' in the caption
// underlines the next character (ShowAccelChar); typing that mnemonic (with Alt, or alone when
// the focused control takes no characters) focuses FocusControl. AutoSize fits the bounds to the
// text (its height only, while WordWrap breaks the lines at the width); Layout places the text
// vertically; a Transparent label leaves its parent's background showing.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Alignment.h"
#include "qeledit/framework/controls/GraphicControl.h"

#include <string>
#include <vector>

namespace fw {

class TWinControl;

enum TTextLayout { tlTop, tlCenter, tlBottom };
QEL_API const std::vector<std::string>& TextLayoutNames();

class QEL_API TCustomLabel : public TGraphicControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCustomLabel, TGraphicControl>("TCustomLabel");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    // The control the mnemonic focuses; cleared when it goes away.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* Value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout Value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool Value);

    void Dispatch(TMessage& Message) override;
    void Loaded() override;
    void SetParent(TWinControl* AParent) override;

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // The DrawTextA format of the caption: alignment, wrapping and the accelerator.
    UINT TextFormat() const;
    // Fits the bounds to the caption when AutoSize; a right-aligned label keeps its right edge.
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    TWinControl* focusControl_ = nullptr;
    TTextLayout layout_ = tlTop;
    bool showAccelChar_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

class QEL_API TLabel : public TCustomLabel {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TLabel, TCustomLabel>("TLabel");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TLabel>& p);

    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

} // namespace fw
