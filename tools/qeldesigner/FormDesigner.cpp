/*
 * Turns mouse and keyboard messages of a form under design into edits of its components, with
 * selection, clipboard and undo. IsDesignMsg sorts the messages; edits run inside Change, or for
 * mouse drags between a saved text and Record, so that one user action makes one undo step. A step
 * is stored as the text of the whole form, and Undo and Redo rebuild the form from it. That frees
 * the components, so the selection is carried over by name. Changed then brings the markers up to
 * date and tells the owner through OnChanged.
 */
#include "tools/qeldesigner/FormDesigner.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/classes/FormFileParser.h"
#include "qeledit/framework/classes/FormFileWriter.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/controls/PopupTracker.h"
#include "qeledit/framework/design/DesignNames.h"
#include "qeledit/framework/design/PropertyEditors.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"

#include <algorithm>
#include <cstdlib>

namespace qeldesigner {

using namespace fw;

// Rounds to the nearest grid line, halfway going up. Integer division cuts towards zero, so
// negative values need their own way to the line below. Were Grid 8, 11 would give 8 and 12 would
// give 16; for -3 the line below is -8, the distance 5, and the result 0.
int SnapToGrid(int Value) {
    const int down =
        Value >= 0
            ? Value / TFormDesigner::Grid * TFormDesigner::Grid
            : -((-Value + TFormDesigner::Grid - 1) / TFormDesigner::Grid * TFormDesigner::Grid);
    return Value - down < TFormDesigner::Grid / 2 ? down : down + TFormDesigner::Grid;
}

// Goes to the next grid line strictly beyond Value, so a value off the grid lands on it with the
// first step. With a Grid of 8, 11 goes to 16 or 8, and 16 goes to 24 or 8. A Direction of 0
// counts as down, so callers must leave out an axis that does not move.
int StepOnGrid(int Value, int Direction) {
    const int g = TFormDesigner::Grid;
    const int below = Value >= 0 ? Value / g * g : -((-Value + g - 1) / g * g);
    if (Direction > 0)
        return below + g;
    return below == Value ? Value - g : below;
}

namespace {

TFormReadOptions DesignReadOptions() {
    TFormReadOptions options;
    options.KeepUnknownHandlers = true;
    return options;
}

// The block of the component named Name anywhere under Tree, nullptr when none.
const TFormObject* FindObject(const TFormObject& Tree, const std::string& Name) {
    // Searches depth first and does not test Tree itself. The result points into Tree and lasts
    // only as long as it does.
    for (const TFormObject& child : Tree.Children) {
        if (CompareText(child.Name, Name) == 0)
            return &child;
        if (const TFormObject* found = FindObject(child, Name))
            return found;
    }
    return nullptr;
}

// FindComponent looks among the components the root owns, so the root's own name needs a test of
// its own.
bool NameTaken(const TComponent& Root, const std::string& Name) {
    return CompareText(Root.Name(), Name) == 0 || Root.FindComponent(Name) != nullptr;
}

// Gives every object of Tree a name free in Root (and among the ones given before).
void RenameTaken(const TComponent& Root, TFormObject& Tree, std::vector<std::string>& Given) {
    const auto taken = [&](const std::string& name) {
        if (NameTaken(Root, name))
            return true;
        return std::any_of(Given.begin(), Given.end(),
                           [&](const std::string& g) { return CompareText(g, name) == 0; });
    };
    if (!Tree.Name.empty() && taken(Tree.Name)) {
        // The new name is the class name without its T and the first free number: a second Button1
        // of class TButton becomes Button2 if that is free.
        std::string base = Tree.ClassName.size() > 1 && (Tree.ClassName[0] == 'T')
                               ? Tree.ClassName.substr(1)
                               : Tree.ClassName;
        for (int n = 1;; ++n) {
            const std::string candidate = base + std::to_string(n);
            if (!taken(candidate)) {
                Tree.Name = candidate;
                break;
            }
        }
    }
    // Kept names are noted as well as new ones, so that two objects of the same name within one
    // tree do not both keep it.
    Given.push_back(Tree.Name);
    for (TFormObject& child : Tree.Children)
        RenameTaken(Root, child, Given);
}

bool HasDesignStyle(const TControl* Control) {
    return Control->ControlStyle().Contains(csAcceptsControls);
}

} // namespace

TFormDesigner::TFormDesigner(TDesignHost& Host, TCustomForm& Form) : host_(Host), form_(Form) {
    form_.SetDesigning(true);
    form_.SetDesigner(this);
}

// Handles and markers are child windows of the form and go while it still stands. The form must
// outlive the designer, because it is told here to forget it.
TFormDesigner::~TFormDesigner() {
    handles_.clear();
    markers_.clear();
    form_.SetDesigner(nullptr);
}

// --- components ---------------------------------------------------------------------------

TComponent* TFormDesigner::CreateComponent(TClass Class, TWinControl* Parent, RECT Bounds) {
    if (Class == nullptr || Class->Construct == nullptr)
        throw Exception("the class cannot be created");
    TComponent* created = nullptr;
    // Whatever throws inside the step makes Change put the form back as it was, so a half-built
    // component does not stay behind.
    Change([&] {
        // The form becomes the owner. Ownership is what DesignComponentOf, ContainerAt and the
        // band selection go by to tell designed components from the inner parts of others.
        TObject* object = Class->Construct(&form_);
        created = dynamic_cast<TComponent*>(object);
        if (created == nullptr) {
            delete object;
            throw Exception(Class->ClassName() + " is not a component");
        }
        created->SetName(UniqueName(Class->ClassName()));
        if (auto* control = dynamic_cast<TControl*>(created)) {
            control->SetParent(Parent != nullptr ? Parent : &form_);
            // An empty extent keeps the size the control was constructed with: Bounds of {16, 24,
            // 0, 0}, as a plain click gives, place it at (16, 24) in its default size.
            const int width =
                Bounds.right > Bounds.left ? Bounds.right - Bounds.left : control->Width();
            const int height =
                Bounds.bottom > Bounds.top ? Bounds.bottom - Bounds.top : control->Height();
            control->SetBounds(Bounds.left, Bounds.top, width, height);
        }
    });
    Select(created);
    return created;
}

// Climbs from the control that got the message to the nearest one the form owns, so a click on an
// inner part of a composite control means the whole control.
TComponent* TFormDesigner::DesignComponentOf(TControl* Sender) const {
    for (TControl* c = Sender; c != nullptr; c = c->Parent())
        if (c == &form_ || c->Owner() == &form_)
            return c;
    return &form_;
}

// Goes down one container at a time, converting the point into each one's client coordinates. The
// first child that is not a window, is not owned by the form or does not accept controls ends the
// search, and the container reached so far is the answer.
TWinControl* TFormDesigner::ContainerAt(POINT FormPoint) const {
    TWinControl* container = &form_;
    POINT p = FormPoint;
    for (;;) {
        TControl* child = container->ControlAtPos(p, true, true);
        auto* win = dynamic_cast<TWinControl*>(child);
        if (win == nullptr || win->Owner() != &form_ || !HasDesignStyle(win))
            return container;
        POINT screen = container->ClientToScreen(p);
        p = win->ScreenToClient(screen);
        container = win;
    }
}

RECT TFormDesigner::FormRectOf(const TControl* Control) const {
    RECT r = Control->BoundsRect();
    // BoundsRect is relative to the parent. A button at (10, 10) in a panel whose client area
    // starts at (50, 40) on the form comes out at (60, 50).
    if (Control->Parent() != nullptr && Control->Parent() != &form_) {
        const POINT origin = form_.ScreenToClient(Control->Parent()->ClientToScreen(POINT{0, 0}));
        r.left += origin.x;
        r.right += origin.x;
        r.top += origin.y;
        r.bottom += origin.y;
    }
    return r;
}

POINT TFormDesigner::FormPoint(TControl* Sender, const TMessage& Message) const {
    // The macros read signed values, which matters during a captured drag, when the mouse may be
    // left of or above the sender.
    const POINT local{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    return form_.ScreenToClient(Sender->ClientToScreen(local));
}

// --- selection ----------------------------------------------------------------------------

void TFormDesigner::Select(TComponent* Component, bool AddToSelection) {
    // Without AddToSelection the component becomes the whole selection, and nullptr just empties
    // it. With it the call toggles: a component already selected is taken out.
    if (!AddToSelection)
        selection_.clear();
    const auto found = std::find(selection_.begin(), selection_.end(), Component);
    if (found != selection_.end()) {
        if (AddToSelection)
            selection_.erase(found);
    } else if (Component != nullptr) {
        // The form itself is selected only alone.
        if (Component == &form_ || (!selection_.empty() && selection_[0] == &form_))
            selection_.clear();
        selection_.push_back(Component);
    }
    UpdateHandles();
    Changed();
}

void TFormDesigner::ClearSelection() {
    selection_.clear();
    UpdateHandles();
    Changed();
}

// Moving, sizing and the handles apply only to controls, so components without bounds and the form
// itself are left out here.
std::vector<TControl*> TFormDesigner::SelectedControls() const {
    std::vector<TControl*> controls;
    for (TComponent* c : selection_)
        if (auto* control = dynamic_cast<TControl*>(c); control != nullptr && c != &form_)
            controls.push_back(control);
    return controls;
}

void TFormDesigner::UpdateHandles() {
    const std::vector<TControl*> controls = SelectedControls();
    // Handles of controls no longer selected go first; erase returns the next entry, so the
    // iterator stays valid.
    for (auto it = handles_.begin(); it != handles_.end();)
        it = std::find(controls.begin(), controls.end(), it->first) == controls.end()
                 ? handles_.erase(it)
                 : std::next(it);
    // Positions are converted through the screen, and the handles need a parent window, so nothing
    // is placed until the form has one.
    if (!form_.HandleAllocated())
        return;
    const int s = TGrabHandle::Size;
    for (TControl* control : controls) {
        auto& set = handles_[control];
        if (set.empty())
            for (int i = 0; i < 8; ++i)
                set.push_back(std::make_unique<TGrabHandle>(
                    static_cast<THandlePosition>(i),
                    [this, control](THandlePosition p, POINT screen, bool done) {
                        HandleDrag(control, p, screen, done);
                    }));
        const RECT r = FormRectOf(control);
        const int xs[3] = {r.left - s / 2, (r.left + r.right - s) / 2, r.right - s / 2};
        const int ys[3] = {r.top - s / 2, (r.top + r.bottom - s) / 2, r.bottom - s / 2};
        // The positions run clockwise from the top left corner: index 3 is column 2, row 1, the
        // middle of the right side. The edges table in HandleDrag uses the same order, and the two
        // must change together.
        static constexpr int column[8] = {0, 1, 2, 2, 2, 1, 0, 0};
        static constexpr int row[8] = {0, 0, 0, 1, 2, 2, 2, 1};
        for (int i = 0; i < 8; ++i) {
            TGrabHandle& handle = *set[static_cast<std::size_t>(i)];
            handle.SetFilled(controls.size() == 1);
            handle.SetBounds(xs[column[i]], ys[row[i]], s, s);
            handle.SetParent(&form_);
            handle.BringToFront();
        }
    }
}

void TFormDesigner::UpdateMarkers() {
    std::vector<TComponent*> windowless;
    for (int i = 0; i < form_.ComponentCount(); ++i)
        if (dynamic_cast<TControl*>(form_.Components(i)) == nullptr)
            windowless.push_back(form_.Components(i));
    // A marker whose component went goes with it; the rest keep theirs, in creation order.
    std::erase_if(markers_, [&](const auto& m) {
        return std::find(windowless.begin(), windowless.end(), m->Component()) == windowless.end();
    });
    if (!form_.HandleAllocated())
        return;
    // Markers stand in a row: the first at 8, and if it is 60 wide, the next at 8 + 60 + 4 = 72.
    // They are placed anew each time, so the row closes up after a deletion.
    int x = 8;
    for (TComponent* c : windowless) {
        TComponentMarker* marker = MarkerOf(c);
        if (marker == nullptr) {
            markers_.push_back(std::make_unique<TComponentMarker>(c, [this, c](bool shift) {
                // Focus goes to the form so that the next keys, such as Delete, arrive as design
                // messages.
                if (form_.HandleAllocated())
                    ::fw::SetFocus(form_.Handle());
                Select(c, shift);
            }));
            marker = markers_.back().get();
            marker->SetParent(&form_);
        }
        marker->SetBounds(x, form_.ClientHeight() - TComponentMarker::MarkerHeight - 8,
                          marker->FittingWidth(), TComponentMarker::MarkerHeight);
        marker->SetSelected(std::find(selection_.begin(), selection_.end(), c) != selection_.end());
        marker->BringToFront();
        x += marker->Width() + 4;
    }
}

TComponentMarker* TFormDesigner::MarkerOf(const TComponent* Component) const {
    for (const auto& m : markers_)
        if (m->Component() == Component)
            return m.get();
    return nullptr;
}

// --- actions ------------------------------------------------------------------------------

void TFormDesigner::ForEachSelectedControl(const std::function<void(TControl&)>& Step) {
    // Works on a copy of the list and runs Step for all controls within one Change, so the whole
    // group is undone at once. The handles follow afterwards, as they do not move with their
    // controls.
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.empty())
        return;
    Change([&] {
        for (TControl* control : controls)
            Step(*control);
    });
    UpdateHandles();
}

void TFormDesigner::MoveSelection(int DX, int DY) {
    ForEachSelectedControl(
        [&](TControl& c) { c.SetBounds(c.Left() + DX, c.Top() + DY, c.Width(), c.Height()); });
}

void TFormDesigner::ResizeSelection(int DWidth, int DHeight) {
    ForEachSelectedControl([&](TControl& c) {
        // A size never falls below one pixel, however far it is shrunk.
        c.SetBounds(c.Left(), c.Top(), std::max(1, c.Width() + DWidth),
                    std::max(1, c.Height() + DHeight));
    });
}

void TFormDesigner::DeleteSelection() {
    std::vector<TComponent*> doomed;
    for (TComponent* c : selection_)
        if (c != &form_)
            doomed.push_back(c);
    if (doomed.empty())
        return;
    // Selection and handles hold pointers to what is about to be freed, so both are emptied before
    // the step starts.
    selection_.clear();
    UpdateHandles();
    Change([&] {
        // Children of a deleted container go with it; free the outermost first and look the
        // rest up again by name.
        std::vector<std::string> names;
        for (TComponent* c : doomed)
            names.push_back(c->Name());
        // A name that is no longer found belongs to a component that went together with its
        // container.
        for (const std::string& name : names)
            if (TComponent* c = form_.FindComponent(name))
                delete c;
    });
    Changed();
}

void TFormDesigner::CopySelection() {
    // The whole form is written once and the selected blocks are picked out by name, each with its
    // children inside.
    const TFormObject tree = WriteComponentTree(form_);
    std::string text;
    for (TComponent* c : selection_)
        if (c != &form_)
            if (const TFormObject* object = FindObject(tree, c->Name()))
                text += WriteFormFile(*object);
    // With nothing selected, or only the form, the clipboard keeps what it had.
    if (!text.empty())
        ProcessClipboard().SetText(text);
}

void TFormDesigner::CutSelection() {
    // Copying comes first because deleting empties the selection.
    CopySelection();
    DeleteSelection();
}

void TFormDesigner::Paste() {
    const std::string text = ProcessClipboard().GetText();
    if (text.empty())
        return;
    // The clipboard holds a run of objects; inside a block they parse as one tree.
    TFormObject clip;
    try {
        clip = ParseFormFile("object Clipboard: TComponent\n" + text + "end\n");
    } catch (const Exception&) {
        return; // not components: nothing to paste
    }
    // A single selected container receives the components; with any other selection they go on the
    // form itself.
    TWinControl* parent = &form_;
    if (selection_.size() == 1)
        if (auto* win = dynamic_cast<TWinControl*>(selection_[0]); win && HasDesignStyle(win))
            parent = win;
    std::vector<TComponent*> pasted;
    Change([&] {
        std::vector<std::string> given;
        for (TFormObject& object : clip.Children) {
            // Names are made free before the object is read, since by then it joins the form's
            // components. The shared list covers all objects of this paste.
            RenameTaken(form_, object, given);
            pasted.push_back(ReadComponent(object, &form_, parent, DesignReadOptions()));
        }
    });
    // The new components become the selection only after the step is recorded, so the change is
    // reported once more below.
    selection_ = pasted;
    UpdateHandles();
    Changed();
}

void TFormDesigner::AlignLefts() {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.size() < 2)
        return;
    // The control selected first sets the measure. Left is relative to each control's own parent,
    // so controls in different containers get equal offsets, not one common line on the screen.
    const int left = controls[0]->Left();
    ForEachSelectedControl([&](TControl& c) { c.SetLeft(left); });
}

