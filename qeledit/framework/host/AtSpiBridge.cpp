// Sections: the ATK object types (one per set of interfaces), the node tree that mirrors the
// controls, the interfaces' functions, the refresh that turns changes into events, and the
// bridge's life (open, wait, pump, close).

#define ATK_DISABLE_DEPRECATION_WARNINGS
#include "qeledit/framework/host/AtSpiBridge.h"

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/controls/Accessible.h"
#include "qeledit/framework/controls/AccessibleText.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/HintWindow.h"
#include "qeledit/framework/controls/Screen.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <atspi/atspi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

struct Node;

// --- ATK object types ---

struct QelAtkObject {
    // Must come first: GObject and the ATK casts treat a pointer to this struct as a pointer to
    // its AtkObject. The class struct below follows the same rule.
    AtkObject parent;
    // Not owned. Clients may hold the ATK object longer than the node lives; ~Node then sets this
    // to nullptr, and the ATK functions answer for such an object with empty values or a refusal.
    Node* node;
};

struct QelAtkObjectClass {
    AtkObjectClass parent;
};

Node* NodeOf(gpointer object) {
    return reinterpret_cast<QelAtkObject*>(object)->node;
}

} // namespace

struct AtSpiBridge::Impl {
    std::unique_ptr<Node> app;
    // Owns a node for each control in the tree, so a pointer to one is good only until a later
    // refresh drops the control. Items are not here; the items list of their parent owns them.
    std::unordered_map<TControl*, std::unique_ptr<Node>> nodes;
    // What clients asked the controls to do (actions, values, selections), done by Pump on a
    // fresh description of the control, if it is still in the tree.
    struct Request {
        // Looked up in nodes before it is used, since the control may be freed while the request
        // waits.
        TControl* control;
        std::function<void(TAccessibleInfo&)> run;
    };
    std::vector<Request> requests;
    std::vector<pollfd> fds;
    // Refresh moves nodes away while it works, so a call made from within one of its events must
    // turn back at once.
    bool refreshing = false;
    bool bridged = false; // atk-bridge took us on; it is let go of once

    Node* Find(TControl* control) const {
        auto it = nodes.find(control);
        return it == nodes.end() ? nullptr : it->second.get();
    }
    void Refresh();
    bool RunActions();
};

namespace {

// The ATK functions are plain C callbacks with no room for a bridge, so they reach it here. Set by
// Open, cleared by ~AtSpiBridge.
AtSpiBridge::Impl* current = nullptr;

// Item: a part of a control that is no control (a list's line); List: a control choosing
// among its items.
enum class Kind { Application, Window, Control, Editable, Ranged, Item, List };

// One object of the tree. control is nullptr for the application; a node whose control is
// gone is taken out of the tree (and its ATK object marked defunct) by the next refresh.
struct Node {
    Kind kind;
    TControl* control = nullptr;
    AtkObject* atk = nullptr;
    Node* parent = nullptr;
    // The description from the last refresh. Names, states, actions and values are answered from
    // it without asking the control; the strings handed out point into it and are good until a
    // refresh replaces it.
    TAccessibleInfo info;
    // In the order clients see: child controls first, then items. Not owned.
    std::vector<Node*> children;
    // For an item: its place among its control's Items, level by level; control is its control.
    std::vector<int> path;
    std::vector<std::unique_ptr<Node>> items;
    // The text, caret and activity that clients know of; settle compares the control's present
    // ones with these to find what changed.
    std::string text;
    int caret = 0;
    bool active = false;

    Node(Kind k, TControl* c);
    ~Node();
    // The ATK object points back at this address, so a node must stay where it was made.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    TCustomEdit* Edit() const {
        // The cast holds because KindOf gives Editable only after a dynamic_cast to TCustomEdit
        // has succeeded.
        return kind == Kind::Editable ? static_cast<TCustomEdit*>(control) : nullptr;
    }
};

AtkRole RoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::Unknown:
        return ATK_ROLE_UNKNOWN;
    case TAccessibleRole::Application:
        return ATK_ROLE_APPLICATION;
    case TAccessibleRole::Frame:
        return ATK_ROLE_FRAME;
    case TAccessibleRole::Dialog:
        return ATK_ROLE_DIALOG;
    case TAccessibleRole::Panel:
        return ATK_ROLE_PANEL;
    case TAccessibleRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case TAccessibleRole::ToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case TAccessibleRole::CheckBox:
        return ATK_ROLE_CHECK_BOX;
    case TAccessibleRole::RadioButton:
        return ATK_ROLE_RADIO_BUTTON;
    case TAccessibleRole::Label:
        return ATK_ROLE_LABEL;
    case TAccessibleRole::Text:
        return ATK_ROLE_TEXT;
    case TAccessibleRole::PasswordText:
        return ATK_ROLE_PASSWORD_TEXT;
    case TAccessibleRole::ComboBox:
        return ATK_ROLE_COMBO_BOX;
    case TAccessibleRole::List:
        return ATK_ROLE_LIST;
    case TAccessibleRole::ListItem:
        return ATK_ROLE_LIST_ITEM;
    case TAccessibleRole::MenuBar:
        return ATK_ROLE_MENU_BAR;
    case TAccessibleRole::Menu:
        return ATK_ROLE_MENU;
    case TAccessibleRole::MenuItem:
        return ATK_ROLE_MENU_ITEM;
    case TAccessibleRole::ScrollBar:
        return ATK_ROLE_SCROLL_BAR;
    case TAccessibleRole::ToolTip:
        return ATK_ROLE_TOOL_TIP;
    }
    return ATK_ROLE_UNKNOWN;
}

