/*
 * Runs the designer's main window and the one document it holds. NewDocument builds the form, its
 * designer, the inspector and the collection editor and wires them together with callbacks;
 * CloseDocument takes them down again. Each change in the designer arrives at DocumentChanged,
 * which brings title, palette, inspector and collection editor up to date. The file commands go
 * through QuerySave before they replace the document, and form text is what passes between files,
 * designer and preview.
 */
#include "tools/qeldesigner/DesignerWindow.h"

#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/classes/FormFileLexer.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/Dialogs.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/win/Input.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qeldesigner {

using namespace fw;

namespace {

constexpr TVirtualKey kPreviewKey = 0x78; // F9, as the IDEs run
// Where the document's windows open, below the main window.
constexpr int kDocumentTop = 104;
constexpr const char* kFilter = "Form files (*.dfm)|*.dfm|All files|*";

TShortCut Ctrl(TVirtualKey Key) {
    return ShortCut(Key, TShiftState{ssCtrl});
}

} // namespace

// The menus and the palette must exist before NewDocument, whose last step, DocumentChanged, uses
// the palette. The callbacks capture this and read designer_ when they run, so they go on working
// after New or Open has put another designer in its place.
TDesignerWindow::TDesignerWindow(TComponent* AOwner, TDesignHost& Host)
    : TForm(AOwner), host_(Host) {
    SetBorderStyle(bsSizeable);
    SetBounds(0, 0, 760, 110);
    menu_ = new TMainMenu(this);
    contextMenu_ = new TPopupMenu(this);
    palette_ = new TPaletteBar(this);
    palette_->SetParent(this);
    palette_->SetAlign(alTop);
    palette_->SetPages(host_.Palette(), LoadPaletteImages(host_));
    palette_->OnChoose = [this](TClass c) { designer_->SetPaletteClass(c); };
    BuildMenu();
    SetMenu(menu_);
    SetOnCloseQuery([this](TObject*, bool& canClose) { canClose = QuerySave(); });
    NewDocument("", "");
}

TDesignerWindow::~TDesignerWindow() {
    CloseDocument();
}

// The inspector window owns the grid, which refers to the inspector model, which refers to the
// designer, which refers to the form; each is freed before what it refers to. grid_ is a plain
// pointer into the inspector window and is not valid again until NewDocument sets it.
void TDesignerWindow::CloseDocument() {
    preview_.reset();
    collectionEditor_.reset();
    inspectorWindow_.reset();
    inspector_.reset();
    designer_.reset();
    form_.reset();
}

TMenuItem* TDesignerWindow::AddItem(TMenuItem* Parent, const std::string& Caption,
                                    std::function<void()> Action, TShortCut Key) {
    auto* item = new TMenuItem(this);
    item->SetCaption(Caption);
    item->SetShortCut(Key);
    // Separators and submenu heads come without an action and get no click handler.
    if (Action)
        item->SetOnClick([Action](TObject*) { Action(); });
    Parent->Add(item);
    return item;
}

void TDesignerWindow::BuildMenu() {
    TMenuItem* file = AddItem(menu_->Items(), "&File", nullptr);
    AddItem(
        file, "&New", [this] { New(); }, Ctrl('N'));
    AddItem(
        file, "&Open...", [this] { Open(); }, Ctrl('O'));
    AddItem(
        file, "&Save", [this] { Save(); }, Ctrl('S'));
    AddItem(file, "Save &As...", [this] { SaveAs(); });
    AddItem(file, "-", nullptr);
    AddItem(
        file, "&Preview", [this] { Preview(); }, ShortCut(kPreviewKey, {}));
    AddItem(file, "-", nullptr);
    AddItem(file, "E&xit", [this] { Close(); });
    TMenuItem* edit = AddItem(menu_->Items(), "&Edit", nullptr);
    AddItem(
        edit, "&Undo", [this] { designer_->Undo(); }, Ctrl('Z'));
    AddItem(
        edit, "&Redo", [this] { designer_->Redo(); }, Ctrl('Y'));
    AddItem(edit, "-", nullptr);
    AddClipboardItems(edit, true);
    AddArrangeItems(AddItem(menu_->Items(), "&Arrange", nullptr));
}

void TDesignerWindow::AddClipboardItems(TMenuItem* Parent, bool WithShortCuts) {
    // A shortcut of 0 stands for none, the same value AddItem takes by default.
    const auto key = [WithShortCuts](TVirtualKey k) { return WithShortCuts ? Ctrl(k) : 0; };
    AddItem(
        Parent, "Cu&t", [this] { designer_->CutSelection(); }, key('X'));
    AddItem(
        Parent, "&Copy", [this] { designer_->CopySelection(); }, key('C'));
    AddItem(
        Parent, "&Paste", [this] { designer_->Paste(); }, key('V'));
    AddItem(Parent, "&Delete", [this] { designer_->DeleteSelection(); });
}