void TFormDesigner::AlignTops() {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.size() < 2)
        return;
    const int top = controls[0]->Top();
    ForEachSelectedControl([&](TControl& c) { c.SetTop(top); });
}

void TFormDesigner::SameWidth() {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.size() < 2)
        return;
    const int width = controls[0]->Width();
    ForEachSelectedControl([&](TControl& c) { c.SetWidth(width); });
}

void TFormDesigner::CentreInParent() {
    ForEachSelectedControl([](TControl& c) {
        // Only the horizontal position changes: in a parent 300 wide, a control 80 wide goes to
        // (300 - 80) / 2 = 110.
        if (c.Parent() != nullptr)
            c.SetLeft((c.Parent()->ClientWidth() - c.Width()) / 2);
    });
}

void TFormDesigner::BringToFront() {
    ForEachSelectedControl([](TControl& c) { c.BringToFront(); });
}

void TFormDesigner::SendToBack() {
    ForEachSelectedControl([](TControl& c) { c.SendToBack(); });
}

// The position of a verb in this list is the Index that ExecuteVerb expects; both ask the host for
// an editor of the same component.
std::vector<std::string> TFormDesigner::Verbs(TComponent* Component) {
    auto editor = host_.GetComponentEditor(Component, this);
    std::vector<std::string> verbs;
    for (int i = 0; i < editor->GetVerbCount(); ++i)
        verbs.push_back(editor->GetVerb(i));
    return verbs;
}

