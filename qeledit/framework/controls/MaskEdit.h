#pragma once
// TCustomMaskEdit: an edit whose text follows an edit mask ("mask;keepLiterals;blank", see
// MaskEngine). The window shows the edit text, literals and blanks included; Text is the value
// read and written through the mask. While a mask is set the control does its own typing:
// a character goes to the mask position at the caret or is refused with a beep, Backspace and
// Delete blank positions and keep the literals, cut and paste go through the mask, and the
// character at the caret is shown selected, as typing overwrites it. Without a mask it behaves
// as TCustomEdit. TMaskEdit publishes it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/MaskEngine.h"
#include "qeledit/framework/win/EditClipboard.h"

#include <string>

namespace fw {

// A masked edit left with a required position empty.
class QEL_API EDBEditError : public Exception {
public:
    using Exception::Exception;
};

class QEL_API TCustomMaskEdit : public TCustomEdit {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCustomMaskEdit, TCustomEdit>("TCustomMaskEdit");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TCustomMaskEdit(TComponent* AOwner);

    const std::string& EditMask() const { return mask_.EditMask(); }
    // Keeps the value (Text) across the change; an invalid mask raises EInvalidMask and
    // changes nothing.
    void SetEditMask(const std::string& Value);
    bool IsMasked() const { return !mask_.Empty(); }
    const MaskEngine& Mask() const { return mask_; }

    // What the window shows. The setter shows the value as it is; editing fits it to the mask.
    std::string EditText() const { return GetEditText(); }
    virtual std::string GetEditText() const;
    void SetEditText(const std::string& Value);
    // The value: without the literals unless the mask keeps them, blanks as spaces, trimmed.
    // Setting it formats it through the mask, as WM_SETTEXT from outside does.
    std::string Text() const;
    void SetText(const std::string& Value);
    // With a mask, MaxLength is the mask's length and writing it changes nothing.
    void SetMaxLength(int Value) override;

    // When the text was modified and a required position is empty: the focus comes back, the
    // caret goes to that position and EDBEditError is raised.
    virtual void ValidateEdit();

    void Dispatch(TMessage& Message) override;

protected:
    // False refuses every change the user makes through the mask.
    virtual bool EditCanModify();
    // Esc: back to the text as it was when the focus came in or at the last validation.
    virtual void Reset();
    // Moves a bare caret onto an editable position.
    void CheckCursor();
    // Beeps and raises EDBEditError.
    [[noreturn]] void ValidateError();

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

private:
    bool CanEdit();
    void GetSel(int& Start, int& Length) const;
    // The caret at Pos with the character there selected; at the end, a bare caret.
    void SetCursor(int Pos);
    void ArrowKey(WORD Key);
    void CharKey(char32_t Key);
    void DeleteKey(WORD Key);
    void CutMasked();
    void PasteMasked(EditClipboard& Source);
    // Writes the changed range into the window (one change, undoable), then places the caret.
    void ApplyEdit(const MaskEngine::Edit& Edit);

    MaskEngine mask_;
    std::string oldValue_;
    // The focus was taken back after a failed validation; that entry is no new start.
    bool reEnter_ = false;
    // WM_SETTEXT of an edit text, which is not formatted again.
    bool settingEditText_ = false;
};

class QEL_API TMaskEdit : public TCustomMaskEdit {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TMaskEdit, TCustomMaskEdit>("TMaskEdit");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TMaskEdit>& p);

    explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};

} // namespace fw