// Both RefStateSet and settle walk this table: a state without a row is neither reported nor told
// when it changes.
constexpr std::pair<TAccessibleState, AtkStateType> kStates[] = {
    {TAccessibleState::Enabled, ATK_STATE_ENABLED},
    {TAccessibleState::Sensitive, ATK_STATE_SENSITIVE},
    {TAccessibleState::Focusable, ATK_STATE_FOCUSABLE},
    {TAccessibleState::Focused, ATK_STATE_FOCUSED},
    {TAccessibleState::Showing, ATK_STATE_SHOWING},
    {TAccessibleState::Visible, ATK_STATE_VISIBLE},
    {TAccessibleState::Checkable, ATK_STATE_CHECKABLE},
    {TAccessibleState::Checked, ATK_STATE_CHECKED},
    {TAccessibleState::Pressed, ATK_STATE_PRESSED},
    {TAccessibleState::Editable, ATK_STATE_EDITABLE},
    {TAccessibleState::ReadOnly, ATK_STATE_READ_ONLY},
    {TAccessibleState::SingleLine, ATK_STATE_SINGLE_LINE},
    {TAccessibleState::MultiLine, ATK_STATE_MULTI_LINE},
    {TAccessibleState::Modal, ATK_STATE_MODAL},
    {TAccessibleState::Active, ATK_STATE_ACTIVE},
    {TAccessibleState::Selectable, ATK_STATE_SELECTABLE},
    {TAccessibleState::Selected, ATK_STATE_SELECTED},
};

gpointer parentClass = nullptr;

// --- AtkObject ---

const gchar* GetName(AtkObject* object) {
    Node* node = NodeOf(object);
    return node ? node->info.Name.c_str() : "";
}

const gchar* GetDescription(AtkObject* object) {
    Node* node = NodeOf(object);
    return node ? node->info.Description.c_str() : "";
}

AtkObject* GetParent(AtkObject* object) {
    Node* node = NodeOf(object);
    // No reference is added here, while RefChild adds one: ATK expects the caller to release a
    // child but not a parent.
    return node && node->parent ? node->parent->atk : nullptr;
}

gint GetNChildren(AtkObject* object) {
    Node* node = NodeOf(object);
    return node ? static_cast<gint>(node->children.size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index) {
    Node* node = NodeOf(object);
    if (!node || index < 0 || index >= static_cast<gint>(node->children.size()))
        return nullptr;
    return ATK_OBJECT(g_object_ref(node->children[static_cast<std::size_t>(index)]->atk));
}

gint GetIndexInParent(AtkObject* object) {
    Node* node = NodeOf(object);
    if (!node || !node->parent)
        return -1;
    const auto& siblings = node->parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == node)
            return static_cast<gint>(i);
    return -1;
}

AtkRole GetRole(AtkObject* object) {
    Node* node = NodeOf(object);
    return node ? RoleOf(node->info.Role) : ATK_ROLE_INVALID;
}

AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    Node* node = NodeOf(object);
    if (!node) {
        // A dead object reports this one state, which tells clients to let go of it.
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    for (auto [state, atkState] : kStates)
        if (node->info.States.Contains(state))
            atk_state_set_add_state(set, atkState);
    return set;
}

// Runs once for each type when its class is first needed, so all kinds share these functions; only
// their interfaces differ.
void ObjectClassInit(gpointer klass, gpointer) {
    parentClass = g_type_class_peek_parent(klass);
    auto* c = ATK_OBJECT_CLASS(klass);
    c->get_name = GetName;
    c->get_description = GetDescription;
    c->get_parent = GetParent;
    c->get_n_children = GetNChildren;
    c->ref_child = RefChild;
    c->get_index_in_parent = GetIndexInParent;
    c->get_role = GetRole;
    c->ref_state_set = RefStateSet;
}

// --- Component ---

RECT ScreenBounds(const Node& node) {
    TControl& c = *node.control;
    if (node.kind == Kind::Item) {
        auto* windowed = dynamic_cast<TWinControl*>(&c);
        const RECT& r = node.info.Bounds;
        if (!windowed || IsRectEmpty(&r))
            return RECT{};
        const POINT origin = windowed->ClientToScreen(POINT{r.left, r.top});
        return RECT{origin.x, origin.y, origin.x + r.right - r.left, origin.y + r.bottom - r.top};
    }
    // Left and Top count from the parent's client area, or from the screen when there is no
    // parent, so only the first case needs converting.
    POINT origin{c.Left(), c.Top()};
    if (TWinControl* parent = c.Parent())
        origin = parent->ClientToScreen(origin);
    return RECT{origin.x, origin.y, origin.x + c.Width(), origin.y + c.Height()};
}

// Gives what must be taken off screen coordinates to get window ones: the corner of the topmost
// ancestor that has a control. The climb stops below the application, whose control is nullptr.
POINT WindowOrigin(const Node& node, AtkCoordType coords) {
    if (coords != ATK_XY_WINDOW)
        return POINT{0, 0};
    const Node* top = &node;
    while (top->parent && top->parent->control)
        top = top->parent;
    const RECT r = ScreenBounds(*top);
    return POINT{r.left, r.top};
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coords) {
    *x = *y = *width = *height = 0;
    Node* node = NodeOf(component);
    if (!node || !node->control)
        return;
    const RECT r = ScreenBounds(*node);
    const POINT origin = WindowOrigin(*node, coords);
    *x = r.left - origin.x;
    *y = r.top - origin.y;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
}

