#pragma once
// TScreen and the global Screen: the screen's size, the forms that exist, the active form and
// control, and the application-wide cursor.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/controls/Controls.h"

#include <vector>

namespace fw {

class TCustomForm;
class TWinControl;

class QEL_API TScreen : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TScreen, TComponent>("TScreen");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    // From the window system's screen metrics.
    int Width() const;
    int Height() const;

    int FormCount() const { return static_cast<int>(forms_.size()); }
    // EListError for an index outside 0..FormCount-1.
    TCustomForm* Forms(int Index) const;
    // The form whose window is the active one, nullptr when none.
    TCustomForm* ActiveForm() const;
    // The active form's focused control.
    TWinControl* ActiveControl() const;

    // The cursor for the whole application (crHourGlass while busy); crDefault lets each
    // control show its own. Takes effect at once.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor Value);
    // The window system's cursor for a TCursor value: crArrow the arrow, crIBeam the I-beam ...;
    // crDefault the arrow and crNone no cursor (0).
    HCURSOR Cursors(TCursor Cursor) const;

    // Kept by TCustomForm's constructor and destructor.
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);

private:
    std::vector<TCustomForm*> forms_;
    TCursor cursor_ = crDefault;
};

// Made by the application setup (Application.h); nullptr before it.
extern QEL_API TScreen* Screen;

} // namespace fw
