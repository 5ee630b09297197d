#pragma once
// The shared types of the controls layer: control state and style sets, anchors, alignment,
// cursors, border styles, bidirectional modes, the event shapes and the conversions from message
// parameters to shift states.
//
// The caches of the controls layer:
//
// cache                    key                          invalidated by         bounded by
// -----------------------  ---------------------------  ---------------------  ----------------
// TWinControl::settled_    the layout change count      any change an align    one per windowed
//   (WinControlAlign.cpp)  (LayoutChanges.h) and the    pass reads moving the  control
//                          room of the last pass that   count on, or other
//                          moved nothing                room
// a control's canvas,      -                            made on first use,     one each per
//   size constraints and                                freed with the         control
//   erase brush                                         control (the canvas:
//                                                       first use outside a
//                                                       paint)
// canvases lent to paints  -                            given back afresh at   one per paint
//   (ControlCanvas.cpp)                                 the end of each paint  under way
// TMemo::rows_ (Memo.cpp)  the lines, the text area's  Relayout: each text,   a row per shown
//                          width, the font, WordWrap    size, font, WordWrap   row of the text
//                                                       or ScrollBars change

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Set.h"
#include "qeledit/framework/base/ShiftState.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/classes/Alignment.h"
#include "qeledit/framework/classes/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

class TControl;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

// Where a control docks inside its parent's client area (see ControlsAlign.h).
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A form's border; controls with a border use the first two values only (TBorderStyle).
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

enum TControlStateItem {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking
};
using TControlState = TSet<TControlStateItem>;

// In this order so that the bits are the classic ones (csAcceptsControls = 1, csReplicatable
// = 1 << 11).
enum TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSize = -22;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
// Key is the typed character as a code point (0 drops it).
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// WheelDelta: WHEEL_DELTA a notch, positive away from the user; MousePos in screen coordinates.
// Setting Handled stops the turn from going on to the control and its parents.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            POINT MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, POINT MousePos, bool& Handled)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDockEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;

// The value names of the enumerations, for the published-property tables.
QEL_API const std::vector<std::string>& AlignmentNames();
QEL_API const std::vector<std::string>& BiDiModeNames();
QEL_API const std::vector<std::string>& AnchorNames();
QEL_API const std::vector<std::string>& AlignNames();
QEL_API const std::vector<std::string>& FormBorderStyleNames();
QEL_API const std::vector<std::string>& BorderStyleNames(); // bsNone, bsSingle
QEL_API const std::vector<std::string>& DragModeNames();
QEL_API const std::vector<std::string>& DragKindNames();

// Shift and buttons from a mouse message's WParam (MK_* flags), with Alt from the keyboard.
QEL_API TShiftState KeysToShiftState(WPARAM Keys);
// Shift, Ctrl and Alt for a key message: Alt from bit 29 of its LParam, the rest from the
// keyboard state.
QEL_API TShiftState KeyDataToShiftState(LPARAM KeyData);

// Swaps taLeftJustify and taRightJustify; taCenter stays.
QEL_API void ChangeBiDiModeAlignment(TAlignment& Alignment);

} // namespace fw
