/*
 * Runs one asynchronous check when the component starts and acts on the outcome from the frame
 * update. The coroutine leaves a code in `status`, which `Update` polls: zero loads the next
 * scene, and any other code opens the pop-up with a translated text.
 */
#include "flow/startup/dependency_check.h"

#include "content/localization/localizer.h"
#include "platform/cloud/cloud_dependencies.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {
namespace {

constexpr int kNextSceneIndex = 1;
constexpr std::int32_t kStatusOther = 7;

} // namespace

void DependencyCheck::Start() {
    Check();
}

Task<> DependencyCheck::Check() {
    const Task<DependencyStatus> check = CheckAndFixDependencies();
    co_await check.Finished();
    // A check that itself failed has no result to read, so it counts as 7, which `TextFor` gives
    // the same texts as 2.
    status = check.Succeeded() ? static_cast<std::int32_t>(check.Result()) : kStatusOther;
    if (!check.Succeeded()) static_cast<void>(check.Fault());
}

void DependencyCheck::Update() {
    if (!status) return;

    if (*status == 0) {
        SceneManager::Current().Load(kNextSceneIndex);
    } else {
        // A code outside 1 to 7 has no text; the pop-up still opens, with an empty label.
        Error(TextFor(*status, Localizer::SavedLanguage()).value_or(""));
    }
    // `status` stays set, so another update would load the scene or open the pop-up again.
    SetEnabled(false);
}

std::optional<std::string> DependencyCheck::TextFor(std::int32_t code, SystemLanguage language) const {
    const std::vector<LocalizationData>* texts = nullptr;
    switch (code) {
    case 1:
        texts = &errorUnavailable;
        break;
    case 2:
    case 7:
        texts = &errorOther;
        break;
    case 3:
        texts = &errorMissing;
        break;
    case 4:
        texts = &errorPermission;
        break;
    case 5:
    case 6:
        texts = &errorUpdate;
        break;
    default:
        return std::nullopt;
    }
    return LocalizationExtensions::Translate(*texts, language);
}

void DependencyCheck::Error(const std::string& errorMsg) {
    if (errorMessage.errorLabel) errorMessage.errorLabel->SetText(errorMsg);
    if (errorMessage.popup) errorMessage.popup->SetActive(true);
}

void DependencyCheck::Close() {
    Engine::Current().RequestQuit();
}

} // namespace varelon