gboolean GrabFocus(AtkComponent* component) {
    // An item carries its list's control pointer, so without the test of its kind a single line
    // would move the focus to the list.
    Node* node = NodeOf(component);
    auto* windowed =
        node && node->kind != Kind::Item ? dynamic_cast<TWinControl*>(node->control) : nullptr;
    if (!windowed || !windowed->CanFocus())
        return FALSE;
    windowed->SetFocus();
    // Tells the focus change now. Handlers run by SetFocus may have freed the control, so node and
    // windowed are not used afterwards.
    current->Refresh();
    return TRUE;
}

void ComponentInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkComponentIface*>(iface);
    i->get_extents = GetExtents;
    i->grab_focus = GrabFocus;
}

// --- Action ---

gint GetNActions(AtkAction* action) {
    Node* node = NodeOf(action);
    return node ? static_cast<gint>(node->info.Actions.size()) : 0;
}

const TAccessibleAction* ActionAt(AtkAction* action, gint index) {
    Node* node = NodeOf(action);
    if (!node || index < 0 || index >= static_cast<gint>(node->info.Actions.size()))
        return nullptr;
    return &node->info.Actions[static_cast<std::size_t>(index)];
}

// The item at path among info's Items, level by level; nullptr when it is gone.
TAccessibleInfo* ItemAt(TAccessibleInfo& info, const std::vector<int>& path) {
    // An empty path returns info itself, which is how a control's own actions are found; {2, 0} is
    // the first item within the third item.
    TAccessibleInfo* at = &info;
    for (int i : path) {
        if (i < 0 || i >= static_cast<int>(at->Items.size()))
            return nullptr;
        at = &at->Items[static_cast<std::size_t>(i)];
    }
    return at;
}

// Keeps the control and the request but not the node, which may be gone by the time RunActions
// gets to it. The object must still have its node here; the callers test that first.
void Ask(gpointer object, std::function<void(TAccessibleInfo&)> run) {
    current->requests.push_back({NodeOf(object)->control, std::move(run)});
}

gboolean DoAction(AtkAction* action, gint index) {
    if (!ActionAt(action, index))
        return FALSE;
    // TRUE means the action is queued, not done. path and index are copied because the node may be
    // replaced before Pump runs; the fresh description may hold fewer actions, so the index is
    // tested again.
    Ask(action, [path = NodeOf(action)->path, index](TAccessibleInfo& info) {
        TAccessibleInfo* target = ItemAt(info, path);
        if (target && index < static_cast<int>(target->Actions.size()))
            target->Actions[static_cast<std::size_t>(index)].Run();
    });
    return TRUE;
}

const gchar* GetActionName(AtkAction* action, gint index) {
    const TAccessibleAction* a = ActionAt(action, index);
    return a ? a->Name.c_str() : nullptr;
}

const gchar* GetKeyBinding(AtkAction* action, gint index) {
    const TAccessibleAction* a = ActionAt(action, index);
    return a ? a->KeyBinding.c_str() : nullptr;
}

void ActionInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkActionIface*>(iface);
    i->do_action = DoAction;
    i->get_n_actions = GetNActions;
    i->get_name = GetActionName;
    i->get_localized_name = GetActionName;
    i->get_keybinding = GetKeyBinding;
}

// --- Value ---

const TAccessibleValue* ValueOf(gpointer object) {
    Node* node = NodeOf(object);
    return node && node->info.Value ? &*node->info.Value : nullptr;
}

void GetValueAndText(AtkValue* object, gdouble* value, gchar** text) {
    const TAccessibleValue* v = ValueOf(object);
    if (value)
        *value = v ? v->Current : 0;
    if (text)
        *text = nullptr;
}

AtkRange* GetRange(AtkValue* object) {
    const TAccessibleValue* v = ValueOf(object);
    return v ? atk_range_new(v->Minimum, v->Maximum, nullptr) : nullptr;
}

gdouble GetIncrement(AtkValue* object) {
    const TAccessibleValue* v = ValueOf(object);
    return v ? v->MinimumIncrement : 0;
}

void SetValue(AtkValue* object, gdouble value) {
    const TAccessibleValue* v = ValueOf(object);
    if (!v)
        return;
    // Clamped to the last known bounds: 150 for a range of 0 to 100 asks for 100. If the control
    // has no value any more when the request runs, nothing happens.
    Ask(object, [to = std::clamp(value, v->Minimum, v->Maximum)](TAccessibleInfo& info) {
        if (info.Value)
            info.Value->Set(to);
    });
}

void ValueInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkValueIface*>(iface);
    i->get_value_and_text = GetValueAndText;
    i->get_range = GetRange;
    i->get_increment = GetIncrement;
    i->set_value = SetValue;
}

// --- Selection: among a list's items, which follow its child controls ---

// The item that is child index of node, or -1.
int ItemIndexOfChild(const Node& node, gint index) {
    // Relies on the order in which visit fills children. With 2 child controls and 3 items, index
    // 3 is item 1, and index 1, a control, gives -1.
    const auto first = static_cast<gint>(node.children.size() - node.items.size());
    return index >= first && index < static_cast<gint>(node.children.size())
               ? static_cast<int>(index - first)
               : -1;
}

// The selectedIndex-th of node's selected items, or nullptr.
Node* SelectedItem(gpointer object, gint selectedIndex) {
    Node* node = NodeOf(object);
    if (!node)
        return nullptr;
    // The count goes down only at selected items, since && skips the rest. With items 1 and 4
    // selected, selectedIndex 1 passes over item 1 and returns item 4; a negative index matches
    // nothing.
    for (const auto& item : node->items)
        if (item->info.States.Contains(TAccessibleState::Selected) && selectedIndex-- == 0)
            return item.get();
    return nullptr;
}

