/*
 * Keeps three tables of panels by type and a set of the types that count as shown. Start fills the
 * persistent table, subscribes to the bus and begins the template load; SceneChanged refills the
 * scene table; MakeCopy fills the table of copies. PresentPanel marks a type and shows its panel,
 * DismissPanel hides it and clears the mark, and the ScreenDismissed report then leads to
 * CleanupPanel. Until the load has ended, a type that has no standing panel cannot be shown.
 */
#include "ui/screens/screen_controller.h"

#include "core/messages/message_center.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"
#include "ui/screens/panel_base.h"
#include "ui/screens/panel_data.h"
#include "ui/screens/panel_sounds.h"

namespace varelon {

ScreenController::ScreenController(AssetLoader<PanelData>& panelLoader) : panelLoader(panelLoader) {}

void ScreenController::RegisterPanel(PanelBase& panel) {
    persistentPanels.Set(panel.PanelType(), panel);
}

void ScreenController::UnregisterPanel(const PanelBase& panel) {
    // The key stays with an empty handle; Lookup returns null for it, and FindPanel goes on to the
    // next table.
    if (auto* entry = persistentPanels.Find(panel.PanelType())) *entry = nullptr;
}

void ScreenController::Start() {
    // Begins with empty tables, so a RegisterPanel call has to come after this to last.
    persistentPanels = {};
    transientPanels = {};
    for (PanelBase* panel : GetNode().GetAllInChildren<PanelBase>(Search::IncludeInactive)) {
        persistentPanels.Add(panel->PanelType(), *panel);
    }

    MessageCenter::AddListener<MessageID::PresentScreen>(*this, &ScreenController::PresentPanel);
    MessageCenter::AddListener<MessageID::DismissScreen>(*this, &ScreenController::DismissPanel);
    MessageCenter::AddListener<MessageID::DismissAllScreens>(*this, &ScreenController::DismissAllPanels);
    MessageCenter::AddListener<MessageID::ScreenDismissed>(*this, &ScreenController::CleanupPanel);
    MessageCenter::AddListener<MessageID::SceneChanged>(*this, &ScreenController::SceneChanged);

    StartSequence(LoadPanelTemplates());
}

void ScreenController::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::PresentScreen>(*this);
    MessageCenter::RemoveListener<MessageID::DismissScreen>(*this);
    MessageCenter::RemoveListener<MessageID::DismissAllScreens>(*this);
    MessageCenter::RemoveListener<MessageID::ScreenDismissed>(*this);
    MessageCenter::RemoveListener<MessageID::SceneChanged>(*this);
}

Sequence ScreenController::LoadPanelTemplates() {
    OrderedMap<PanelType, TemplateRef> prefabs;
    co_await panelLoader.LoadAssets();

    // A template is a recipe, so the panel that it makes is only known from a copy, which nobody sees: it is
    // built on an inactive node, and none of its components is created.
    Node& probes = GetNode().AddChild("TemplateProbes");
    probes.SetActive(false);
    for (const auto& asset : panelLoader.GetLoadedAssets()) {
        const TemplateRef& prefab = asset->Object().panelPrefab;
        if (!prefab) continue;

        const PanelBase* panel = nullptr;
        // One template that throws is logged and leaves the panel null, so it is skipped and the
        // rest still load.
        try {
            panel = prefab.Instantiate(probes).Get<PanelBase>();
        } catch (...) {
            Log::Exception(std::current_exception(), "a panel template");
        }
        if (!panel) continue;

        Log::Info("Loaded panel {0} as {1}", EnumName(panel->PanelType()), prefab.Name());
        prefabs.Set(panel->PanelType(), prefab);
    }
    probes.Destroy();

    // Handed over in one step after the last probe, so PresentPanel sees either no templates or
    // the full set.
    panelPrefabs = std::move(prefabs);
    templatesLoaded = true;
    MessageCenter::QueueMessage<MessageID::UIReady>(true);
}

PanelBase* ScreenController::Lookup(const PanelTable& table, PanelType type) {
    const auto* entry = table.Find(type);
    return entry ? entry->Get() : nullptr;
}

PanelBase* ScreenController::FindPanel(PanelType type) const {
    if (auto* panel = Lookup(persistentPanels, type)) return panel;
    if (auto* panel = Lookup(scenePanels, type)) return panel;
    return Lookup(transientPanels, type);
}

void ScreenController::PresentPanel(PanelType type) {
    const auto name = EnumName(type);
    if (presentedPanels.contains(type)) {
        Log::Info("[ScreenController] Already presenting panel {0}. Ignoring.", name);
        return;
    }
    Log::Info("[ScreenController] Presenting Panel {0}", name);

    PanelBase* panel = Lookup(persistentPanels, type);
    if (!panel) panel = Lookup(scenePanels, type);
    if (panel) {
        // Marked before Present, so that a panel which dismisses itself while opening ends up
        // unmarked.
        presentedPanels.insert(type);
        panel->Present();
    } else {
        panel = MakeCopy(type);
        if (!panel) return;
    }
    IPanelExtensions::PlayPresentationSound(panel);
}

PanelBase* ScreenController::MakeCopy(PanelType type) {
    const TemplateRef* prefab = panelPrefabs.Find(type);
    if (!prefab) return nullptr;

    presentedPanels.insert(type);
    Node& copy = prefab->Instantiate(GetNode());
    auto* panel = copy.Get<PanelBase>();
    if (!panel) {
        copy.Destroy();
        // Without taking the mark back, PresentPanel would go on ignoring this type though nothing
        // is shown.
        presentedPanels.erase(type);
        return nullptr;
    }
    // Entered in the table before Present, so a dismissal made during it can already find the
    // copy.
    transientPanels.Set(type, *panel);
    panel->Present();
    return panel;
}

void ScreenController::DismissPanel(PanelType type) {
    PanelBase* panel = FindPanel(type);
    if (!panel) return;

    // A copy is not destroyed here; that waits for the queued report, so its node is still there
    // for the sound.
    panel->Dismiss();
    IPanelExtensions::PlayDismissSound(panel);
    presentedPanels.erase(type);
}

void ScreenController::DismissAllPanels() {
    std::vector<PanelType> types;
    for (const PanelTable* table : {&persistentPanels, &transientPanels}) {
        for (const auto& [type, panel] : *table) {
            if (panel) types.push_back(type);
        }
    }
    for (const PanelType type : types) {
        DismissPanel(type);
    }
}

// Runs for each ScreenDismissed, also from a panel that closed itself without DismissPanel, which
// is why the mark is erased again here.
void ScreenController::CleanupPanel(PanelType type) {
    presentedPanels.erase(type);
    if (auto* copy = Lookup(transientPanels, type)) copy->PanelNode().Destroy();
    // Removed, not just emptied: SceneChanged passes over any type that this table still contains.
    transientPanels.Remove(type);
}

void ScreenController::SceneChanged() {
    presentedPanels.clear();
    scenePanels = {};

    // A copy that is still up came from the scene before, and lives on under the controller. It still counts
    // as shown, so that presenting its type again does not make a second copy and lose the first.
    for (const auto& [type, copy] : transientPanels) {
        if (copy) presentedPanels.insert(type);
    }

    for (PanelBase* panel : SceneManager::Current().FindAll<PanelBase>()) {
        const PanelType type = panel->PanelType();
        // FindPanel looks at scene panels before copies. If a type with a copy still up were added
        // here, its dismissal would reach the scene's panel and leave the copy open.
        if (persistentPanels.Contains(type) || transientPanels.Contains(type)) continue;
        scenePanels.Add(type, *panel);
    }
}

} // namespace varelon