void TDesignerWindow::AddArrangeItems(TMenuItem* Parent) {
    AddItem(Parent, "Align &lefts", [this] { designer_->AlignLefts(); });
    AddItem(Parent, "Align &tops", [this] { designer_->AlignTops(); });
    AddItem(Parent, "Same &width", [this] { designer_->SameWidth(); });
    AddItem(Parent, "&Centre in parent", [this] { designer_->CentreInParent(); });
    AddItem(Parent, "-", nullptr);
    AddItem(Parent, "&Bring to front", [this] { designer_->BringToFront(); });
    AddItem(Parent, "&Send to back", [this] { designer_->SendToBack(); });
}

void TDesignerWindow::DoShow() {
    // Only the shown window knows how high its menu bar is.
    SetClientHeight(palette_->Height());
    TForm::DoShow();
}

// --- the document -------------------------------------------------------------------------

void TDesignerWindow::NewDocument(const std::string& Text, const std::string& Path) {
    CloseDocument();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBorderStyle(bsSizeable);
    designer_ = std::make_unique<TFormDesigner>(host_, *form_);
    if (Text.empty()) {
        form_->SetName("Form1");
        form_->SetCaption("Form1");
        form_->SetBounds(Left() + 280, Top() + kDocumentTop, 420, 300);
    } else {
        designer_->Load(Text);
    }
    fileName_ = Path;

    inspector_ = std::make_unique<TInspectorModel>(*designer_);
    inspectorWindow_ = std::make_unique<TForm>(nullptr);
    inspectorWindow_->SetBorderStyle(bsSizeable);
    inspectorWindow_->SetCaption("Object Inspector");
    inspectorWindow_->SetBounds(Left(), Top() + kDocumentTop, 264, 420);
    grid_ = new TInspectorGrid(inspectorWindow_.get(), *inspector_);
    grid_->SetParent(inspectorWindow_.get());
    grid_->SetAlign(alClient);
    // The form is not among its own components, so its name is compared first; FindComponent would
    // not find it. A name that fits nothing leaves the selection alone.
    grid_->OnSelectComponent = [this](const std::string& name) {
        TComponent* c =
            CompareText(name, form_->Name()) == 0 ? form_.get() : form_->FindComponent(name);
        if (c != nullptr)
            designer_->Select(c);
    };

    collectionEditor_ = std::make_unique<TCollectionEditorWindow>(nullptr, *designer_);
    // The form opens at 280 with a width of 420 and so ends at 700; 280 + 440 = 720 leaves a gap
    // of 20 pixels beside it.
    collectionEditor_->SetBounds(Left() + 280 + 440, Top() + kDocumentTop, 300, 220);
    collectionEditor_->OnSelectItem = [this](TPersistent* item, TComponent* component) {
        if (item != nullptr)
            inspector_->Inspect(item, component);
        else
            inspector_->Inspect(designer_->Selection().empty() ? form_.get()
                                                               : designer_->Selection()[0]);
        grid_->Reload();
    };

    // OnChanged is connected only now because DocumentChanged uses the inspector, the grid and the
    // collection editor. The change that Load reported above therefore went nowhere, and the call
    // at the end of this method makes up for it.
    designer_->OnChanged = [this] { DocumentChanged(); };
    designer_->OnContextMenu = [this](TComponent* c, POINT p) { ShowContextMenu(c, p); };
    designer_->OnEditCollection = [this](TComponent* c, const std::string& property) {
        collectionEditor_->Open(c, property);
        collectionEditor_->Show();
    };
    designer_->OnUnhandledKey = [this](WORD key) {
        return menu_->IsShortCut(ShortCut(key, GetShiftState()));
    };

    // The remembered pointers belong to the form just freed. With both selections empty,
    // DocumentChanged sees no difference and only refreshes, so the inspector has to be given the
    // new form here.
    shownSelection_.clear();
    inspector_->Inspect(form_.get());
    form_->Show();
    inspectorWindow_->Show();
    DocumentChanged();
}

std::string TDesignerWindow::TitleText() const {
    const std::string name =
        fileName_.empty() ? "Untitled" : std::filesystem::path(fileName_).filename().string();
    return (designer_ != nullptr && designer_->IsModified() ? "*" : "") + name + " - qeldesigner";
}

void TDesignerWindow::DocumentChanged() {
    SetCaption(TitleText());
    palette_->SetChosen(designer_->PaletteClass());
    // The inspector follows the selection (without one it shows the form); while the selection
    // stays, it keeps what it shows, such as the collection editor's item.
    const auto& selection = designer_->Selection();
    // The vectors are compared by pointer and by order, so the same components chosen in another
    // order also count as a new selection. The inspector shows the first one.
    if (selection != shownSelection_) {
        shownSelection_ = selection;
        inspector_->Inspect(selection.empty() ? form_.get() : selection[0]);
    } else {
        inspector_->Refresh();
    }
    if (collectionEditor_->Visible())
        collectionEditor_->Reload();
    grid_->Reload();
}

