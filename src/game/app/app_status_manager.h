#pragma once

#include "engine/container.h"
#include "equations/cards/card_metrics.h"
#include "foundation/storage/data_storage.h"
#include "game/app/app_status.h"
#include "game/texts/language.h"

namespace Glimmerax::Algebra {

class AudioManager;
class IAppContextServiceLayer;

/// The settings in use: language, volumes, the tutorial switch and the kind of screen, which sets the card metrics.
class AppStatusManager : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Screen = Core::ScreenKind;

    static constexpr const char* StorageKey = "AppStatus";

    AppStatusManager(Yarv::Persistence::IFullDataStorage& storage, AudioManager& audioManager,
                     IAppContextServiceLayer& host)
        : m_storage(storage), m_audioManager(audioManager), m_host(host)
    {}

    /// Loads the settings and asks the host for the language. Only the first call does anything.
    void Initialize() override;
    void Dispose() override { m_hostLanguage.Dispose(); }
    /// Puts the record into the application's store.
    void Save();

    Language GetCurrentLanguage() const { return m_currentLanguage; }
    /// For this run only. A language that this build lacks gives way to the first that it has.
    void SetCurrentLanguage(Language language);
    void NextLanguage();

    // What the player picks in the options. These are saved.
    void ChooseLanguage(Language language);
    void ChangeMusicVol(float delta);
    void ChangeSoundEffectVol(float delta);

    bool GetShowTutorial() const { return m_showTutorials; }
    void ToggleShowTutorial() { m_showTutorials = !m_showTutorials; }

    Screen GetScreen() const { return m_screen; }
    void SetScreen(Screen screen);
    void NextScreen() { SetScreen(m_screen == Screen::Large ? Screen::Small : Screen::Large); }
    static Screen DetectDeviceScreen();

    /// Empty when the build has none.
    static std::string GetFullDisplayVersionNumber();
    /// The language of exactly that name, else the default.
    static Language StringToLanguage(std::string_view text, Language defaultLanguage);
    static Language DefaultSystemLanguage();
    /// Turns the language number in the preferences of early versions into a name.
    static void UpgradePrefsFormat();

private:
    enum class LoadingState { Unloaded, Loading, Loaded };

    void Load();
    void OnHostLanguage(const std::optional<std::string>& name);

    Yarv::Persistence::IFullDataStorage& m_storage;
    AudioManager& m_audioManager;
    IAppContextServiceLayer& m_host;
    AppStatus m_appStatus;
    Engine::Subscription m_hostLanguage;
    LoadingState m_loadingState = LoadingState::Unloaded;
    bool m_showTutorials = true;
    Screen m_screen = Screen::Large;
    Language m_currentLanguage = Language::English;
};

} // namespace Glimmerax::Algebra