void TFormDesigner::ExecuteVerb(TComponent* Component, int Index) {
    auto editor = host_.GetComponentEditor(Component, this);
    // Whatever the verb does to the form becomes a single undo step, and none at all if the form's
    // text stays the same.
    Change([&] { editor->ExecuteVerb(Index); });
}

// --- undo ---------------------------------------------------------------------------------

std::string TFormDesigner::FormText() const {
    return WriteComponent(form_);
}

// Steps may nest. changing_ counts the depth, and only the outermost call records, with the text
// from before everything; inner ones add no entries of their own. When a step throws, the form is
// rebuilt from this call's own text, so component pointers taken earlier are no longer valid, and
// the exception goes on to the caller.
void TFormDesigner::Change(const std::function<void()>& Step) {
    const std::string before = FormText();
    ++changing_;
    try {
        Step();
    } catch (...) {
        --changing_;
        // A step that failed half-way leaves nothing of itself behind.
        if (FormText() != before)
            Restore(before);
        throw;
    }
    --changing_;
    if (changing_ == 0)
        Record(before);
}

void TFormDesigner::Record(const std::string& Before) {
    // Equal texts mean that nothing worth undoing happened, so a step without effect adds no entry
    // and keeps the redo list.
    if (FormText() == Before)
        return;
    undo_.push_back(Before);
    // The redo texts followed on from the state just left and no longer fit after a new edit.
    redo_.clear();
    modified_ = true;
    Changed();
}

