#include "qeledit/components/QelSpeedbutton.h"

#include "qeledit/components/PackageGlyphs.h"
#include "qeledit/components/QelPackageModule.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/win/BitmapResource.h"

using namespace fw;

TQelSpeedbutton::TQelSpeedbutton(TComponent* AOwner) : TSpeedButton(AOwner) {
    SetNumGlyphs(2);
}

TQelSpeedbutton::TValueCycle& TQelSpeedbutton::Cycle() const {
    if (!cycle_)
        cycle_ = std::make_unique<TValueCycle>();
    return *cycle_;
}

int TQelSpeedbutton::IndexOfValue(const std::string& Value) const {
    return cycle_ ? cycle_->Values.IndexOf(Value) : -1;
}

const std::string& TQelSpeedbutton::QelValue() const {
    static const std::string none;
    return cycle_ ? cycle_->Value : none;
}

TQelSpeedbutton::~TQelSpeedbutton() {
    cycle_.reset();
    // Deleting it leaves this owner, whose notification clears the pointer.
    delete repeatTimer_;
}

void TQelSpeedbutton::Publish(TPropertyBuilder<TQelSpeedbutton>& p) {
    using B = TQelSpeedbutton;
    // NumGlyphs and Glyph are declared again; they keep their inherited places.
    p.Object("QelValues", &B::QelValues, &B::SetQelValues)
        .Object("QelResBmpNames", &B::QelResBmpNames, &B::SetQelResBmpNames)
        .Object("QelCaptions", &B::QelCaptions, &B::SetQelCaptions)
        .Bool("QelRepeatClick", &B::QelRepeatClick, &B::SetQelRepeatClick, false)
        .Str("QelValue", &B::QelValue, &B::SetQelValue)
        .Stored(&B::QelValueStored)
        .Int("NumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs, 2)
        .Object("Glyph", &B::GetGlyph, &B::SetGlyph)
        .Stored(&B::QelGlyphStored)
        .Str("QelResBmpName", &B::QelResBmpName, &B::SetQelResBmpName);
}

void TQelSpeedbutton::SetQelValues(const TStrings* Value) {
    QelValues()->Assign(Value);
}

void TQelSpeedbutton::SetQelResBmpNames(const TStrings* Value) {
    QelResBmpNames()->Assign(Value);
}

void TQelSpeedbutton::SetQelCaptions(const TStrings* Value) {
    QelCaptions()->Assign(Value);
}

void TQelSpeedbutton::SetQelValue(const std::string& Value) {
    const int idx = IndexOfValue(Value);
    if (cycle_ || !Value.empty())
        Cycle().Value = Value;
    // Without values a file's value names nothing to show: the Caption and Glyph read beside it
    // are what the button showed. Files written before the value had a stored rule hold
    // QelValue = '' for every such button.
    if ((!cycle_ || cycle_->Values.Count() == 0) && ComponentState().Contains(csLoading))
        return;
    if (idx == -1) {
        SetText("");
        SetQelResBmpName("");
        GetGlyph()->Assign(nullptr);
        return;
    }
    if (idx < QelResBmpNames()->Count()) {
        SetQelResBmpName(QelResBmpNames()->Strings(idx));
    } else {
        SetQelResBmpName("");
        GetGlyph()->Assign(nullptr);
    }
    SetText(idx < QelCaptions()->Count() ? QelCaptions()->Strings(idx) : std::string());
}

void TQelSpeedbutton::SetQelResBmpName(const std::string& Value) {
    qelResBmpName_ = Value;
    // A blank name keeps the glyph; the lookup itself uses the name as given.
    if (Trim(Value).empty())
        return;
    GetGlyph()->LoadSharedBitmap(QelPackageInstance(), Value);
    // Drawn afresh at other resolutions rather than resampled from its 16 pixels.
    if (!GetGlyph()->Empty() && qel::HasPackageGlyphDrawing(Value))
        ShownGlyph().SetArtwork([Value](TBitmap& Strip, int PixelsPerInch) {
            qel::DrawPackageGlyph(Value, PixelsPerInch, Strip);
        });
}

void TQelSpeedbutton::SetGlyph(const TBitmap* Value) {
    GetGlyph()->Assign(Value);
    SetQelResBmpName("");
}

bool TQelSpeedbutton::QelValueStored() const {
    return !QelValue().empty();
}

bool TQelSpeedbutton::QelGlyphStored() const {
    return Trim(qelResBmpName_).empty();
}

void TQelSpeedbutton::Click() {
    const TControlTracker alive(this);
    TSpeedButton::Click();
    if (alive.Deleted())
        return;
    const int count = QelValues()->Count();
    int i = IndexOfValue(QelValue()) + 1;
    if (i >= count)
        i = 0;
    if (i < count)
        SetQelValue(QelValues()->Strings(i));
}

void TQelSpeedbutton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (alive.Deleted() || !qelRepeatClick_)
        return;
    if (repeatTimer_ == nullptr)
        repeatTimer_ = new TTimer(this);
    repeatTimer_->SetOnTimer([this](TObject* Sender) { TimerExpired(Sender); });
    repeatTimer_->SetInterval(static_cast<unsigned>(kRepeatDelay));
    repeatTimer_->SetEnabled(true);
}

void TQelSpeedbutton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    // The click on release may raise; the repeating must stop all the same.
    const TScopeGuard stop([&] {
        if (alive.Alive() && repeatTimer_ != nullptr)
            repeatTimer_->SetEnabled(false);
    });
    TSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TQelSpeedbutton::TimerExpired(TObject* /*Sender*/) {
    repeatTimer_->SetInterval(static_cast<unsigned>(kRepeatInterval));
    if (State() != bsDown || !MouseCapture())
        return;
    const TControlTracker alive(this);
    const TScopeGuard stop(
        [&] {
            if (alive.Alive() && repeatTimer_ != nullptr)
                repeatTimer_->SetEnabled(false);
        },
        TGuardRun::OnFailure);
    Click();
}

void TQelSpeedbutton::Notification(TComponent* AComponent, TOperation Operation) {
    TSpeedButton::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == repeatTimer_)
        repeatTimer_ = nullptr;
}