// The item is tested again when the request runs, because the list may have shrunk since the last
// description. A plain function pointer is enough for run, as the lambdas passed to it capture
// nothing.
gboolean AskSelection(AtkSelection* object, int item, void (*run)(TAccessibleSelection&, int)) {
    Node* node = NodeOf(object);
    if (!node || !node->info.Selection || item < 0)
        return FALSE;
    Ask(object, [item, run](TAccessibleInfo& info) {
        if (info.Selection && item < static_cast<int>(info.Items.size()))
            run(*info.Selection, item);
    });
    return TRUE;
}

gboolean AddSelection(AtkSelection* object, gint index) {
    Node* node = NodeOf(object);
    return AskSelection(object, node ? ItemIndexOfChild(*node, index) : -1,
                        [](TAccessibleSelection& s, int item) { s.Select(item); });
}

// Here the index counts selected items, while AddSelection takes a child index; the item's place
// in its list is the last step of its path.
gboolean RemoveSelection(AtkSelection* object, gint selectedIndex) {
    Node* item = SelectedItem(object, selectedIndex);
    return item && AskSelection(object, item->path.back(),
                                [](TAccessibleSelection& s, int index) { s.Deselect(index); });
}

gboolean ClearSelection(AtkSelection* object) {
    // The lambda ignores the item; 0 only gets past the tests, so the request does nothing on a
    // list without items.
    return AskSelection(object, 0, [](TAccessibleSelection& s, int) { s.Clear(); });
}

gint GetSelectionCount(AtkSelection* object) {
    Node* node = NodeOf(object);
    if (!node)
        return 0;
    return static_cast<gint>(std::count_if(node->items.begin(), node->items.end(), [](auto& item) {
        return item->info.States.Contains(TAccessibleState::Selected);
    }));
}

AtkObject* RefSelection(AtkSelection* object, gint selectedIndex) {
    Node* item = SelectedItem(object, selectedIndex);
    return item ? ATK_OBJECT(g_object_ref(item->atk)) : nullptr;
}

gboolean IsChildSelected(AtkSelection* object, gint index) {
    Node* node = NodeOf(object);
    const int item = node ? ItemIndexOfChild(*node, index) : -1;
    return item >= 0 && node->items[static_cast<std::size_t>(item)]->info.States.Contains(
                            TAccessibleState::Selected);
}

void SelectionInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkSelectionIface*>(iface);
    i->add_selection = AddSelection;
    i->remove_selection = RemoveSelection;
    i->clear_selection = ClearSelection;
    i->get_selection_count = GetSelectionCount;
    i->ref_selection = RefSelection;
    i->is_child_selected = IsChildSelected;
}

// --- Text and EditableText ---

std::optional<TAccessibleText> TextOf(gpointer object) {
    Node* node = NodeOf(object);
    TCustomEdit* edit = node ? node->Edit() : nullptr;
    if (!edit)
        return std::nullopt;
    return TAccessibleText(*edit);
}

// ATK text results belong to the caller, who frees them with g_free, so they must come from GLib's
// allocator.
gchar* Dup(const std::string& s) {
    return g_strdup(s.c_str());
}

gchar* GetText(AtkText* object, gint start, gint end) {
    auto text = TextOf(object);
    return Dup(text ? text->TextRange(start, end) : std::string());
}

gint GetCharacterCount(AtkText* object) {
    auto text = TextOf(object);
    return text ? text->CharacterCount() : 0;
}

gint GetCaretOffset(AtkText* object) {
    auto text = TextOf(object);
    return text ? text->CaretOffset() : 0;
}

gboolean SetCaretOffset(AtkText* object, gint offset) {
    auto text = TextOf(object);
    if (!text)
        return FALSE;
    text->SetCaretOffset(offset);
    current->Refresh();
    return TRUE;
}

gunichar GetCharacterAtOffset(AtkText* object, gint offset) {
    auto text = TextOf(object);
    if (!text)
        return 0;
    // Offsets count code points, not UTF-8 bytes: in "é1" offset 1 is the digit, though it is the
    // third byte.
    const std::u32string chars = Utf8ToCodePoints(text->Text());
    return offset >= 0 && offset < static_cast<gint>(chars.size())
               ? static_cast<gunichar>(chars[static_cast<std::size_t>(offset)])
               : 0;
}

// Serves both the boundary and the granularity form of the question. The two offsets are set to 0
// first, so that they hold a value even when there is no text.
gchar* UnitText(AtkText* object, TTextUnit unit, gint offset, gint* start, gint* end) {
    *start = *end = 0;
    auto text = TextOf(object);
    if (!text)
        return Dup("");
    const TTextRange range = text->UnitAt(unit, offset);
    *start = range.Start;
    *end = range.End;
    return Dup(text->TextRange(range.Start, range.End));
}

// Start and end boundaries map to the same unit, and what is neither character nor word, sentences
// included, is answered by line.
TTextUnit UnitOfBoundary(AtkTextBoundary boundary) {
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
        return TTextUnit::Character;
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
        return TTextUnit::Word;
    default:
        return TTextUnit::Line;
    }
}

gchar* GetTextAtOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                       gint* end) {
    return UnitText(object, UnitOfBoundary(boundary), offset, start, end);
}

gchar* GetStringAtOffset(AtkText* object, gint offset, AtkTextGranularity granularity, gint* start,
                         gint* end) {
    const TTextUnit unit = granularity == ATK_TEXT_GRANULARITY_CHAR   ? TTextUnit::Character
                           : granularity == ATK_TEXT_GRANULARITY_WORD ? TTextUnit::Word
                                                                      : TTextUnit::Line;
    return UnitText(object, unit, offset, start, end);
}