void TFormDesigner::Undo() {
    if (undo_.empty())
        return;
    // With the texts A, B, C made in turn, undo_ holds A and B while the form shows C. Undo puts C
    // on redo_, takes B off undo_ and shows it; Redo does the reverse.
    redo_.push_back(FormText());
    const std::string text = std::move(undo_.back());
    undo_.pop_back();
    Restore(text);
    modified_ = true;
    Changed();
}

void TFormDesigner::Redo() {
    if (redo_.empty())
        return;
    undo_.push_back(FormText());
    const std::string text = std::move(redo_.back());
    redo_.pop_back();
    Restore(text);
    modified_ = true;
    Changed();
}

// Rebuilds the form in place: the form object stays, its components are freed and read again from
// Text. Callers must not use component pointers from before the call; names carry the selection
// across.
void TFormDesigner::Restore(const std::string& Text) {
    std::vector<std::string> selected;
    for (TComponent* c : selection_)
        selected.push_back(c->Name());
    // Selection, handles and markers refer to the components and must be empty before
    // DestroyComponents frees them.
    selection_.clear();
    handles_.clear();
    markers_.clear();
    ++generation_;
    form_.DestroyComponents();
    // The text leaves out what is at its default: the form's own properties go back to theirs
    // first, or a change back to a default would not be undone.
    ++changing_;
    // With changing_ raised, a call of Modified during the reset neither marks the form nor
    // reports a state that is only half restored.
    ResetRootProperties();
    --changing_;
    ReadForm(Text, form_, DesignReadOptions());
    // A component whose name is not in the restored form, because the step had created or renamed
    // it, simply drops out of the selection.
    for (const std::string& name : selected) {
        if (CompareText(name, form_.Name()) == 0)
            selection_.push_back(&form_);
        else if (TComponent* c = form_.FindComponent(name))
            selection_.push_back(c);
    }
    UpdateHandles();
}

