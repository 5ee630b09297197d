// qeldesigner's windows on the headless screen: an edit with two buttons made through the
// buttons editor window, a value typed into the inspector, undone and redone by keys, the form
// saved by Ctrl+S and read back; and a picture of the whole designer.
#include "tools/qeldesigner/DesignerWindow.h"
#include "tools/qeldesigner/Palette.h"
#include "tools/qelform/Commands.h"

#include "package/QelEditD4Path.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/testing/HeadlessHarness.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/ScreenPicture.h"
#include "qeledit/framework/win/WindowPos.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace fw;
using qeldesigner::TDesignerWindow;

std::string ReadText(const std::filesystem::path& Path) {
    std::ifstream file(Path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class DesignerWindowTest : public ::testing::Test {
protected:
    DesignerWindowTest() {
        qeldesigner::BuildPalette(host_, {qel::QelEditD4Path});
        window_ = std::make_unique<TDesignerWindow>(nullptr, host_);
        window_->Show();
        harness_.Pump();
        dir_ = std::filesystem::temp_directory_path() /
               ("qeldesigner-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    ~DesignerWindowTest() override {
        window_.reset();
        harness_.Stop();
        std::filesystem::remove_all(dir_);
    }

    TCustomForm& Form() { return window_->DesignedForm(); }
    // Chooses ClassName's button on the palette and clicks the form at (X, Y).
    TControl* Place(const std::string& ClassName, int X, int Y) {
        const auto& pages = host_.Palette();
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (std::size_t b = 0; b < pages[p].Classes.size(); ++b)
                if (pages[p].Classes[b]->ClassName() == ClassName) {
                    auto& palette = window_->Palette();
                    harness_.Click(&palette, palette.Layout().Tabs[p].left + 4,
                                   palette.Layout().Tabs[p].top + 4);
                    const RECT button = palette.Layout().Buttons[b];
                    harness_.Click(&palette, button.left + 4, button.top + 4);
                }
        harness_.Click(&Form(), X, Y);
        const auto& selection = window_->FormDesigner().Selection();
        return selection.empty() ? nullptr : dynamic_cast<TControl*>(selection[0]);
    }
    // Types Text as the value of the inspector's row Path, as a person would: the row chosen
    // with the keys, Enter, the text, Enter.
    void TypeValue(const std::string& Path, const std::string& Text) {
        auto& grid = window_->Inspector();
        const int row = grid.Model().FindRow(Path);
        ASSERT_GE(row, 0) << Path;
        harness_.Click(&grid, 4, grid.Layout().Rows.top + 2); // the first row, focused
        for (int i = 0; i < row; ++i)
            harness_.Press(VK_DOWN);
        harness_.Press(VK_RETURN);
        ASSERT_TRUE(grid.Editing());
        harness_.Chord({VK_CONTROL}, 'A');
        harness_.TypeChars(Text);
        harness_.Press(VK_RETURN);
    }

    // Runs Act once a modal loop waits, as a person would answer its box.
    void Answer(std::function<void()> Act) {
        answer_ = std::move(Act);
        current_ = this;
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            current_->answer_();
        });
    }

    TDesignHost host_;
    THeadlessHarness harness_;
    std::unique_ptr<TDesignerWindow> window_;
    std::function<void()> answer_;
    static inline DesignerWindowTest* current_ = nullptr;
    std::filesystem::path dir_;
};

TEST_F(DesignerWindowTest, AnEditWithTwoButtonsMadeInTheButtonsEditorIsSavedByCtrlS) {
    const std::filesystem::path path = dir_ / "form.dfm";
    // Beside the designer's own windows, where the file puts it.
    std::ofstream(path) << "object Form1: TForm\n  Left = 300\n  Top = 140\n  Width = 400\n"
                           "  Height = 200\n  Caption = 'Order'\nend\n";
    ASSERT_TRUE(window_->OpenFile(path.string()));
    harness_.Pump();
    EXPECT_EQ(window_->Caption(), "form.dfm - qeldesigner");

    TControl* edit = Place("TQelEdit", 16, 16);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(window_->Caption(), "*form.dfm - qeldesigner");
    // The double-click is the edit's editor's Edit: the handler of its default event.
    harness_.DoubleClick(edit, 4, 4);
    auto& grid = window_->Inspector();
    grid.Model().SetPage(qeldesigner::TInspectorModel::TPage::Events);
    EXPECT_EQ(grid.Model().Rows()[static_cast<std::size_t>(grid.Model().FindRow("OnChange"))].Value,
              "QelEdit1Change");
    grid.Model().SetPage(qeldesigner::TInspectorModel::TPage::Properties);
    // The context menu lists the editor's verbs; its accelerator runs the buttons editor.
    harness_.Click(edit, 4, 4, MouseButton::Right);
    ASSERT_GT(window_->ContextMenu().Items()->Count(), 0);
    EXPECT_EQ(window_->ContextMenu().Items()->Items(0)->Caption(), "&Buttons editor");
    harness_.Press('B');
    auto& editor = window_->CollectionEditor();
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(editor.Caption(), "Editing QelEdit1.QelButtons");
    harness_.Click(editor.AddButton(), 5, 5);
    harness_.Click(editor.AddButton(), 5, 5);
    ASSERT_EQ(editor.Model()->Count(), 2);
    // The second item is chosen; the inspector shows it.
    TypeValue("QelWidth", "21");
    EXPECT_EQ(window_->Inspector().Status(), "");
    harness_.Click(editor.UpButton(), 5, 5);
    EXPECT_EQ(editor.Model()->Selected(), 0);

    // Back to the edit itself in the inspector through the form, then a typed Text.
    harness_.Click(&Form(), 300, 150);
    harness_.Click(edit, 4, 4);
    TypeValue("Left", "40");
    EXPECT_EQ(dynamic_cast<TControl*>(Form().FindComponent("QelEdit1"))->Left(), 40);
    // A value typed wrong: the editor's error, and the old value.
    TypeValue("Left", "forty");
    EXPECT_NE(window_->Inspector().Status(), "");
    EXPECT_EQ(dynamic_cast<TControl*>(Form().FindComponent("QelEdit1"))->Left(), 40);

    // Undo the move by keys on the form, redo it.
    harness_.Click(&Form(), 300, 150);
    harness_.Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(dynamic_cast<TControl*>(Form().FindComponent("QelEdit1"))->Left(), 16);
    harness_.Chord({VK_CONTROL}, 'Y');
    EXPECT_EQ(dynamic_cast<TControl*>(Form().FindComponent("QelEdit1"))->Left(), 40);

    harness_.Chord({VK_CONTROL}, 'S');
    EXPECT_EQ(window_->Caption(), "form.dfm - qeldesigner");
    const std::string saved = ReadText(path);
    // The moved button first, with its width; the handler by name; the edit where typed.
    EXPECT_EQ(saved, "object Form1: TForm\n"
                     "  Left = 300\n"
                     "  Top = 140\n"
                     "  Width = 400\n"
                     "  Height = 200\n"
                     "  Caption = 'Order'\n"
                     "  ClientHeight = 200\n"
                     "  ClientWidth = 400\n"
                     "  ShowHint = False\n"
                     "  object QelEdit1: TQelEdit\n"
                     "    Left = 40\n"
                     "    Top = 16\n"
                     "    Width = 121\n"
                     "    Height = 21\n"
                     "    QelButtons = <\n"
                     "      item\n"
                     "        QelWidth = 21\n"
                     "      end\n"
                     "      item\n"
                     "      end>\n"
                     "    TabOrder = 0\n"
                     "    Text = 'QelEdit1'\n"
                     "    OnChange = QelEdit1Change\n"
                     "  end\n"
                     "end\n")
        << saved;
    // What was saved is what qelform fmt writes of it.
    std::ostringstream formatted, err;
    ASSERT_EQ(qelform::Format(path.string(), false, formatted, err), 0) << err.str();
    EXPECT_EQ(formatted.str(), saved);
}

TEST_F(DesignerWindowTest, ThePaletteHasAPagePerRegisteredPageAndHintsTheClassNames) {
    auto& palette = window_->Palette();
    const auto pages = host_.Palette();
    ASSERT_EQ(palette.Layout().Tabs.size(), pages.size());
    EXPECT_EQ(pages.back().Name, "QelEdit");
    // The package's page: one button a class, the pointer over it shows the class's name.
    const int last = static_cast<int>(pages.size()) - 1;
    harness_.Click(&palette, palette.Layout().Tabs[static_cast<std::size_t>(last)].left + 4, 4);
    EXPECT_EQ(palette.PageIndex(), last);
    const auto buttons = palette.Layout().Buttons;
    ASSERT_EQ(buttons.size(), pages.back().Classes.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        harness_.MouseMove(&palette, buttons[i].left + 3, buttons[i].top + 3);
        EXPECT_EQ(palette.Hint(), pages.back().Classes[i]->ClassName());
    }
    // The keys choose too: Left wraps to the last button, Space takes it.
    harness_.Press(VK_LEFT);
    harness_.Press(VK_SPACE);
    EXPECT_EQ(window_->FormDesigner().PaletteClass(), pages.back().Classes.back());
}

TEST_F(DesignerWindowTest, TheInspectorsDropDownsWorkByKeys) {
    TControl* file = Place("TQelFilenameEdit", 16, 16);
    ASSERT_NE(file, nullptr);
    Place("TOpenDialog", 40, 240);
    Place("TOpenDialog", 80, 240);
    harness_.Click(file, 4, 4);
    auto& grid = window_->Inspector();
    ASSERT_EQ(grid.Model().Instance(), file);
    const TVirtualKey f4 = 0x73;
    struct TCase {
        const char* row;
        bool byAlt; // Alt+Down opens, else F4
        std::vector<TVirtualKey> keys;
        const char* value;
    } cases[] = {
        // The arrows step from the current value.
        {"Enabled", true, {VK_UP, VK_RETURN}, "False"},
        {"Enabled", false, {VK_DOWN, VK_RETURN}, "True"}, // from False, one down
        {"Enabled", true, {VK_UP, VK_ESCAPE}, "True"},    // Esc keeps
        // Sorted ecLowerCase, ecNormal, ecUpperCase; the arrows wrap at either end.
        {"CharCase", false, {VK_DOWN, VK_DOWN, VK_RETURN}, "ecLowerCase"},
        {"CharCase", true, {VK_UP, VK_RETURN}, "ecUpperCase"},
        {"CharCase", false, {VK_UP, VK_RETURN}, "ecNormal"},
        {"Color", false, {VK_DOWN, VK_RETURN}, "clWindowFrame"},
        {"Color", true, {VK_DOWN, VK_UP, VK_UP, VK_RETURN}, "clWindow"},
        // No reference yet: nothing is highlighted, Down takes the first, Up the last.
        {"QelOpenDialog", false, {VK_UP, VK_RETURN}, "OpenDialog2"},
        {"QelOpenDialog", true, {VK_UP, VK_ESCAPE}, "OpenDialog2"},
        {"QelOpenDialog", true, {VK_UP, VK_RETURN}, "OpenDialog1"},
    };
    harness_.Click(&grid, grid.Layout().NameWidth - 4, grid.Layout().Rows.top + 2); // focused
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.row);
        const int row = grid.Model().FindRow(c.row);
        ASSERT_GE(row, 0);
        harness_.Press(VK_HOME);
        for (int i = 0; i < row; ++i)
            harness_.Press(VK_DOWN);
        ASSERT_EQ(grid.Selected(), row);
        if (c.byAlt)
            harness_.Chord({VK_MENU}, VK_DOWN);
        else
            harness_.Press(f4);
        ASSERT_TRUE(MenuIsOpen());
        for (const TVirtualKey key : c.keys)
            harness_.Press(key);
        EXPECT_FALSE(MenuIsOpen());
        EXPECT_EQ(grid.Selected(), row) << "the keys the menu took did not move the rows";
        EXPECT_EQ(grid.Model().Rows()[static_cast<std::size_t>(row)].Value, c.value);
        EXPECT_TRUE(grid.Focused());
    }
}

