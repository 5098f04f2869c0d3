#pragma once

#include "game/host/app_context_service_layer.h"
#include "game/menus/victory/victory_menu.h"

namespace Glimmerax::Algebra {

/// The end of a chapter: shows its creature fully grown, and goes back to the map. After the first chapter a host may
/// ask for a rating in between.
class Win1Menu : public VictoryMenu {
public:
    /// Chapters count from 1.
    static Engine::SceneDefinition Definition(int numChapter);

    Win1Menu(Engine::Container& services, int numChapter)
        : VictoryMenu(services, "Win1Menu"),
          m_host(services.Resolve<IAppContextServiceLayer>()),
          m_numChapter(numChapter)
    {}

private:
    void Start() override;
    void Animate(Bounce bounce) override;
    void MoveOn() override;
    void DrawPraise() const override;
    std::string Prompt() const override { return m_textManager.Get("ChapterWin.PlayNext"); }

    Engine::Task<> AskForRatingAndMoveOn();

    IAppContextServiceLayer& m_host;
    int m_numChapter;
    Engine::Handle<Core::GUITexture> m_zalmor;
    /// In pixels.
    Engine::Vector2 m_finalSize;
};

} // namespace Glimmerax::Algebra