namespace {

// Gives To the values of From, property by property and into sub-objects (a font); what cannot
// be written (the name, read-only values, collections) is left.
void CopyPropertyValues(const TPropertyEditorList& From, const TPropertyEditorList& To) {
    for (const auto& from : From) {
        if (CompareText(from->GetName(), "Name") == 0 ||
            from->PropInfo().Kind() == TPropertyKind::Event)
            continue;
        const auto to = std::find_if(To.begin(), To.end(), [&](const auto& e) {
            return CompareText(e->GetName(), from->GetName()) == 0;
        });
        if (to == To.end())
            continue;
        // Each property has its own try, so one that refuses its value does not keep the rest from
        // being copied.
        try {
            // The sub-object is not replaced: its parts are matched by name and copied one by one.
            if (from->PropInfo().Kind() == TPropertyKind::Class) {
                TPropertyEditorList fromParts, toParts;
                from->GetProperties(fromParts);
                (*to)->GetProperties(toParts);
                CopyPropertyValues(fromParts, toParts);
            } else if (from->GetValue() != (*to)->GetValue()) {
                (*to)->SetValue(from->GetValue());
            }
        } catch (const Exception&) {
            // A value this property does not take back is left as it is.
        }
    }
}

} // namespace

void TFormDesigner::ResetRootProperties() {
    // A newly constructed object of the form's own class supplies the default values. It must live
    // until the copying ends, since the editors read from it.
    const std::unique_ptr<TObject> fresh(form_.ClassType()->Construct(nullptr));
    auto* defaults = dynamic_cast<TPersistent*>(fresh.get());
    if (defaults == nullptr)
        return;
    CopyPropertyValues(GetPropertyEditors(this, defaults), GetPropertyEditors(this, &form_));
}

