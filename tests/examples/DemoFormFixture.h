#pragma once
// The demo's form, shown headlessly over a fresh copy of its sample table, with input injected
// through the window system; and a way to answer the message box that shows next.

#include "examples/demo/DemoData.h"
#include "examples/demo/DemoForm.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/win/WindowTimers.h"
#include "tests/framework/controls/ControlTestFixture.h"

#include <filesystem>
#include <string>

class DemoFormFixture : public fw::test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        TDemoForm::RegisterClasses();
        folder_ = std::filesystem::temp_directory_path() /
                  ("qel-demo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        form_ = new TDemoForm(fw::Application);
        form_->OpenData(PrepareDemoDatabase(folder_.string()));
        form_->Show();
        Pump();
    }
    void TearDown() override {
        delete form_;
        ControlTestFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // Answers the box that shows next with Key, noting its message.
    void Answer(fw::TVirtualKey Key) {
        key_ = Key;
        current_ = this;
        fw::SetTimer(nullptr, 0, 10, [](fw::HWND, fw::UINT, fw::UINT_PTR id, fw::DWORD) {
            fw::KillTimer(nullptr, id);
            for (int i = 0; i < fw::Screen->FormCount(); ++i)
                if (auto* box = dynamic_cast<fw::TMessageForm*>(fw::Screen->Forms(i));
                    box && box->Visible())
                    current_->asked_ = box->Message();
            current_->Press(current_->key_);
        });
    }

    std::string StoredName() { return form_->FruitTable()->FieldByName("name")->AsString(); }

    std::filesystem::path folder_;
    TDemoForm* form_ = nullptr;
    fw::TVirtualKey key_ = 0;
    std::string asked_;
    static inline DemoFormFixture* current_ = nullptr;
};
