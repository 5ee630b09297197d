#pragma once
// The form designer's model: one form in design state and everything done to it. The form's
// components paint as at run time, but the mouse and keys that reach them come here
// (IDesignerHook): a press selects, a drag moves, the handles resize, the keys move, resize and
// delete, and with a palette class chosen a click or a dragged rectangle creates a component in
// the container under the pointer. Every change is one step of a multi-level undo, kept as the
// form's text before the change.

#include "tools/qeldesigner/ComponentMarker.h"
#include "tools/qeldesigner/DragFrame.h"
#include "tools/qeldesigner/GrabHandle.h"

#include "qeledit/framework/controls/DesignerHook.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/design/DesignHost.h"
#include "qeledit/framework/design/Designer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qeldesigner {

class TFormDesigner : public fw::IDesigner, public fw::IDesignerHook {
public:
    // Puts Form and all it owns in design state and becomes its designer. Host gives the
    // component editors; both must outlive the designer.
    TFormDesigner(fw::TDesignHost& Host, fw::TCustomForm& Form);
    ~TFormDesigner() override;
    TFormDesigner(const TFormDesigner&) = delete;
    TFormDesigner& operator=(const TFormDesigner&) = delete;

    fw::TCustomForm& Form() const { return form_; }

    // The class the next click on the form creates; nullptr selects instead.
    void SetPaletteClass(fw::TClass Class) { paletteClass_ = Class; }
    fw::TClass PaletteClass() const { return paletteClass_; }
    // A new component of Class owned by the form, named uniquely, placed in Parent with Bounds
    // (the class's own size where Bounds is empty), selected. One undo step.
    fw::TComponent* CreateComponent(fw::TClass Class, fw::TWinControl* Parent, fw::RECT Bounds);

    const std::vector<fw::TComponent*>& Selection() const { return selection_; }
    void Select(fw::TComponent* Component, bool AddToSelection = false);
    void ClearSelection();

    // Each of these is one undo step, and does nothing without a selection.
    void MoveSelection(int DX, int DY);
    void ResizeSelection(int DWidth, int DHeight);
    void DeleteSelection();
    void CopySelection();
    void CutSelection();
    // The components on the clipboard into the selected container (else the form), renamed
    // where their names are taken, and selected.
    void Paste();
    void AlignLefts();
    void AlignTops();
    void SameWidth();
    void CentreInParent();
    void BringToFront();
    void SendToBack();

    // Runs Step as one undo step (property editors, component editor verbs); nothing is
    // recorded when the form did not change.
    void Change(const std::function<void()>& Step);
    void Undo();
    void Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // The component editor's verbs of Component, and running one as one undo step.
    std::vector<std::string> Verbs(fw::TComponent* Component);
    void ExecuteVerb(fw::TComponent* Component, int Index);

    // The form as a form file, as qelform fmt writes it.
    std::string FormText() const;
    // Replaces the form's components with those of Text (a New or an Open); clears the undo.
    void Load(const std::string& Text);
    bool IsModified() const { return modified_; }
    // Counts the times the components were made anew (undo, redo, load): pointers to them and
    // to their parts taken before a change of it are gone.
    int Generation() const { return generation_; }
    void SetModified(bool Value);

    // The selection, the form or the modified mark changed.
    std::function<void()> OnChanged;
    // A right click on Component at Screen: the view shows the context menu.
    std::function<void(fw::TComponent* Component, fw::POINT Screen)> OnContextMenu;
    // The marker shown for a component without a window, nullptr for none.
    TComponentMarker* MarkerOf(const fw::TComponent* Component) const;
    // The rectangle being dragged out (a rubber band, a component's bounds) shows while shown.
    bool DragFrameShown() const { return dragFrame_.Visible(); }
    // A key the designer does not take (Ctrl+S on the form): the view's menu shortcuts.
    std::function<bool(fw::WORD Key)> OnUnhandledKey;
    // The designer asks the view to edit a collection (the view opens its editor window).
    std::function<void(fw::TComponent* Component, const std::string& PropertyName)>
        OnEditCollection;

    // IDesigner
    void Modified() override;
    fw::TComponent* GetRoot() const override { return &form_; }
    std::any CreateMethod(const std::string& Name, const fw::TPropInfo& Event) override;
    bool MethodExists(const std::string& Name) const override;
    void ShowMethod(const std::string& Name) override;
    std::string UniqueName(const std::string& ClassName) override;
    void EditCollection(fw::TComponent* Component, const std::string& PropertyName) override;
    bool EditText(const std::string& Title, std::string& Text) override;

    // IDesignerHook
    bool IsDesignMsg(fw::TControl* Sender, fw::TMessage& Message) override;

    static constexpr int Grid = 8;

private:
    enum class TDrag { None, Create, Move, Band };

    // The designed component a message for Sender belongs to: Sender or the nearest parent that
    // the form owns, or the form.
    fw::TComponent* DesignComponentOf(fw::TControl* Sender) const;
    fw::TWinControl* ContainerAt(fw::POINT FormPoint) const;
    fw::RECT FormRectOf(const fw::TControl* Control) const;
    fw::POINT FormPoint(fw::TControl* Sender, const fw::TMessage& Message) const;

    void MouseDown(fw::TControl* Sender, fw::POINT Point, bool Shift);
    void MouseMove(fw::POINT Point, bool Ctrl);
    void MouseUp(fw::POINT Point, bool Ctrl);
    void DoubleClick(fw::TControl* Sender);
    bool KeyDown(fw::WORD Key);
    // Shift+F10 and the Menu key: the context menu of the first selected, at its top left.
    void ShowContextMenuOfSelection();
    void HandleDrag(fw::TControl* Control, THandlePosition Position, fw::POINT Screen, bool Done);

    void Record(const std::string& Before);
    void Restore(const std::string& Text);
    void ResetRootProperties();
    void ForEachSelectedControl(const std::function<void(fw::TControl&)>& Step);
    std::vector<fw::TControl*> SelectedControls() const;
    void UpdateHandles();
    // The markers of the components without a window, in a row along the form's bottom.
    void UpdateMarkers();
    void Changed();

    fw::TDesignHost& host_;
    fw::TCustomForm& form_;
    fw::TClass paletteClass_ = nullptr;
    std::vector<fw::TComponent*> selection_;
    std::map<fw::TControl*, std::vector<std::unique_ptr<TGrabHandle>>> handles_;
    std::vector<std::unique_ptr<TComponentMarker>> markers_;
    std::vector<std::string> undo_;
    std::vector<std::string> redo_;
    bool modified_ = false;
    int changing_ = 0; // inside Change: Modified only marks
    int generation_ = 0;

    TDrag drag_ = TDrag::None;
    fw::POINT dragStart_{};
    bool dragMoved_ = false;
    std::string dragBefore_;
    fw::TWinControl* dragContainer_ = nullptr;
    std::vector<std::pair<fw::TControl*, fw::RECT>> dragOrigins_;
    TDragFrame dragFrame_{form_};
};

// The nearest multiple of Grid to Value.
int SnapToGrid(int Value);
// Value moved one grid step in Direction (+1 or -1) to the next grid line.
int StepOnGrid(int Value, int Direction);

} // namespace qeldesigner