void TFormDesigner::Load(const std::string& Text) {
    Restore(Text);
    // The history belongs to the form shown before; without this, Undo would bring that one back.
    undo_.clear();
    redo_.clear();
    modified_ = false;
    Changed();
}

void TFormDesigner::SetModified(bool Value) {
    modified_ = Value;
    Changed();
}

void TFormDesigner::Changed() {
    UpdateMarkers();
    if (OnChanged)
        OnChanged();
}

// --- IDesigner ----------------------------------------------------------------------------

void TFormDesigner::Modified() {
    // Inside Change the step is recorded when it ends; a change from elsewhere only marks.
    if (changing_ == 0) {
        modified_ = true;
        Changed();
    }
}

std::any TFormDesigner::CreateMethod(const std::string&, const TPropInfo&) {
    // Handlers are kept by name: the form's code is not in the designer.
    return {};
}

bool TFormDesigner::MethodExists(const std::string&) const {
    return false;
}

void TFormDesigner::ShowMethod(const std::string&) {}

std::string TFormDesigner::UniqueName(const std::string& ClassName) {
    return UniqueComponentName(&form_, ClassName);
}

void TFormDesigner::EditCollection(TComponent* Component, const std::string& PropertyName) {
    if (OnEditCollection)
        OnEditCollection(Component, PropertyName);
}

bool TFormDesigner::EditText(const std::string&, std::string&) {
    return false;
}

// --- input --------------------------------------------------------------------------------

