#pragma once
// TGroupBox: a windowed container framed by an etched line, with its caption set into the top
// edge. Its mnemonic focuses the first control inside it in tab order. Aligned children stay
// inside the frame, below the caption.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/CustomControl.h"

namespace fw {

class QEL_API TCustomGroupBox : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCustomGroupBox, TCustomControl>("TCustomGroupBox");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TCustomGroupBox(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    RECT AlignRect() const override;

private:
    // The height of a caption line in the font.
    int CaptionHeight() const;
};

class QEL_API TGroupBox : public TCustomGroupBox {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TGroupBox, TCustomGroupBox>("TGroupBox");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TGroupBox>& p);

    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

} // namespace fw