TEST_F(DesignerWindowTest, ThePackagesButtonsShowTheirPaletteBitmaps) {
    const qeldesigner::TPaletteImages images = qeldesigner::LoadPaletteImages(host_);
    const auto pages = host_.Palette();
    // Each of the package's classes has one in its module; the framework's own have none.
    for (const auto& page : pages)
        for (const TClass c : page.Classes)
            EXPECT_EQ(images.count(c), page.Name == "QelEdit" ? 1u : 0u) << c->ClassName();
    auto& palette = window_->Palette();
    palette.SetPageIndex(static_cast<int>(pages.size()) - 1);
    window_->Inspector().SetFocus(); // the palette's focus frame would lie over a picture
    harness_.Pump();
    const auto buttons = palette.Layout().Buttons;
    ASSERT_EQ(buttons.size(), pages.back().Classes.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        TBitmap& image = *images.at(pages.back().Classes[i]);
        SCOPED_TRACE(pages.back().Classes[i]->ClassName());
        const RECT b = buttons[i];
        ASSERT_GE(b.right - b.left, image.Width());
        ASSERT_GE(b.bottom - b.top, image.Height());
        // The picture centred on the button, its background colour left out.
        // The window's backing store holds its menu bar too: window coordinates.
        RECT window{};
        GetWindowRect(window_->Handle(), &window);
        POINT origin = palette.ClientToScreen(
            POINT{(b.left + b.right - image.Width()) / 2, (b.top + b.bottom - image.Height()) / 2});
        origin.x -= window.left;
        origin.y -= window.top;
        const TColor clear = image.TransparentColor();
        int drawn = 0, wrong = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const TColor c = image.Canvas().Pixels(x, y);
                const std::uint32_t shown =
                    harness_.Pixel(window_.get(), origin.x + x, origin.y + y);
                const std::uint32_t face = ColorToRGB(clBtnFace);
                const std::uint32_t want =
                    c == clear ? (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face)
                               : (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                drawn += c != clear;
                wrong += shown != want;
            }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DesignerWindowTest, ClosingWithUnsavedChangesAsksWhetherToSaveThem) {
    const std::filesystem::path path = dir_ / "close.dfm";
    const std::string original = "object Form1: TForm\n  Left = 300\n  Top = 140\nend\n";
    struct TCase {
        TVirtualKey answer;
        bool closed;
        bool saved;
    } cases[] = {{VK_ESCAPE, false, false}, {'N', true, false}, {'Y', true, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.answer);
        std::ofstream(path, std::ios::trunc) << original;
        window_->Show();
        window_->FormDesigner().SetModified(false); // what the case before left
        ASSERT_TRUE(window_->OpenFile(path.string()));
        ASSERT_NE(Place("TButton", 16, 16), nullptr);
        std::string asked;
        Answer([&] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* box = dynamic_cast<TMessageForm*>(Screen->Forms(i));
                    box && box->Visible())
                    asked = box->Message();
            harness_.Press(c.answer);
        });
        // As the window manager closes a window.
        SendMessageA(window_->Handle(), WM_CLOSE, 0, 0);
        harness_.Pump();
        EXPECT_EQ(asked, "Save changes to close.dfm?");
        EXPECT_EQ(window_->Visible(), !c.closed);
        EXPECT_EQ(ReadText(path).find("Button1") != std::string::npos, c.saved);
    }
}

