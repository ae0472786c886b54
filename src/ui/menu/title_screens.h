#pragma once

#include "platform/engine/templates.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <vector>

namespace varelon {

class MapNode;
class SceneLoader;
class UiRect;

/// What the title's Play button needs: the way to the map.
class IMenuSceneLoader {
public:
    virtual ~IMenuSceneLoader() = default;

    virtual void LoadMenuScene() = 0;
};

class TitleScreen final : public PanelBase {
public:
    explicit TitleScreen(IMenuSceneLoader& sceneLoader);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::TitleScreen;
    }

    /// Bound to the Play button.
    void OnPlayButton();
    /// Bound to a button; progress is always kept on the backend.
    void OnSaveProgressButton() {}

private:
    IMenuSceneLoader& sceneLoader;
};

class SplashScreen final : public PanelBase {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::SplashScreen;
    }
};

/// Shares its type with the in-level HUD.
class GameHUD final : public PanelBase {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::GameHUD;
    }
};

class EventMap final : public PanelBase {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::EventMap;
    }
};

/// Lays a piece of path between each two neighbouring nodes of an event map, when it starts.
class EventMapDisplay final : public Component {
public:
    const std::vector<Handle<MapNode>>& mapNodes() const {
        return _mapNodes;
    }

    const std::vector<Handle<UiRect>>& paths() const {
        return _paths;
    }

    TemplateRef _pathPrefab;
    /// Its own node when not set.
    Handle<Node> _pathParent;
    std::vector<Handle<MapNode>> _mapNodes;

private:
    void Start() override;

    std::vector<Handle<UiRect>> _paths;
};

} // namespace varelon