void GetCharacterExtents(AtkText* object, gint offset, gint* x, gint* y, gint* width, gint* height,
                         AtkCoordType coords) {
    *x = *y = *width = *height = 0;
    auto text = TextOf(object);
    if (!text)
        return;
    Node* node = NodeOf(object);
    const RECT cell = text->CharacterBounds(offset);
    const POINT topLeft = node->control->ClientToScreen(POINT{cell.left, cell.top});
    const POINT origin = WindowOrigin(*node, coords);
    *x = topLeft.x - origin.x;
    *y = topLeft.y - origin.y;
    *width = cell.right - cell.left;
    *height = cell.bottom - cell.top;
}

gint GetOffsetAtPoint(AtkText* object, gint x, gint y, AtkCoordType coords) {
    auto text = TextOf(object);
    if (!text)
        return -1;
    Node* node = NodeOf(object);
    const POINT origin = WindowOrigin(*node, coords);
    const POINT client = node->control->ClientOrigin();
    (void)y;
    // Window coordinates are brought to the screen, then to the client area: x 50 in a window at
    // 100, with the client area at 120, gives 30. y plays no part.
    return text->OffsetAtX(x + origin.x - client.x);
}

gint GetNSelections(AtkText* object) {
    auto text = TextOf(object);
    if (!text)
        return 0;
    const TTextRange range = text->Selection();
    // An empty range is a bare caret, so an edit has one selection or none, and the functions
    // below accept no index but 0.
    return range.Start != range.End ? 1 : 0;
}

gchar* GetSelection(AtkText* object, gint index, gint* start, gint* end) {
    *start = *end = 0;
    auto text = TextOf(object);
    if (!text || index != 0)
        return nullptr;
    const TTextRange range = text->Selection();
    *start = range.Start;
    *end = range.End;
    return Dup(text->TextRange(range.Start, range.End));
}

gboolean SetSelection(AtkText* object, gint index, gint start, gint end) {
    auto text = TextOf(object);
    if (!text || index != 0)
        return FALSE;
    text->SetSelection(start, end);
    current->Refresh();
    return TRUE;
}

gboolean AddSelection(AtkText* object, gint start, gint end) {
    return SetSelection(object, 0, start, end);
}

gboolean RemoveSelection(AtkText* object, gint index) {
    auto text = TextOf(object);
    if (!text || index != 0)
        return FALSE;
    // The range is given up by setting the caret to the offset it already has.
    text->SetCaretOffset(text->CaretOffset());
    current->Refresh();
    return TRUE;
}

void TextInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkTextIface*>(iface);
    i->get_text = GetText;
    i->get_text_at_offset = GetTextAtOffset;
    i->get_string_at_offset = GetStringAtOffset;
    i->get_character_at_offset = GetCharacterAtOffset;
    i->get_caret_offset = GetCaretOffset;
    i->set_caret_offset = SetCaretOffset;
    i->get_character_count = GetCharacterCount;
    i->get_character_extents = GetCharacterExtents;
    i->get_offset_at_point = GetOffsetAtPoint;
    i->get_n_selections = GetNSelections;
    i->get_selection = GetSelection;
    i->set_selection = SetSelection;
    i->add_selection = AddSelection;
    i->remove_selection = RemoveSelection;
}

// Each change goes through the edit's messages (AccessibleText.h); a refresh right after tells
// the clients, and drops the nodes of controls an OnChange may have freed.
template <typename Change> void Edit(AtkEditableText* object, Change change) {
    if (auto text = TextOf(object)) {
        change(*text);
        current->Refresh();
    }
}

void SetTextContents(AtkEditableText* object, const gchar* value) {
    Edit(object, [&](TAccessibleText& t) { t.SetContents(value ? value : ""); });
}

void InsertText(AtkEditableText* object, const gchar* value, gint length, gint* position) {
    // A negative length means value ends at its NUL; otherwise it counts bytes, not characters.
    std::string inserted = value ? std::string(value, length < 0 ? std::strlen(value)
                                                                 : static_cast<std::size_t>(length))
                                 : std::string();
    Edit(object, [&](TAccessibleText& t) {
        // The position comes in as the place to insert and goes out as the caret. It is written
        // before Edit refreshes, while the edit is still there to ask.
        t.Insert(inserted, *position);
        *position = t.CaretOffset();
    });
}

void CopyText(AtkEditableText* object, gint start, gint end) {
    Edit(object, [&](TAccessibleText& t) { t.Copy(start, end); });
}

void CutText(AtkEditableText* object, gint start, gint end) {
    Edit(object, [&](TAccessibleText& t) { t.Cut(start, end); });
}

void DeleteText(AtkEditableText* object, gint start, gint end) {
    Edit(object, [&](TAccessibleText& t) { t.Delete(start, end); });
}

void PasteText(AtkEditableText* object, gint position) {
    Edit(object, [&](TAccessibleText& t) { t.Paste(position); });
}

void EditableTextInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkEditableTextIface*>(iface);
    i->set_text_contents = SetTextContents;
    i->insert_text = InsertText;
    i->copy_text = CopyText;
    i->cut_text = CutText;
    i->delete_text = DeleteText;
    i->paste_text = PasteText;
}

// --- Types ---