TEST_F(DesignerWindowTest, PreviewRunsTheFormAsAtRunTime) {
    Place("TQelEdit", 16, 16);
    harness_.Click(&window_->Palette(), 700, 40);
    harness_.Press(0x78); // F9
    TCustomForm* running = window_->PreviewForm();
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->Visible());
    auto* edit = dynamic_cast<TControl*>(running->FindComponent("QelEdit1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->ComponentState().Contains(csDesigning));
    // It takes input as a running edit does; the designed one is left as it was.
    harness_.Click(edit, 30, 5);
    harness_.Press(VK_END);
    harness_.TypeChars("!");
    EXPECT_EQ(edit->Text(), "QelEdit1!");
    EXPECT_EQ(dynamic_cast<TControl*>(Form().FindComponent("QelEdit1"))->Text(), "QelEdit1");
}

TEST_F(DesignerWindowTest, PictureOfTheDesignerWithThePackagesEdits) {
    TControl* box = Place("TGroupBox", 8, 8);
    ASSERT_NE(box, nullptr);
    box->SetBounds(8, 8, 380, 200);
    box->SetCaption("Customer");
    Place("TLabel", 24, 40)->SetCaption("Name");
    Place("TQelEdit", 96, 36)->SetWidth(260);
    Place("TLabel", 24, 80)->SetCaption("Photo");
    TControl* file = Place("TQelFilenameEdit", 96, 76);
    file->SetWidth(260);
    Place("TButton", 304, 232);
    Place("TOpenDialog", 40, 240);
    harness_.Click(file, 4, 4);
    const int dialog = window_->Inspector().Model().FindRow("QelOpenDialog");
    ASSERT_GE(dialog, 0);
    ASSERT_EQ(window_->Inspector().Model().SetValue(dialog, "OpenDialog1"), "");
    // The package's page on the palette, for the picture.
    window_->Palette().SetPageIndex(static_cast<int>(host_.Palette().size()) - 1);
    harness_.Pump();
    WritePng(ComposeScreen(8),
             (std::filesystem::temp_directory_path() / "qeldesigner.png").string());
    // A filled handle at each corner of the selected edit, above the group box it lies in.
    const COLORREF text = ColorToRGB(clWindowText);
    const std::uint32_t handle = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    for (const POINT corner : {POINT{0, 0}, POINT{file->Width(), file->Height()}}) {
        const POINT p = Form().ScreenToClient(file->ClientToScreen(corner));
        EXPECT_EQ(harness_.Pixel(&Form(), p.x, p.y), handle) << p.x << ", " << p.y;
    }
    // The inspector shows it.
    const auto& grid = window_->Inspector();
    EXPECT_EQ(grid.Model().Instance(), file);
    EXPECT_EQ(grid.Model().Rows()[static_cast<std::size_t>(grid.Model().FindRow("Width"))].Value,
              "260");
}

} // namespace
