#pragma once
// Message boxes: ShowMessage, MessageDlg and the form they run, a real form of the framework
// painted by it (an icon for the kind of message, the text wrapped to a readable width, a row
// of buttons). The box centres itself over the active form.
//
// Keys: Enter takes the default button (OK or Yes, else the first), Esc the cancel button
// (Cancel, else No, else OK when it is the only way out); Left, Right and Tab move the default,
// which is drawn with a dark frame; a button's underlined letter takes it, with Alt or without.
// Closing the box from the window manager counts as Esc.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Set.h"
#include "qeledit/framework/controls/Form.h"

#include <string>
#include <vector>

namespace fw {

class TSpeedButton;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

class QEL_API TMessageForm : public TForm {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TMessageForm, TForm>("TMessageForm");
    TClass ClassType() const override { return &ClassInfo; }

    // Lays itself out for the message; the caption is the kind's ("Error"...) or, for
    // mtCustom, Application->Title.
    TMessageForm(TComponent* AOwner, const std::string& Msg, TMsgDlgType DlgType,
                 TMsgDlgButtons Buttons);

    const std::string& Message() const { return message_; }
    TMsgDlgType DlgType() const { return dlgType_; }
    // In the order shown.
    const std::vector<TSpeedButton*>& Buttons() const { return buttons_; }
    int DefaultIndex() const { return default_; }
    // The button's result: mbOK gives mrOk and so on; mbHelp none.
    static TModalResult ResultOf(TMsgDlgBtn Button);
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    bool CloseQuery() override;

private:
    void LayOut();
    void Take(int Index);
    // The button whose underlined letter is Key, in any case; -1 for none.
    int AcceleratedButton(char32_t Key) const;
    void SetDefault(int Index);
    RECT IconRect() const;
    RECT TextRect() const;

    std::string message_;
    TMsgDlgType dlgType_;
    std::vector<TMsgDlgBtn> kinds_;
    std::vector<TSpeedButton*> buttons_;
    std::vector<std::string> lines_; // the message wrapped
    int default_ = 0;
    int cancel_ = -1;
    int lineHeight_ = 0;
};

// Made and owned by the caller; not shown.
QEL_API TMessageForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                          TMsgDlgButtons Buttons);
// Shows the box modally; the chosen button's result (mrCancel when closed another way).
QEL_API int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                       int HelpCtx = 0);
// A message with an OK button.
QEL_API void ShowMessage(const std::string& Msg);

} // namespace fw