GType TypeOf(Kind kind) {
    // GLib keeps a registered type for the life of the process and refuses a second one of the
    // same name, so each is made once and remembered, also across bridges opened one after the
    // other.
    static std::map<Kind, GType> types;
    if (auto it = types.find(kind); it != types.end())
        return it->second;
    GTypeInfo info{};
    info.class_size = sizeof(QelAtkObjectClass);
    info.class_init = ObjectClassInit;
    info.instance_size = sizeof(QelAtkObject);
    // Indexed by Kind, so the names must keep the enum's order.
    static const char* const names[] = {"QelAtkApplication", "QelAtkWindow", "QelAtkControl",
                                        "QelAtkEditable",    "QelAtkRanged", "QelAtkItem",
                                        "QelAtkList"};
    const GType type = g_type_register_static(ATK_TYPE_OBJECT, names[static_cast<int>(kind)], &info,
                                              GTypeFlags(0));
    // Interfaces belong to a type, not to an object, and clients learn from them what an object
    // can do. That is why a control whose kind changes needs a new node, which Refresh makes when
    // KindOf differs.
    auto add = [type](GType iface, GInterfaceInitFunc init) {
        GInterfaceInfo i{};
        i.interface_init = init;
        g_type_add_interface_static(type, iface, &i);
    };
    if (kind != Kind::Application)
        add(ATK_TYPE_COMPONENT, ComponentInit);
    // There are no functions to fill in; the interface brings the activate and deactivate signals
    // that settle emits.
    if (kind == Kind::Window)
        add(ATK_TYPE_WINDOW, nullptr);
    if (kind != Kind::Application && kind != Kind::Window)
        add(ATK_TYPE_ACTION, ActionInit);
    if (kind == Kind::List)
        add(ATK_TYPE_SELECTION, SelectionInit);
    if (kind == Kind::Ranged)
        add(ATK_TYPE_VALUE, ValueInit);
    if (kind == Kind::Editable) {
        add(ATK_TYPE_TEXT, TextInit);
        add(ATK_TYPE_EDITABLE_TEXT, EditableTextInit);
    }
    types[kind] = type;
    return type;
}

Node::Node(Kind k, TControl* c) : kind(k), control(c) {
    // The node owns the one reference that g_object_new gives; the destructor returns it.
    atk = ATK_OBJECT(g_object_new(TypeOf(k), nullptr));
    reinterpret_cast<QelAtkObject*>(atk)->node = this;
}