bool TFormDesigner::IsDesignMsg(TControl* Sender, TMessage& Message) {
    // True means the message is used up and the control does not see it; false lets it go on as
    // usual. Mouse moves and releases are swallowed even when no drag is on.
    switch (Message.Msg) {
    case WM_SETCURSOR:
        return false;
    case WM_LBUTTONDOWN:
        MouseDown(Sender, FormPoint(Sender, Message), (Message.WParam & MK_SHIFT) != 0);
        return true;
    case WM_MOUSEMOVE:
        if (drag_ != TDrag::None)
            MouseMove(FormPoint(Sender, Message), (Message.WParam & MK_CONTROL) != 0);
        return true;
    case WM_LBUTTONUP:
        if (drag_ != TDrag::None)
            MouseUp(FormPoint(Sender, Message), (Message.WParam & MK_CONTROL) != 0);
        return true;
    case WM_LBUTTONDBLCLK:
        DoubleClick(Sender);
        return true;
    case WM_RBUTTONDOWN: {
        TComponent* c = DesignComponentOf(Sender);
        // A right press on a component already selected keeps the whole selection, so the menu's
        // commands can apply to all of it.
        if (std::find(selection_.begin(), selection_.end(), c) == selection_.end())
            Select(c);
        return true;
    }
    case WM_RBUTTONUP:
        if (OnContextMenu) {
            const POINT local{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
            OnContextMenu(DesignComponentOf(Sender), Sender->ClientToScreen(local));
        }
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // An open menu (the designer's context menu) reads the keys first.
        if (auto* win = dynamic_cast<TWinControl*>(Sender);
            win != nullptr && TPopupTracker::AnyOpen() && form_.MenuKey(win, Message))
            return true;
        if (KeyDown(static_cast<WORD>(Message.WParam)))
            return true;
        if (OnUnhandledKey && OnUnhandledKey(static_cast<WORD>(Message.WParam)))
            return true;
        // Alt and the menu keys go on to the designer's own window.
        return Message.Msg == WM_KEYDOWN;
    default:
        // The controls never see design-time typing or clicks.
        return Message.Msg != WM_SYSKEYUP && Message.Msg != WM_SYSCHAR;
    }
}

void TFormDesigner::MouseDown(TControl* Sender, POINT Point, bool Shift) {
    if (form_.HandleAllocated())
        ::fw::SetFocus(form_.Handle());
    dragStart_ = Point;
    dragMoved_ = false;
    // A move changes the controls directly, outside Change; this text is what MouseUp hands to
    // Record to make it one undo step.
    dragBefore_ = FormText();
    TComponent* component = DesignComponentOf(Sender);
    // A class chosen in the palette takes precedence: the press then starts a new component even
    // on top of an existing one.
    if (paletteClass_ != nullptr) {
        drag_ = TDrag::Create;
        dragContainer_ = ContainerAt(Point);
    } else if (component == &form_) {
        drag_ = TDrag::Band;
        if (!Shift)
            ClearSelection();
    } else {
        // A plain press on a selected component keeps the selection, so that a group can be
        // dragged by any of its members.
        if (Shift)
            Select(component, true);
        else if (std::find(selection_.begin(), selection_.end(), component) == selection_.end())
            Select(component);
        drag_ = TDrag::Move;
        dragOrigins_.clear();
        for (TControl* c : SelectedControls())
            dragOrigins_.emplace_back(c, c->BoundsRect());
    }
    // Capture keeps the moves and the release coming when the mouse leaves the form.
    form_.SetMouseCapture(true);
}

void TFormDesigner::MouseMove(POINT Point, bool Ctrl) {
    const int dx = Point.x - dragStart_.x, dy = Point.y - dragStart_.y;
    // Up to two pixels either way still count as a click. Once the limit is passed the drag stays
    // on, even if the mouse comes back to its start.
    if (!dragMoved_ && std::abs(dx) < 3 && std::abs(dy) < 3)
        return;
    dragMoved_ = true;
    if (drag_ == TDrag::Band || drag_ == TDrag::Create) {
        dragFrame_.Show(RECT{dragStart_.x, dragStart_.y, Point.x, Point.y});
        return;
    }
    if (drag_ != TDrag::Move)
        return;
    // Each position is worked out from where the control was at the press, not from where it is
    // now, so rounding does not add up over many moves. With a Grid of 8, a left of 13 moved by 6
    // makes 19 and snaps to 16.
    for (auto& [control, origin] : dragOrigins_) {
        const int left = Ctrl ? origin.left + dx : SnapToGrid(origin.left + dx);
        const int top = Ctrl ? origin.top + dy : SnapToGrid(origin.top + dy);
        control->SetBounds(left, top, origin.right - origin.left, origin.bottom - origin.top);
    }
    UpdateHandles();
}

void TFormDesigner::MouseUp(POINT Point, bool Ctrl) {
    // The drag is ended before anything else, so what runs below already finds the designer at
    // rest.
    const TDrag drag = drag_;
    drag_ = TDrag::None;
    dragFrame_.Hide();
    form_.SetMouseCapture(false);
    const auto snap = [Ctrl](int v) { return Ctrl ? v : SnapToGrid(v); };
    if (drag == TDrag::Create) {
        const TClass cls = paletteClass_;
        // The choice is dropped before the component is made, so the change report from
        // CreateComponent already shows the palette without one.
        paletteClass_ = nullptr;
        TWinControl* parent = dragContainer_;
        // The drag was kept in form coordinates, while the bounds must be relative to the
        // container that was found at the press.
        const POINT a = parent->ScreenToClient(form_.ClientToScreen(dragStart_));
        const POINT b = parent->ScreenToClient(form_.ClientToScreen(Point));
        // Right and bottom stay 0 for a click without a drag, which tells CreateComponent to keep
        // the default size.
        RECT r{snap(std::min(a.x, b.x)), snap(std::min(a.y, b.y)), 0, 0};
        if (dragMoved_) {
            r.right = snap(std::max(a.x, b.x));
            r.bottom = snap(std::max(a.y, b.y));
        }
        CreateComponent(cls, parent, r);
    } else if (drag == TDrag::Band && dragMoved_) {
        const RECT band{std::min(dragStart_.x, Point.x), std::min(dragStart_.y, Point.y),
                        std::max(dragStart_.x, Point.x), std::max(dragStart_.y, Point.y)};
        for (int i = 0; i < form_.ControlCount(); ++i) {
            TControl* c = form_.Controls(i);
            if (c->Owner() != &form_)
                continue;
            const RECT r = c->BoundsRect();
            // Any overlap is enough, but touching is not: a band ending at 50 leaves out a control
            // whose left is 50. Only the form's direct children are tested, not those inside
            // containers.
            if (r.left < band.right && band.left < r.right && r.top < band.bottom &&
                band.top < r.bottom)
                selection_.push_back(c);
        }
        UpdateHandles();
        Changed();
    } else if (drag == TDrag::Move && dragMoved_) {
        Record(dragBefore_);
    }
}

void TFormDesigner::DoubleClick(TControl* Sender) {
    TComponent* component = DesignComponentOf(Sender);
    auto editor = host_.GetComponentEditor(component, this);
    Change([&] { editor->Edit(); });
}

void TFormDesigner::HandleDrag(TControl* Control, THandlePosition Position, POINT Screen,
                               bool Done) {
    // A handle has no separate press event: its first call starts the resize and keeps text and
    // bounds, and the later ones measure from these until Done.
    if (drag_ == TDrag::None) {
        drag_ = TDrag::Move; // a resize: the same undo step on release
        dragBefore_ = FormText();
        dragOrigins_ = {{Control, Control->BoundsRect()}};
    }
    const RECT o = dragOrigins_[0].second;
    POINT p = Control->Parent()->ScreenToClient(Screen);
    // The handle's callback carries no key state, so Ctrl is asked for here; GetKeyState is
    // negative while the key is down.
    const bool exact = GetKeyState(VK_CONTROL) < 0;
    p.x = exact ? p.x : SnapToGrid(p.x);
    p.y = exact ? p.y : SnapToGrid(p.y);
    // The edges each handle drags: left, top, right, bottom.
    static constexpr bool edges[8][4] = {{true, true, false, false}, {false, true, false, false},
                                         {false, true, true, false}, {false, false, true, false},
                                         {false, false, true, true}, {false, false, false, true},
                                         {true, false, false, true}, {true, false, false, false}};
    const bool* moves = edges[static_cast<int>(Position)];
    const RECT r{moves[0] ? p.x : o.left, moves[1] ? p.y : o.top, moves[2] ? p.x : o.right,
                 moves[3] ? p.y : o.bottom};
    // An edge may be dragged past the opposite one. With left 40 and right 100, pulling the left
    // edge to 120 gives a control at 100 with a width of 20.
    Control->SetBounds(std::min(r.left, r.right), std::min(r.top, r.bottom),
                       std::max(1, std::abs(r.right - r.left)),
                       std::max(1, std::abs(r.bottom - r.top)));
    UpdateHandles();
    if (Done) {
        drag_ = TDrag::None;
        Record(dragBefore_);
    }
}

void TFormDesigner::ShowContextMenuOfSelection() {
    if (!OnContextMenu)
        return;
    TComponent* target = selection_.empty() ? &form_ : selection_[0];
    auto* control = dynamic_cast<TControl*>(target);
    // A component without bounds has no place of its own, so its menu opens at the corner of the
    // form's client area.
    if (control == nullptr)
        control = &form_;
    OnContextMenu(target, control->ClientToScreen(POINT{0, 0}));
}

bool TFormDesigner::KeyDown(WORD Key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    int dx = 0, dy = 0;
    switch (Key) {
    case VK_LEFT:
        dx = -1;
        break;
    case VK_RIGHT:
        dx = 1;
        break;
    case VK_UP:
        dy = -1;
        break;
    case VK_DOWN:
        dy = 1;
        break;
    case VK_DELETE:
        DeleteSelection();
        return true;
    case VK_APPS:
        ShowContextMenuOfSelection();
        return true;
    case VK_F10:
        // F10 alone is refused here and so is offered to OnUnhandledKey.
        if (!shift)
            return false;
        ShowContextMenuOfSelection();
        return true;
    case VK_ESCAPE:
        // Up to the container of the selection, as the designers do.
        if (!selection_.empty() && selection_[0] != &form_) {
            auto* control = dynamic_cast<TControl*>(selection_[0]);
            Select(control != nullptr && control->Parent() != nullptr ? control->Parent() : &form_);
        }
        return true;
    default:
        // Returning false for keys not used here lets IsDesignMsg offer them to OnUnhandledKey,
        // where the main window's menu looks for its shortcuts.
        if (!ctrl)
            return false;
        switch (Key) {
        case 'Z':
            shift ? Redo() : Undo();
            return true;
        case 'Y':
            Redo();
            return true;
        case 'C':
            CopySelection();
            return true;
        case 'X':
            CutSelection();
            return true;
        case 'V':
            Paste();
            return true;
        default:
            return false;
        }
    }
    const std::vector<TControl*> controls = SelectedControls();
    // Arrow keys count as handled even when there is nothing to move.
    if (controls.empty())
        return true;
    if (shift) {
        // Resizing moves the right or bottom edge, a pixel with Ctrl, else to the grid.
        ForEachSelectedControl([&](TControl& c) {
            // With a Grid of 8, a control at 10 that is 50 wide has its right edge at 60; one step
            // right brings it to 64 and the width to 54. The axis without an arrow is worked out
            // too, but its result is not used.
            const int right =
                ctrl ? c.Left() + c.Width() + dx : StepOnGrid(c.Left() + c.Width(), dx);
            const int bottom =
                ctrl ? c.Top() + c.Height() + dy : StepOnGrid(c.Top() + c.Height(), dy);
            c.SetBounds(c.Left(), c.Top(), dx != 0 ? std::max(1, right - c.Left()) : c.Width(),
                        dy != 0 ? std::max(1, bottom - c.Top()) : c.Height());
        });
    } else {
        ForEachSelectedControl([&](TControl& c) {
            // Only the axis of the arrow goes to the grid; the other coordinate stays as it is,
            // even off the grid.
            const int left = dx == 0 ? c.Left() : ctrl ? c.Left() + dx : StepOnGrid(c.Left(), dx);
            const int top = dy == 0 ? c.Top() : ctrl ? c.Top() + dy : StepOnGrid(c.Top(), dy);
            c.SetBounds(left, top, c.Width(), c.Height());
        });
    }
    return true;
}

} // namespace qeldesigner
