/*
 * Builds the run that the screen tests share: the engine is relaunched with the run-long context
 * and two panel templates, and an AssetLoad node then starts in it.
 */
#include "ui/screens_test.h"

#include "content/localization/localizer.h"
#include "flow/composition/run_long_context.h"
#include "flow/startup/asset_load.h"
#include "platform/engine/templates.h"

namespace varelon {

ScreensTest::ScreensTest() {
    Relaunch([](EngineOptions& options) {
        options.buildRunLong = [](Scene& runLong) {
            InstallRunLongContext(runLong);
            Templates::Register("LoaderPanel",
                                [](Node& node) { node.Add<CountingPanel>(PanelType::Loader); });
            Templates::Register("PromptPanel",
                                [](Node& node) { node.Add<CountingPanel>(PanelType::Prompt); });
        };
    });
    AddNode("AssetLoad").Add<AssetLoad>();
}

// A failed ASSERT_TRUE returns from this function only, so the calling test goes on even if the
// texts never become ready.
void ScreensTest::WaitForTexts() {
    auto& localizer = RunLong().Services().Resolve<Localizer>();
    ASSERT_TRUE(StepUntil([&localizer] { return localizer.IsReady(); }));
}

} // namespace varelon
