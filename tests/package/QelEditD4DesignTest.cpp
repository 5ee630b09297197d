// qelform design in this process: the package loaded, a form file edited through the buttons
// editor, saved and read back.
#include "tools/qelform/Design.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// QelEdit1 starts without buttons, so the items counted later come from the subcommands. Its
// OnChange names a handler that nothing here defines.
const char* const kForm = "object Form1: TForm\n"
                          "  object QelEdit1: TQelEdit\n"
                          "    OnChange = QelEdit1Change\n"
                          "  end\n"
                          "  object QelSpeedbutton1: TQelSpeedbutton\n"
                          "  end\n"
                          "end\n";

class QelEditD4DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of one run do not write into each
        // other's directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("qeleditd4-design-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        in_ = (dir_ / "in.dfm").string();
        std::ofstream(in_) << kForm;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs one design session and returns its status. Both streams are emptied first, so out_ and
    // err_ hold the text of the latest run only; a test that needs earlier output has to copy it
    // before calling again.
    int Run(std::vector<std::string> args, const std::string& input = "") {
        out_.str("");
        err_.str("");
        std::istringstream in(input);
        return qelform::Design(args, in, out_, err_);
    }
    static std::string Read(const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::string in_;
    std::ostringstream out_, err_;
};

TEST_F(QelEditD4DesignTest, ButtonAddedThroughTheVerbIsSavedAndReadBack) {
    const std::string saved = (dir_ / "out.dfm").string();
    // Verb 0 of QelEdit1 is the buttons editor. The first button gets width 21 at index 0, the
    // second is added at index 1, and move 1 0 puts the second in front, so the file should hold
    // the default button and then the wide one.
    ASSERT_EQ(Run({in_, "verb QelEdit1 0 add", "verb QelEdit1 0 set 0 QelWidth 21",
                   "verb QelEdit1 0 add", "verb QelEdit1 0 move 1 0", "save " + saved}),
              0)
        << err_.str();
    EXPECT_NE(out_.str().find("Editing QelEdit1.QelButtons"), std::string::npos);
    const std::string text = Read(saved);
    EXPECT_NE(text.find("QelButtons = <"), std::string::npos) << text;
    EXPECT_NE(text.find("QelWidth = 21"), std::string::npos) << text;
    // The handler the designer could not bind is written back.
    EXPECT_NE(text.find("OnChange = QelEdit1Change"), std::string::npos) << text;

    // The moved button (the default one) was written first.
    const std::size_t first = text.find("item"), second = text.find("item", first + 1);
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_GT(text.find("QelWidth = 21"), second) << text;

    // Read back: two buttons; deleting the first leaves the one of width 21.
    const std::string again = (dir_ / "again.dfm").string();
    ASSERT_EQ(Run({saved, "verb QelEdit1 0 list", "verb QelEdit1 0 delete 0", "save " + again}), 0)
        << err_.str();
    const std::string listed = out_.str();
    // Indices start at 0, so an entry 1 without an entry 2 means two buttons.
    EXPECT_NE(listed.find("  1 - "), std::string::npos) << listed;
    EXPECT_EQ(listed.find("  2 - "), std::string::npos) << listed;
    const std::string left = Read(again);
    // A search from just past the first item finds no second one.
    EXPECT_EQ(left.find("item", left.find("item") + 1), std::string::npos) << left;
    EXPECT_NE(left.find("QelWidth = 21"), std::string::npos) << left;
}

TEST_F(QelEditD4DesignTest, SubcommandsAnswerFromInputLines) {
    // With the form file as the only argument, the subcommands come from the input, one to a line.
    // The # line gives no output, verbs prints nothing for QelSpeedbutton1, and the quotes keep
    // two words together as one value.
    ASSERT_EQ(Run({in_}, "palette\n# a note\nverbs QelEdit1\nverbs QelSpeedbutton1\n"
                         "set QelEdit1 Text \"two words\"\n"),
              0)
        << err_.str();
    EXPECT_EQ(out_.str(), "QelEdit: TQelEdit TQelSpeedbutton TQelFilenameEdit "
                          "TQelDBSpeedbutton TQelDBEdit\n"
                          "0 &Buttons editor\n"
                          "QelEdit1.Text = two words\n");
}

TEST_F(QelEditD4DesignTest, BadSubcommandsStopWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // The number in a message counts subcommands from 1: palette succeeds as the first, so the bad
    // verb after it is reported as subcommand 2. The delete case fixes only the prefix, not the
    // reason that follows.
    const Case cases[] = {
        {{"verbs Nobody"}, 2, "subcommand 1: no component named Nobody"},
        {{"palette", "verb QelEdit1 1"}, 2, "subcommand 2: QelEdit1 has no verb 1"},
        {{"verb QelEdit1 0 fly"}, 2, "the collection editor has no command fly"},
        {{"verb QelEdit1 0 delete 0"}, 2, "subcommand 1: "},
        {{"verb QelEdit1 x"}, 2, "x is not a number"},
        {{"set QelEdit1 Nothing 1"}, 2, "QelEdit1 has no published property Nothing"},
        {{"dance"}, 2, "unknown subcommand dance"},
        {{"--package", "/nonexistent/QelEditD4.so"},
         2,
         "Cannot load package /nonexistent/QelEditD4.so"},
        {{"--package"}, 2, "--package needs a PATH"},
    };
    for (const Case& c : cases) {
        // The form file goes first in each run, then the case's own arguments.
        std::vector<std::string> args = {in_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        EXPECT_EQ(Run(args), c.status);
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
    // A missing form file gives status 2 as well.
    EXPECT_EQ(Run({(dir_ / "missing.dfm").string(), "palette"}), 2);
    EXPECT_NE(err_.str().find("cannot open"), std::string::npos);
}

} // namespace
