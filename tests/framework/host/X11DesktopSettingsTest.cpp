// The desktop's settings as the settings manager and the X resources give them, and the screen
// resolution the live presenter takes from them.

#include "qeledit/framework/host/X11DesktopSettings.h"

// Before the X headers, whose Bool macro the property tables would meet.
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/draw/Style.h"

#include "LiveX11Fixture.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <cstdlib>
#include <vector>

using namespace fw;

namespace {

// An _XSETTINGS_SETTINGS property as a settings manager writes it.
class TSettingsBytes {
public:
    // The header takes 12 bytes: the byte order (1 for MSB first) with three unused bytes, the
    // serial, and the count at offset 8, which Head rewrites later.
    explicit TSettingsBytes(bool MsbFirst) : msb_(MsbFirst) {
        bytes_ = {static_cast<unsigned char>(MsbFirst ? 1 : 0), 0, 0, 0};
        Card32(7); // serial
        Card32(0); // count, set as settings are added
    }
    // The adding methods return the object itself, so that settings can be chained as Desktop
    // does.
    TSettingsBytes& Int(const std::string& Name, int Value) {
        Head(0, Name);
        Card32(static_cast<std::uint32_t>(Value));
        return *this;
    }
    TSettingsBytes& Text(const std::string& Name, const std::string& Value) {
        Head(1, Name);
        // The length written is that of the text alone; the zeros that Padded adds are not counted
        // in it.
        Card32(static_cast<std::uint32_t>(Value.size()));
        Padded(Value);
        return *this;
    }
    TSettingsBytes& Color(const std::string& Name, TXSettingColor C) {
        Head(2, Name);
        // The format stores blue before green, unlike the usual order. The sample colour has a
        // different value in each channel, so a reader that swaps two of them fails the
        // comparison.
        for (unsigned v : {C.red, C.blue, C.green, C.alpha})
            Card16(v);
        return *this;
    }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

private:
    // Starts a setting and counts it by patching the header in place, so the bytes are complete
    // after each added setting. With the first setting, offsets 8 to 11 become 0 0 0 1 for MSB
    // first and 1 0 0 0 for LSB first.
    void Head(unsigned char Type, const std::string& Name) {
        ++count_;
        const std::size_t at = 8;
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(msb_ ? count_ >> (8 * (3 - i)) : count_ >> (8 * i));
        bytes_.push_back(Type);
        bytes_.push_back(0);
        Card16(static_cast<unsigned>(Name.size()));
        Padded(Name);
        Card32(3); // last change
    }
    // Writes the high byte first for MSB order: 0x3584 goes out as 35 84, otherwise as 84 35.
    void Card16(unsigned v) {
        const unsigned char a = static_cast<unsigned char>(v >> 8),
                            b = static_cast<unsigned char>(v);
        bytes_.push_back(msb_ ? a : b);
        bytes_.push_back(msb_ ? b : a);
    }
    void Card32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<unsigned char>(msb_ ? v >> (8 * (3 - i)) : v >> (8 * i)));
    }
    void Padded(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        // Padding goes by the size of the whole buffer, which works because strings start at a
        // multiple of four. The 7 bytes of "Xft/DPI" get one zero, the 12 of "Gtk/FontName" none.
        while (bytes_.size() % 4 != 0)
            bytes_.push_back(0);
    }

    bool msb_;
    std::uint32_t count_ = 0;
    std::vector<unsigned char> bytes_;
};

// Sample settings with at least one of each value type. Xft/DPI is in 1024ths of a dot per inch,
// so 144 * 1024 stands for 144.
TSettingsBytes Desktop(bool MsbFirst) {
    TSettingsBytes b(MsbFirst);
    b.Int("Xft/DPI", 144 * 1024)
        .Text("Net/ThemeName", "Adwaita-dark")
        .Text("Gtk/FontName", "Cantarell 11")
        .Int("Xft/Antialias", 1)
        .Color("Gtk/Accent", {0x3584, 0xe4e4, 0x1212, 0xffff});
    return b;
}

