#pragma once

#include "game/menus/menu.h"

namespace Glimmerax::Algebra {

/// The page for parents: what the game does with the player's data, links to the web site, and the version.
class AboutMenu : public Menu {
public:
    /// Bind these in the application's context.
    struct Settings {
        /// The home page of the product family. Without it there are no links.
        std::string webSiteUrl;
    };

    static Engine::SceneDefinition Definition();

    explicit AboutMenu(Engine::Container& services);

private:
    void Awake() override { CreateBackButton(SceneNames::Title); }
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void OpenWhenPressed(const Core::GUITexture& link, std::string_view path);

    std::string m_webSiteUrl;
    Engine::Handle<Core::GUITexture> m_privacy;
    Engine::Handle<Core::GUITexture> m_webSite;
    Engine::Handle<Core::GUITexture> m_version;
};

} // namespace Glimmerax::Algebra