void TDesignerWindow::ShowContextMenu(TComponent* Component, POINT Screen) {
    // The loop ends because a deleted item takes itself out of its parent, which makes the next
    // one item 0.
    while (contextMenu_->Items()->Count() > 0)
        delete contextMenu_->Items()->Items(0);
    const std::vector<std::string> verbs = designer_->Verbs(Component);
    for (std::size_t i = 0; i < verbs.size(); ++i)
        AddItem(contextMenu_->Items(), verbs[i],
                [this, Component, i] { designer_->ExecuteVerb(Component, static_cast<int>(i)); });
    if (!verbs.empty())
        AddItem(contextMenu_->Items(), "-", nullptr);
    AddArrangeItems(contextMenu_->Items());
    AddItem(contextMenu_->Items(), "-", nullptr);
    AddClipboardItems(contextMenu_->Items(), false);
    contextMenu_->Popup(Screen.x, Screen.y);
}

// --- files --------------------------------------------------------------------------------

bool TDesignerWindow::QuerySave() {
    if (designer_ == nullptr || !designer_->IsModified())
        return true;
    const std::string name =
        fileName_.empty() ? "Untitled" : std::filesystem::path(fileName_).filename().string();
    switch (MessageDlg("Save changes to " + name + "?", mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // The result of Save is passed on, so a cancelled file dialog or a failed write also stops
        // the close, New or Open that asked.
        return Save();
    case mrNo:
        return true;
    default:
        return false;
    }
}

bool TDesignerWindow::New() {
    if (!QuerySave())
        return false;
    // The mark may change only after QuerySave, which can still write the old document and needs
    // the old mark for it.
    byteOrderMark_ = false;
    NewDocument("", "");
    return true;
}

bool TDesignerWindow::Open() {
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("Open form");
    dialog.SetFilter(kFilter);
    dialog.SetOptions(TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    return dialog.Execute() && OpenFile(dialog.FileName());
}

bool TDesignerWindow::OpenFile(const std::string& Path) {
    if (!QuerySave())
        return false;
    // Read as qelform reads it; what the designer edits is that form written out again.
    std::ostringstream err;
    int status = 0;
    const std::unique_ptr<TCustomForm> loaded = qelform::LoadForm(Path, err, status);
    // The file is read completely before the current document is touched, so one that cannot be
    // read leaves the open document in place.
    if (loaded == nullptr) {
        ShowMessage(Trim(err.str()));
        return false;
    }
    const std::string text = WriteComponent(*loaded);
    byteOrderMark_ = qelform::StartsWithByteOrderMark(Path);
    NewDocument(text, Path);
    return true;
}

bool TDesignerWindow::Save() {
    return fileName_.empty() ? SaveAs() : SaveFile(fileName_);
}

bool TDesignerWindow::SaveAs() {
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("Save form as");
    dialog.SetFilter(kFilter);
    dialog.SetDefaultExt("dfm");
    if (!fileName_.empty())
        dialog.SetFileName(fileName_);
    return dialog.Execute() && SaveFile(dialog.FileName());
}

bool TDesignerWindow::SaveFile(const std::string& Path) {
    std::ofstream file(Path, std::ios::binary | std::ios::trunc);
    // The binary mode above keeps the line ends just as FormText gives them. The mark, when the
    // opened file had one, goes in front again.
    file << (byteOrderMark_ ? std::string(kUtf8ByteOrderMark) : std::string())
         << designer_->FormText();
    // Flushing brings out a write error now rather than in the destructor, and a file that could
    // not be opened fails here too. Name and modified state change only after this test.
    if (!file.flush()) {
        ShowMessage("Cannot write " + Path);
        return false;
    }
    // The name is set first, since SetModified leads to DocumentChanged, which builds the title
    // from it.
    fileName_ = Path;
    designer_->SetModified(false);
    return true;
}

void TDesignerWindow::Preview() {
    TFormReadOptions options;
    options.KeepUnknownHandlers = true;
    preview_.reset();
    TComponent* running = ReadComponent(designer_->FormText(), nullptr, nullptr, options);
    // The text is read into a separate set of components, so using the preview does not alter the
    // designed form. If the root is no form, the cast gives nullptr and the object is still owned
    // here and must be deleted.
    preview_.reset(dynamic_cast<TCustomForm*>(running));
    if (preview_ == nullptr) {
        delete running;
        return;
    }
    preview_->SetCaption(preview_->Caption() + " (preview)");
    preview_->Show();
}

} // namespace qeldesigner
