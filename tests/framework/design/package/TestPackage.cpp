// A package module for the designer tests: two palette components on page "Test", an editor for
// the first, and a class registered for streaming only.

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/design/DefaultEditor.h"
#include "qeledit/framework/design/PackageAbi.h"
#include "qeledit/framework/design/Registration.h"

using namespace fw;

namespace {

// Both counters live in the module's own data and are read through the exported functions at the
// end. One load must bring this one to 1.
int initializeCount = 0;
int finalizeCount = 0;

class TTestWidget : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTestWidget, TComponent>("TTestWidget");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;

    static void Publish(TPropertyBuilder<TTestWidget>& p) {
        // The last argument equals the initial size_; change both together.
        p.Int("Size", &TTestWidget::Size, &TTestWidget::SetSize, 3)
            .Event("OnChange", &TTestWidget::OnChange);
    }
    int Size() const { return size_; }
    void SetSize(int Value) { size_ = Value; }
    TNotifyEvent OnChange;

private:
    int size_ = 3;
};

class TTestGauge : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTestGauge, TComponent>("TTestGauge");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
};

// Descends from TTestWidget so that it shares the Size property and the editor registered for that
// class.
class TTestHidden : public TTestWidget {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTestHidden, TTestWidget>("TTestHidden");
    TClass ClassType() const override { return &ClassInfo; }
    using TTestWidget::TTestWidget;
};

class TTestWidgetEditor : public TDefaultEditor {
public:
    using TDefaultEditor::TDefaultEditor;
    int GetVerbCount() override { return 1; }
    std::string GetVerb(int) override { return "&Grow"; }
    void ExecuteVerb(int) override {
        // The cast relies on the registration below: this editor is made only for TTestWidget and
        // its descendants. The index is ignored, as there is a single verb.
        auto* widget = static_cast<TTestWidget*>(Component());
        widget->SetSize(widget->Size() + 1);
    }
};

// A package that requires nothing still needs the closing nullptr.
const char* const requiresNone[] = {nullptr};
const char* const units[] = {"TestWidgets", "TestRegister", nullptr};
// The name given here is the one other packages list as required and the host uses to find and
// unload this package.
const TPackageInfo info{PackageAbiVersion,         pfDesignOnly, "qel_test_package",
                        "QelEdit test components", requiresNone, units};

} // namespace

extern "C" const TPackageInfo* qel_package_info() {
    return &info;
}

extern "C" void qel_package_initialize() {
    ++initializeCount;
}

extern "C" void qel_package_finalize() {
    ++finalizeCount;
}

// The order of the calls is the order on the palette, widget before gauge, and the second call
// extends page Test instead of adding another. TTestHidden goes through RegisterClass alone, so
// GetClass finds it while the palette does not show it.
extern "C" void qel_package_register() {
    RegisterComponents("Test", {&TTestWidget::ClassInfo});
    RegisterComponents("Test", {&TTestGauge::ClassInfo});
    RegisterComponentEditor<TTestWidgetEditor>(&TTestWidget::ClassInfo);
    fw::RegisterClass(&TTestHidden::ClassInfo);
}

// For the tests: how often the entry points ran since the module was loaded.
extern "C" int qel_test_package_initialized() {
    return initializeCount;
}

extern "C" int qel_test_package_finalized() {
    return finalizeCount;
}
