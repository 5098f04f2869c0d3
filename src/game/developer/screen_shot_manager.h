#pragma once

#include "engine/scenes/scene.h"
#include "game/texts/language.h"

namespace Glimmerax::Algebra {

/// For translators: walks through the menus and some tutorials in every language, and saves a picture of each under
/// "Screens/<language>" in the data folder. Its object must outlive the scenes that it loads.
class ScreenShotManager : public Engine::Component {
public:
    /// The scenes are loaded below that profile context, whose progress the victories change.
    explicit ScreenShotManager(Engine::Scene& profileContext) : m_profileContext(profileContext) {}

    /// Tours one language.
    Engine::Task<> StartLanguage(Language language);
    bool IsFinished() const { return m_finished; }

private:
    void Start() override { TourAllLanguages(); }

    Engine::Task<> TourAllLanguages();
    Engine::Task<> Load(std::string scene);
    Engine::Task<> Visit(std::string scene);
    Engine::Task<> EnterFirstChapter();
    Engine::Task<> LoadLevel(std::string step);
    Engine::Task<> CaptureAfter(double seconds, std::string name);

    Engine::Handle<Engine::Scene> m_profileContext;
    std::filesystem::path m_folder;
    bool m_finished = false;
};

} // namespace Glimmerax::Algebra
