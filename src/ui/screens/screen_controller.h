#pragma once

#include "content/assets/asset_loader.h"
#include "core/messages/panel_type.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/library/ordered_map.h"

#include <set>
#include <string>

namespace varelon {

class PanelBase;
class PanelData;

/// Shows and hides every panel by its type, in answer to `PresentScreen`, `DismissScreen` and
/// `DismissAllScreens`, and plays the panel's sounds. A panel is found, in this order, among:
/// - the persistent ones: the controller's own children and those that call `RegisterPanel`;
/// - the scene's: the active panels of the scene that was loaded last, found on `SceneChanged`;
/// - copies made on demand from the templates of the `PanelData` assets. A copy goes under the controller
///   and is destroyed when its `ScreenDismissed` arrives, so each presentation shows a fresh one.
///
/// A type that is presented already is not presented again until it is dismissed or the scene changes.
/// `UIReady` is queued once the templates are loaded.
class ScreenController final : public Component {
public:
    explicit ScreenController(AssetLoader<PanelData>& panelLoader);

    /// Replaces any panel kept for its type. For panels that live outside the controller.
    void RegisterPanel(PanelBase& panel);
    /// Leaves the type's place empty, so that it is looked for elsewhere.
    void UnregisterPanel(const PanelBase& panel);

    void PresentPanel(PanelType type);
    void DismissPanel(PanelType type);
    /// The persistent panels and the copies, shown or not; the scene's panels stay as they are.
    void DismissAllPanels();

    bool IsPresented(PanelType type) const {
        return presentedPanels.contains(type);
    }

    /// The panel that a dismissal of the type would reach; null when there is none.
    PanelBase* FindPanel(PanelType type) const;

    /// True once the templates have been read.
    bool HasLoadedTemplates() const {
        return templatesLoaded;
    }

private:
    using PanelTable = OrderedMap<PanelType, Handle<PanelBase>>;

    void Start() override;
    void OnDestroy() override;

    Sequence LoadPanelTemplates();
    void CleanupPanel(PanelType type);
    void SceneChanged();

    static PanelBase* Lookup(const PanelTable& table, PanelType type);
    PanelBase* MakeCopy(PanelType type);

    AssetLoader<PanelData>& panelLoader;
    OrderedMap<PanelType, TemplateRef> panelPrefabs;
    PanelTable persistentPanels;
    PanelTable scenePanels;
    PanelTable transientPanels;
    std::set<PanelType> presentedPanels;
    bool templatesLoaded = false;
};

} // namespace varelon
