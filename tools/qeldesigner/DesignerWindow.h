#pragma once
// qeldesigner's main window: the menu bar and the palette. The form being designed, the object
// inspector and the collection editor are windows of their own beside it, as one document:
// New and Open make them anew, Save and Save As write the form as qelform fmt would, the title
// carries the file name and a mark while there are unsaved changes, and closing asks whether
// to save them. Preview shows the form running, as qelform run does, in a window of its own.

#include "tools/qeldesigner/CollectionEditorWindow.h"
#include "tools/qeldesigner/FormDesigner.h"
#include "tools/qeldesigner/InspectorGrid.h"
#include "tools/qeldesigner/InspectorModel.h"
#include "tools/qeldesigner/PaletteBar.h"

#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/PopupMenu.h"
#include "qeledit/framework/design/DesignHost.h"

#include <memory>
#include <string>

namespace qeldesigner {

class TDesignerWindow : public fw::TForm {
public:
    // Opens with a new, empty form. Host holds the palette's packages and outlives the window.
    TDesignerWindow(fw::TComponent* AOwner, fw::TDesignHost& Host);
    ~TDesignerWindow() override;

    // The document's parts; valid until the next New or Open.
    TFormDesigner& FormDesigner() const { return *designer_; }
    fw::TCustomForm& DesignedForm() const { return *form_; }
    fw::TForm& InspectorWindow() const { return *inspectorWindow_; }
    TInspectorGrid& Inspector() const { return *grid_; }
    TCollectionEditorWindow& CollectionEditor() const { return *collectionEditor_; }
    TPaletteBar& Palette() const { return *palette_; }
    fw::TMainMenu& MainMenu() const { return *menu_; }
    fw::TPopupMenu& ContextMenu() const { return *contextMenu_; }
    // The form running (Preview), nullptr when none is.
    fw::TCustomForm* PreviewForm() const { return preview_.get(); }

    const std::string& FileName() const { return fileName_; }
    // "Form1.dfm - qeldesigner", with "*" in front while modified.
    std::string TitleText() const;

    // The File menu's commands. New, Open and OpenFile first ask about unsaved changes; they
    // and Save return false when cancelled or when the file could not be read or written (a
    // message box says why).
    bool New();
    bool Open();
    bool OpenFile(const std::string& Path);
    bool Save();
    bool SaveAs();
    bool SaveFile(const std::string& Path);
    void Preview();
    // Yes saves, No drops the changes, Cancel keeps the document: false for Cancel or a failed
    // save. True at once without changes.
    bool QuerySave();

protected:
    void DoShow() override;

private:
    void BuildMenu();
    // The same commands in the menu bar and in the context menu; shortcuts only in the bar.
    void AddClipboardItems(fw::TMenuItem* Parent, bool WithShortCuts);
    void AddArrangeItems(fw::TMenuItem* Parent);
    void NewDocument(const std::string& Text, const std::string& Path);
    // Frees the document's windows and models, the users first.
    void CloseDocument();
    void DocumentChanged();
    void ShowContextMenu(fw::TComponent* Component, fw::POINT Screen);
    fw::TMenuItem* AddItem(fw::TMenuItem* Parent, const std::string& Caption,
                           std::function<void()> Action, fw::TShortCut Key = 0);

    fw::TDesignHost& host_;
    fw::TMainMenu* menu_;
    fw::TPopupMenu* contextMenu_;
    TPaletteBar* palette_;
    std::string fileName_;
    bool byteOrderMark_ = false;
    // The document, freed in this order: editor and inspector windows, models, form.
    std::unique_ptr<fw::TCustomForm> form_;
    std::unique_ptr<TFormDesigner> designer_;
    std::unique_ptr<TInspectorModel> inspector_;
    std::unique_ptr<fw::TForm> inspectorWindow_;
    TInspectorGrid* grid_ = nullptr;
    std::unique_ptr<TCollectionEditorWindow> collectionEditor_;
    std::unique_ptr<fw::TCustomForm> preview_;
    std::vector<fw::TComponent*> shownSelection_; // what the inspector last followed
};

} // namespace qeldesigner