Node::~Node() {
    // Cut before the notification, so that a question asked from within it gets the answers of a
    // dead object.
    reinterpret_cast<QelAtkObject*>(atk)->node = nullptr;
    // Refresh sets control to nullptr once it has told of the removal itself, which avoids telling
    // it twice.
    if (control)
        atk_object_notify_state_change(atk, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(atk);
}

// --- AtkUtil: the root and the toolkit ---

AtkObject* GetRoot() {
    // The hook stays in AtkUtil after the bridge is closed, so there may be no bridge here, or one
    // without a root yet.
    return current && current->app ? current->app->atk : nullptr;
}

const gchar* ToolkitName() {
    return "QelEdit";
}

const gchar* ToolkitVersion() {
    return "1";
}

void HookUtil() {
    // The class reference is kept for good: the functions are stored in the class itself and hold
    // for the entire process.
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
}

// --- Events ---

std::string ShownText(const Node& node) {
    TCustomEdit* edit = node.Edit();
    return edit ? TAccessibleText(*edit).Text() : std::string();
}

int CaretOf(const Node& node) {
    TCustomEdit* edit = node.Edit();
    return edit ? TAccessibleText(*edit).CaretOffset() : 0;
}

// Reports a change as one removal and one insertion between the common start and the common end.
// From "hello" to "help" 3 characters agree in front and none behind, so "lo" is removed at 3 and
// "p" inserted at 3.
void NotifyText(Node& node, const std::string& before, const std::string& after) {
    const std::u32string a = Utf8ToCodePoints(before);
    const std::u32string b = Utf8ToCodePoints(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix: from "aa" to "aaa" the prefix takes both letters,
    // nothing of the old text is left for the suffix, and one "a" is inserted at 2.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const auto start = static_cast<gint>(prefix);
    if (a.size() > prefix + suffix) {
        const std::u32string removed = a.substr(prefix, a.size() - prefix - suffix);
        const std::string utf8 = CodePointsToUtf8(removed);
        g_signal_emit_by_name(node.atk, "text-remove", start, static_cast<gint>(removed.size()),
                              utf8.c_str());
    }
    if (b.size() > prefix + suffix) {
        const std::u32string inserted = b.substr(prefix, b.size() - prefix - suffix);
        const std::string utf8 = CodePointsToUtf8(inserted);
        g_signal_emit_by_name(node.atk, "text-insert", start, static_cast<gint>(inserted.size()),
                              utf8.c_str());
    }
}

// The order decides when several kinds fit: a form is a Window whatever else it offers, and an
// edit with text is Editable even if it has a value. Editable needs both tests, as Node::Edit
// casts to TCustomEdit.
Kind KindOf(TControl& control, const TAccessibleInfo& info) {
    if (dynamic_cast<TCustomForm*>(&control))
        return Kind::Window;
    if (info.HasText && dynamic_cast<TCustomEdit*>(&control))
        return Kind::Editable;
    if (info.Value)
        return Kind::Ranged;
    if (info.Selection)
        return Kind::List;
    return Kind::Control;
}

} // namespace

// Rebuilds the tree from the forms down. Nodes move from old to nodes as their controls are met
// again, so an object that clients know keeps its identity; what stays in old has left the tree.
void AtSpiBridge::Impl::Refresh() {
    if (refreshing)
        return;
    refreshing = true;
    std::unordered_map<TControl*, std::unique_ptr<Node>> old = std::move(nodes);
    nodes.clear();
    const bool firstTime = old.empty();
    std::vector<Node*> focused;

    // Fills in n, just placed under its parent: its own children, then what changed since
    // before (n's description before this refresh; none for a new node) as events.
    auto settle = [&](auto& visitChildren, Node* n, bool isNew, const TAccessibleInfo& before) {
        const std::vector<TControl*> grandChildren = n->info.Children;
        // Children are visited before this node's own events are sent. The lambda is handed to
        // itself because it has no name by which to call itself.
        visitChildren(visitChildren, *n, grandChildren);
        if (isNew) {
            // A new node sends no change events of its own; what it shows now is the base for the
            // differences the next refresh finds.
            n->text = ShownText(*n);
            n->caret = CaretOf(*n);
            n->active = n->info.States.Contains(TAccessibleState::Active);
            if (n->info.States.Contains(TAccessibleState::Focused))
                focused.push_back(n);
            return;
        }
        if (before.Name != n->info.Name)
            g_object_notify(G_OBJECT(n->atk), "accessible-name");
        if (before.Description != n->info.Description)
            g_object_notify(G_OBJECT(n->atk), "accessible-description");
        if (before.Value && n->info.Value && before.Value->Current != n->info.Value->Current)
            g_object_notify(G_OBJECT(n->atk), "accessible-value");
        for (auto [state, atkState] : kStates) {
            const bool now = n->info.States.Contains(state);
            if (now == before.States.Contains(state))
                continue;
            // Losing the focus is told at once while gaining it waits for the end, so clients hear
            // of the new holder after the old one let go and with the tree complete.
            if (state == TAccessibleState::Focused && now)
                focused.push_back(n);
            else
                atk_object_notify_state_change(n->atk, atkState, now);
        }
        const std::string text = ShownText(*n);
        if (text != n->text) {
            NotifyText(*n, n->text, text);
            n->text = text;
        }
        const int caret = CaretOf(*n);
        if (caret != n->caret) {
            n->caret = caret;
            g_signal_emit_by_name(n->atk, "text-caret-moved", caret);
        }
        const bool active = n->info.States.Contains(TAccessibleState::Active);
        if (active != n->active) {
            n->active = active;
            g_signal_emit_by_name(n->atk, active ? "activate" : "deactivate");
        }
    };

    // Builds (or takes over from old) the nodes under parent: its controls, then its items;
    // children first reach the tree so that an event's object already has its place.
    auto visit = [&](auto& self, Node& parent, const std::vector<TControl*>& controls) -> void {
        std::vector<Node*> children;
        for (TControl* control : controls) {
            // A control reached by two ways keeps its first place. As a node is stored before its
            // children are visited, this also ends the recursion if descriptions lead back to a
            // control.
            if (nodes.count(control))
                continue;
            TAccessibleInfo info = DescribeAccessible(*control);
            std::unique_ptr<Node> node;
            bool isNew = false;
            // A node whose kind no longer fits stays in old and is told as removed, because the
            // type of its ATK object cannot change.
            if (auto it = old.find(control);
                it != old.end() && it->second->kind == KindOf(*control, info)) {
                node = std::move(it->second);
                old.erase(it);
            } else {
                node = std::make_unique<Node>(KindOf(*control, info), control);
                isNew = true;
            }
            Node* n = node.get();
            n->parent = &parent;
            std::swap(n->info, info); // info: what was said before
            nodes[control] = std::move(node);
            children.push_back(n);
            settle(self, n, isNew, info);
        }
        // Items are taken over by their place; those left over live until their removal is told.
        std::vector<std::unique_ptr<Node>> oldItems = std::move(parent.items);
        parent.items.clear();
        for (std::size_t i = 0; i < parent.info.Items.size(); ++i) {
            TAccessibleInfo info = parent.info.Items[i];
            std::unique_ptr<Node> node;
            // Identity goes by place, not content: when the lines a, b become x, a, b, the first
            // two nodes are renamed and a third is added. settle does not report roles, so a
            // changed role gets a new node.
            const bool isNew = i >= oldItems.size() || oldItems[i]->info.Role != info.Role;
            if (isNew)
                node = std::make_unique<Node>(Kind::Item, parent.control);
            else
                node = std::move(oldItems[i]);
            Node* n = node.get();
            n->parent = &parent;
            n->path = parent.path;
            // A control's own path is empty, so item 0 within item 2 of a list gets {2, 0}.
            n->path.push_back(static_cast<int>(i));
            std::swap(n->info, info);
            parent.items.push_back(std::move(node));
            children.push_back(n);
            settle(self, n, isNew, info);
        }
        // Children that left, then those that came, each at its index.
        std::vector<Node*> before = std::move(parent.children);
        parent.children = children;
        // Backwards, so that an index is still right when its removal is told: going from A, B, C
        // to B, D tells remove 2, remove 0, add 1.
        for (std::size_t i = before.size(); i-- > 0;) {
            Node* gone = before[i];
            if (std::find(children.begin(), children.end(), gone) == children.end())
                g_signal_emit_by_name(parent.atk, "children-changed::remove", static_cast<guint>(i),
                                      gone->atk);
        }
        if (firstTime)
            return;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (std::find(before.begin(), before.end(), children[i]) == before.end())
                g_signal_emit_by_name(parent.atk, "children-changed::add", static_cast<guint>(i),
                                      children[i]->atk);
    };

    std::vector<TControl*> forms;
    if (Screen)
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (IsAccessibleShowing(*Screen->Forms(i)))
                forms.push_back(Screen->Forms(i));
    // A hint showing is a tool tip of the application's, beside the forms.
    if (const THintController* hints = Application ? Application->HintControllerIfMade() : nullptr)
        if (hints->HintShowing() && hints->Window())
            forms.push_back(hints->Window());
    // The program's name fills in for an empty title; g_get_prgname may return nullptr, which
    // std::string must not be given.
    app->info.Name = Application && !Application->Title().empty()
                         ? Application->Title()
                         : std::string(g_get_prgname() ? g_get_prgname() : "");
    visit(visit, *app, forms);

    // What is left in old is gone: its control may be freed already, so it is not asked.
    for (auto& [control, node] : old) {
        node->control = nullptr;
        atk_object_notify_state_change(node->atk, ATK_STATE_DEFUNCT, TRUE);
        node->parent = nullptr;
        node->children.clear();
    }
    old.clear();
    // These pointers are still good after old.clear(): each node was visited in this refresh, so
    // nodes or its parent's items own it.
    for (Node* n : focused) {
        atk_object_notify_state_change(n->atk, ATK_STATE_FOCUSED, TRUE);
        atk_focus_tracker_notify(n->atk);
    }
    refreshing = false;
}

bool AtSpiBridge::Impl::RunActions() {
    // Taken out first: an action may run a message loop that pumps again, and requests that come
    // in meanwhile gather in the emptied list instead of growing the one being walked.
    std::vector<Request> asked = std::move(requests);
    requests.clear();
    for (Request& request : asked) {
        // Asked again: the control must still be in the tree, and what was asked still there.
        if (!Find(request.control))
            continue;
        TAccessibleInfo info = DescribeAccessible(*request.control);
        request.run(info);
        // The tree is renewed after each request, since the next one may be for a control that
        // this one removed.
        Refresh();
    }
    // True when something was asked, even if its control had gone.
    return !asked.empty();
}

AtSpiBridge::AtSpiBridge() : impl_(std::make_unique<Impl>()) {}

AtSpiBridge::~AtSpiBridge() {
    // atk-bridge is shut down before the nodes it serves; when Open gave up it was not started.
    if (impl_->bridged)
        atk_bridge_adaptor_cleanup();
    impl_->nodes.clear();
    impl_->app.reset();
    // Also reached when Open fails after setting current, which lets a later Open try again.
    current = nullptr;
}

std::unique_ptr<AtSpiBridge> AtSpiBridge::Open() {
    const char* off = std::getenv("NO_AT_BRIDGE");
    if (off && std::strcmp(off, "1") == 0)
        return nullptr;
    // Without an address libdbus would launch a session bus of its own; we never start one.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && !std::getenv("AT_SPI_BUS_ADDRESS"))
        return nullptr;
    // The toolkit's root is one per process: a second presenter stays unheard.
    if (current)
        return nullptr;
    // Asked first, because atk-bridge leaks what it set up when no bus answers.
    if (!atspi_get_a11y_bus())
        return nullptr;
    std::unique_ptr<AtSpiBridge> bridge(new AtSpiBridge());
    Impl& impl = *bridge->impl_;
    // Set before atk-bridge starts, because GetRoot and the other callbacks read it.
    current = &impl;
    HookUtil();
    impl.app = std::make_unique<Node>(Kind::Application, nullptr);
    impl.app->info.Role = TAccessibleRole::Application;
    // The tree stands before atk-bridge starts, so the root it asks for already has its children.
    impl.Refresh();
    impl.bridged = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
    if (!impl.bridged)
        return nullptr;
    return bridge;
}

// One round of the GLib main loop done by hand, so that the caller's fd and GLib's own are waited
// for in a single poll. GLib requires this order: acquire, prepare, query, poll, check, dispatch,
// release.
void AtSpiBridge::Wait(int fd, int timeoutMs) {
    GMainContext* context = g_main_context_default();
    // Another thread holds the context: wait for fd alone and leave GLib's sources to that thread.
    if (!g_main_context_acquire(context)) {
        pollfd one{fd, POLLIN, 0};
        poll(&one, 1, timeoutMs);
        return;
    }
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    auto& fds = impl_->fds;
    gint timeout = -1;
    fds.resize(8);
    gint count = 0;
    for (;;) {
        // Slot 0 is kept for fd, so GLib gets the rest; the cast relies on GPollFD having the
        // layout of pollfd. The result is the number needed, which may exceed the room: 8 slots
        // leave 7, and if 9 are needed the vector grows to 10 and the query is repeated.
        count = g_main_context_query(context, priority, &timeout,
                                     reinterpret_cast<GPollFD*>(fds.data() + 1),
                                     static_cast<gint>(fds.size() - 1));
        if (count < static_cast<gint>(fds.size()))
            break;
        fds.resize(static_cast<std::size_t>(count) + 1);
    }
    fds[0] = pollfd{fd, POLLIN, 0};
    // The shorter wait wins and a negative one means no limit: 50 from GLib with 200 asked gives
    // 50, and -1 from GLib gives 200.
    const int wait = timeout < 0     ? timeoutMs
                     : timeoutMs < 0 ? timeout
                                     : std::min(timeout, timeoutMs);
    poll(fds.data(), static_cast<nfds_t>(count + 1), wait);
    g_main_context_check(context, priority, reinterpret_cast<GPollFD*>(fds.data() + 1), count);
    g_main_context_dispatch(context);
    g_main_context_release(context);
}

bool AtSpiBridge::Pump() {
    // Refreshed first, so that the questions answered in the loop below are answered from current
    // descriptions.
    impl_->Refresh();
    // Requests that came while X events kept the waits short; bounded, so that a client
    // flooding us cannot hold the message loop.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // Comes after the loop, so that requests which have just arrived are carried out in the same
    // call.
    return impl_->RunActions();
}

} // namespace fw