TEST(XSettings, EitherByteOrderReadsTheSameSettings) {
    for (bool msb : {false, true}) {
        SCOPED_TRACE(msb ? "MSB first" : "LSB first");
        // Bytes returns a reference into the temporary, so the vector is copied here before the
        // temporary is gone.
        const std::vector<unsigned char> bytes = Desktop(msb).Bytes();
        const std::optional<TXSettings> s = ParseXSettings(bytes.data(), bytes.size());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size(), 5u);
        // Reading a value as the wrong type throws, as does a missing name, so these lines check
        // the stored type as well as the value.
        EXPECT_EQ(std::get<int>(s->at("Xft/DPI")), 144 * 1024);
        EXPECT_EQ(std::get<std::string>(s->at("Net/ThemeName")), "Adwaita-dark");
        EXPECT_EQ(std::get<std::string>(s->at("Gtk/FontName")), "Cantarell 11");
        EXPECT_EQ(std::get<TXSettingColor>(s->at("Gtk/Accent")),
                  (TXSettingColor{0x3584, 0xe4e4, 0x1212, 0xffff}));
    }
}

TEST(XSettings, DataCutShortOrMalformedIsNoSettings) {
    const std::vector<unsigned char> bytes = Desktop(false).Bytes();
    // Every length short of the whole leaves some field unfinished.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ParseXSettings(bytes.data(), size)) << size;
    std::vector<unsigned char> badOrder = bytes;
    // The first byte names the byte order, and only 0 and 1 are used for it.
    badOrder[0] = 2;
    EXPECT_FALSE(ParseXSettings(badOrder.data(), badOrder.size()));
    std::vector<unsigned char> badType = bytes;
    badType[12] = 9; // the first setting's type
    EXPECT_FALSE(ParseXSettings(badType.data(), badType.size()));
    std::vector<unsigned char> hugeName = bytes;
    // The name's length sits at offsets 14 and 15, after the 12-byte header, the type and one
    // unused byte. With both bytes 0xFF it reads 65535 in either byte order.
    hugeName[14] = hugeName[15] = 0xFF; // a name longer than the data
    EXPECT_FALSE(ParseXSettings(hugeName.data(), hugeName.size()));
    EXPECT_FALSE(ParseXSettings(nullptr, 0));
}

