#pragma once
// TQelSpeedbutton: a speed button that cycles through QelValues on every click. Each value
// brings its own caption (the entry of the same index in QelCaptions) and its own glyph (a
// bitmap resource of the package module named by the entry in QelResBmpNames). With
// QelRepeatClick the button clicks again while it is held down: first after 400 ms, then every
// 100 ms, on the application's clock.
//
// OnClick runs before the value moves on, so a handler still reads the old QelValue.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/controls/Timer.h"

#include <memory>
#include <string>

class QEL_API TQelSpeedbutton : public fw::TSpeedButton {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelSpeedbutton, fw::TSpeedButton>("TQelSpeedbutton");
    fw::TClass ClassType() const override { return &ClassInfo; }
    static void Publish(fw::TPropertyBuilder<TQelSpeedbutton>& p);

    explicit TQelSpeedbutton(fw::TComponent* AOwner);
    ~TQelSpeedbutton() override;

    // The owned lists; the writers copy the lines of Value (nullptr is refused, as by
    // TStrings::Assign) and change nothing shown until the value is set again.
    fw::TStrings* QelValues() const { return &Cycle().Values; }
    void SetQelValues(const fw::TStrings* Value);
    fw::TStrings* QelResBmpNames() const { return &Cycle().ResBmpNames; }
    void SetQelResBmpNames(const fw::TStrings* Value);
    fw::TStrings* QelCaptions() const { return &Cycle().Captions; }
    void SetQelCaptions(const fw::TStrings* Value);

    bool QelRepeatClick() const { return qelRepeatClick_; }
    void SetQelRepeatClick(bool Value) { qelRepeatClick_ = Value; }

    // Stores Value as given and shows the caption and glyph of its entry in QelValues (found
    // without regard to letter case); a value not in the list shows neither. While the button
    // is loaded from a form file without any QelValues, the value is only stored: the file's
    // Caption and Glyph stand.
    const std::string& QelValue() const;
    virtual void SetQelValue(const std::string& Value);
    // An empty value is not stored: reading it back would empty the caption and glyph.
    bool QelValueStored() const;

    // Loads the glyph from the package module's bitmap of that name; a blank name loads
    // nothing, a name the module does not hold gives an empty glyph.
    const std::string& QelResBmpName() const { return qelResBmpName_; }
    void SetQelResBmpName(const std::string& Value);

    // The inherited glyph. Setting it directly copies the bitmap and clears QelResBmpName.
    fw::TBitmap* GetGlyph() const { return fw::TSpeedButton::Glyph(); }
    void SetGlyph(const fw::TBitmap* Value);
    // A glyph that came from a resource is not stored; its name is.
    bool QelGlyphStored() const;

    // The repeat timer, created at the first press that needs it; nullptr before.
    fw::TTimer* RepeatTimer() const { return repeatTimer_; }

    // The inherited click (OnClick), then the next value of QelValues.
    void Click() override;

protected:
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;
    // The repeat timer's OnTimer.
    void TimerExpired(fw::TObject* Sender);
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    // The value and the lists it cycles through.
    struct TValueCycle {
        std::string Value;
        fw::TStringList Values;
        fw::TStringList ResBmpNames;
        fw::TStringList Captions;
    };
    // Made on first use: most buttons of a form never cycle through values.
    TValueCycle& Cycle() const;
    // The index of Value in QelValues, without making the lists; -1 when absent.
    int IndexOfValue(const std::string& Value) const;

    static constexpr int kRepeatDelay = 400;
    static constexpr int kRepeatInterval = 100;

    bool qelRepeatClick_ = false;       // first: it fits beside the inherited flags
    fw::TTimer* repeatTimer_ = nullptr; // owned as a component of this button
    std::string qelResBmpName_;
    mutable std::unique_ptr<TValueCycle> cycle_;
};