TEST(XSettings, TheResolutionComesFromXSettingsThenTheResources) {
    const struct {
        const char* name;
        std::optional<TXSettings> settings;
        const char* resources;
        // Empty where neither source gives a usable number; the caller then has no resolution to
        // apply.
        std::optional<double> dpi;
    } cases[] = {
        {"settings win", TXSettings{{"Xft/DPI", 120 * 1024}}, "Xft.dpi:\t192\n", 120.0},
        {"resources", std::nullopt, "Xft.antialias:\t1\nXft.dpi:\t192\n", 192.0},
        {"resources when the settings lack it", TXSettings{{"Net/ThemeName", std::string("x")}},
         "  Xft.dpi :  144.5\n", 144.5},
        {"a general dpi", std::nullopt, "*dpi: 110\n", 110.0},
        {"Xft.dpi before a general one", std::nullopt, "Xft.dpi: 96\n*dpi: 110\n", 96.0},
        {"nothing", std::nullopt, "", std::nullopt},
        {"not a number", std::nullopt, "Xft.dpi: large\n", std::nullopt},
        {"not positive", std::nullopt, "Xft.dpi: -3\n", std::nullopt},
        {"a string where a number belongs", TXSettings{{"Xft/DPI", std::string("96")}}, "",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The doubles are compared exactly, which holds because whole numbers and 144.5 have exact
        // binary forms.
        EXPECT_EQ(DesktopDotsPerInch(c.settings, c.resources), c.dpi);
    }
}

TEST(XSettings, AStringSettingIsReadOnlyWhereItIsAString) {
    const std::optional<TXSettings> desktop =
        ParseXSettings(Desktop(false).Bytes().data(), Desktop(false).Bytes().size());
    ASSERT_TRUE(desktop);
    EXPECT_EQ(XSettingString(desktop, "Net/ThemeName"), "Adwaita-dark");
    EXPECT_EQ(XSettingString(desktop, "Gtk/FontName"), "Cantarell 11");
    // A setting of another type gives the same empty text as one that is absent, so a caller needs
    // no check of its own.
    EXPECT_EQ(XSettingString(desktop, "Xft/DPI"), "") << "an integer";
    EXPECT_EQ(XSettingString(desktop, "Gtk/CursorThemeName"), "") << "not there";
    EXPECT_EQ(XSettingString(std::nullopt, "Net/ThemeName"), "") << "no settings manager";
}

// The presenter takes the desktop's resolution when it opens, unless QEL_SCALE says otherwise.
class LiveDesktopResolution : public live::LiveX11 {
protected:
    // The root window's property, the environment variable and the application's theme and style
    // all outlive a test, so each is put back here. Destroying the manager's window also gives up
    // the selection it owns.
    void TearDown() override {
        Display* d = user_;
        XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "RESOURCE_MANAGER", False));
        if (manager_ != None)
            XDestroyWindow(d, manager_);
        XSync(d, False);
        unsetenv("QEL_SCALE");
        Application->SetDesktopTheme("");
        Application->SetStyle("classic");
        LiveX11::TearDown();
        // Comes after the base teardown, so that the following tests start from the design
        // resolution.
        SetScreenPixelsPerInch(kDesignPixelsPerInch);
    }
    void SetResources(const std::string& Text) {
        Display* d = user_;
        XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "RESOURCE_MANAGER", False),
                        XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Text.data()),
                        static_cast<int>(Text.size()));
        // The presenter reads over another connection, so the server must have handled this change
        // before the presenter opens.
        XSync(d, False);
    }
    // Becomes the settings manager of screen 0 with these settings.
    void ManageSettings(const TSettingsBytes& Settings) {
        Display* d = user_;
        // The window is never mapped; it only carries the property and owns the selection.
        manager_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom property = XInternAtom(d, "_XSETTINGS_SETTINGS", False);
        // The settings are in place before the selection is claimed, so a client that finds the
        // owner finds its settings too. The property's atom serves as its type as well.
        XChangeProperty(d, manager_, property, property, 8, PropModeReplace,
                        Settings.Bytes().data(), static_cast<int>(Settings.Bytes().size()));
        XSetSelectionOwner(d, XInternAtom(d, "_XSETTINGS_S0", False), manager_, CurrentTime);
        XSync(d, False);
    }
    // Closes first, because opening an open presenter is refused. The resolution goes back to the
    // design value in between, so the result comes from this opening and not from an earlier one.
    int ResolutionOnOpening() {
        presenter_.Close();
        SetScreenPixelsPerInch(kDesignPixelsPerInch);
        presenter_.Open(server_->DisplayName().c_str());
        return ScreenPixelsPerInch();
    }

    // Stays None in a test that never calls ManageSettings, and TearDown then has no window to
    // destroy.
    Window manager_ = None;
};

// Each source is added while the earlier ones stay in place, so each step shows which one wins:
// the settings' 144 over the resources' 192, then QEL_SCALE over both, with 1.25 * 96 = 120.
TEST_F(LiveDesktopResolution, TheDesktopsResolutionBecomesTheScreensUnlessQelScaleSays) {
    EXPECT_EQ(ResolutionOnOpening(), 96) << "nothing said";
    SetResources("Xft.dpi:\t192\n");
    EXPECT_EQ(ResolutionOnOpening(), 192);
    ManageSettings(Desktop(false)); // Xft/DPI 144
    EXPECT_EQ(ResolutionOnOpening(), 144);
    setenv("QEL_SCALE", "1.25", 1);
    EXPECT_EQ(ResolutionOnOpening(), 120);
}

TEST_F(LiveDesktopResolution, TheModernStyleTurnsDarkUnderTheDesktopsDarkTheme) {
    Application->SetStyle("modern");
    // Called for its effect: the desktop's theme is taken over when the presenter opens, so the
    // result is not needed.
    ResolutionOnOpening();
    EXPECT_EQ(CurrentStyle().Name(), "modern") << "no settings manager";
    ManageSettings(Desktop(false)); // Net/ThemeName Adwaita-dark
    ResolutionOnOpening();
    EXPECT_EQ(Application->DesktopTheme(), "Adwaita-dark");
    // The style in use and the style asked for are kept apart. The dark theme changes the first to
    // modern-dark and leaves the second at modern.
    EXPECT_EQ(CurrentStyle().Name(), "modern-dark");
    EXPECT_EQ(Application->Style(), "modern") << "what the program asked for stays";
    Application->SetStyle("classic");
    EXPECT_EQ(CurrentStyle().Name(), "classic") << "the classic look has no dark variant";
}

} // namespace
