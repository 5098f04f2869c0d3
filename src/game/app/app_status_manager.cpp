/*
 * Loads one `AppStatus` record from the store and spreads it over the parts that use it: the audio
 * manager, the tutorial switch and the language. The record is what gets saved, while the fields
 * beside it hold what is in use in this run, so the two can differ. The `Choose` and `Change`
 * methods update both and save at once; `SetCurrentLanguage` and `NextLanguage` touch only the
 * running value. `Initialize` has to come before anything that saves, or `Save` would put a record
 * of defaults over the stored one.
 */
#include "game/app/app_status_manager.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/io/preferences.h"
#include "engine/screen.h"
#include "equations/screen/hardware_utility.h"
#include "foundation/platform/build_env.h"
#include "foundation/storage/data_storage_recovery.h"
#include "game/audio/audio_manager.h"
#include "game/host/app_context_service_layer.h"
#include "game/texts/text_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;

void AppStatusManager::Initialize()
{
    // `Loading` counts as started too, so a call made from within `Load` returns here and does not
    // add the volumes twice.
    if (m_loadingState != LoadingState::Unloaded)
        return;
    m_loadingState = LoadingState::Loading;
    try {
        Log::Info("Starting: " + GetFullDisplayVersionNumber());
        Load();
    } catch (const std::exception& error) {
        Log::Error("Failed loading prefs");
        Log::Exception(error);
        throw;
    }
    m_loadingState = LoadingState::Loaded;
}

void AppStatusManager::Load()
{
    using AccountServices::Utilities::DataStorageRecoveryExtensions::GetOrCreateSafe;
    // The record is copied out of the store's object, so later changes stay in this class until
    // `Save` hands them back.
    m_appStatus = *GetOrCreateSafe<AppStatus>(m_storage, StorageKey);
    m_showTutorials = m_appStatus.showTutorials;
    SetScreen(DetectDeviceScreen());
    // The volumes can only be added to. They start at 0, so adding the saved 0.7 gives 0.7; a
    // second load would add it again and end at the limit of 1.
    m_audioManager.AddMusicVol(m_appStatus.musicVol);
    m_audioManager.AddSoundEffectVol(m_appStatus.soundEffectVol);
    // Comes after the record is read, because the callback falls back on its language. The
    // subscription is kept so that `Dispose` can end it.
    m_hostLanguage = m_host.SetupLanguage([this](const auto& name) { OnHostLanguage(name); });
}

void AppStatusManager::OnHostLanguage(const std::optional<std::string>& name)
{
    // Where the options are hidden, a saved choice could never be changed again.
    const bool playerChooses = m_host.CanShowOptionsMenu();
    // A name from the host goes before the saved one, and a name that matches no language exactly
    // gives way to the system's. The result is set but not saved, so the player's own choice stays
    // in the record.
    SetCurrentLanguage(
        StringToLanguage(name.value_or(playerChooses ? m_appStatus.language : ""), DefaultSystemLanguage()));
}

void AppStatusManager::Save()
{
    // The store gets a copy of its own. Handing out `m_appStatus` itself would let unsaved changes
    // show up in the store.
    m_storage.Set(StorageKey, std::make_shared<AppStatus>(m_appStatus));
}

void AppStatusManager::SetCurrentLanguage(Language language)
{
    // A negative index means that this build lacks the language. The fallback takes the front of
    // the list, so a build needs at least one language.
    if (TextManager::GetSupportedLanguageIndex(language) < 0) {
        const LanguageInfo& first = SupportedLanguages().front();
        Log::Info(
            fmt::format("Language {} not supported in this build, falling back to {}", NameOf(language), first.name));
        language = first.language;
    }
    m_currentLanguage = language;
}

void AppStatusManager::NextLanguage()
{
    const auto languages = SupportedLanguages();
    // The remainder wraps round the end: with three languages, index 2 becomes 3, and 3 % 3 is 0.
    // An index of -1, possible while the initial English is not in the build, also leads to the
    // first entry.
    const auto next = static_cast<std::size_t>(TextManager::GetSupportedLanguageIndex(m_currentLanguage)) + 1;
    m_currentLanguage = languages[next % languages.size()].language;
}

void AppStatusManager::ChooseLanguage(Language language)
{
    SetCurrentLanguage(language);
    // Saves the language that was really set, not the argument, since an unsupported one has just
    // been replaced.
    m_appStatus.language = NameOf(m_currentLanguage);
    Save();
}

void AppStatusManager::ChangeMusicVol(float delta)
{
    m_audioManager.AddMusicVol(delta);
    // Read back rather than added up here, because the audio manager limits the sum: 0.95 plus 0.1
    // is stored as 1, not 1.05.
    m_appStatus.musicVol = m_audioManager.MusicVol();
    Save();
}

void AppStatusManager::ChangeSoundEffectVol(float delta)
{
    m_audioManager.AddSoundEffectVol(delta);
    m_appStatus.soundEffectVol = m_audioManager.SoundEffectVol();
    Save();
}

void AppStatusManager::SetScreen(Screen screen)
{
    m_screen = screen;
    // The metrics are shared by the whole game and computed from the screen's height at this
    // moment. A later change of height has no effect on them until this is called again.
    Core::CardMetrics::SetCurrent(Core::CardMetrics::For(screen, Engine::Screen::Size().y));
}

AppStatusManager::Screen AppStatusManager::DetectDeviceScreen()
{
    return Core::HardwareUtility::isSmallMobileDevice() ? Screen::Small : Screen::Large;
}

std::string AppStatusManager::GetFullDisplayVersionNumber()
{
    return BuildEnv::Instance().GetFullVersionNumber().value_or("");
}

Language AppStatusManager::StringToLanguage(std::string_view text, Language defaultLanguage)
{
    const auto languages = SupportedLanguages();
    const auto found = std::ranges::find(languages, text, &LanguageInfo::name);
    return found == languages.end() ? defaultLanguage : found->language;
}

Language AppStatusManager::DefaultSystemLanguage()
{
    using enum Language;
    // Traditional Chinese, Galego and Romanian are never picked unasked.
    static const std::map<std::string, Language> byCulture{{"eu", Basque},        {"zh", ChineseSimplified},
                                                           {"zh-TW", English},    {"zh-HK", English},
                                                           {"zh-MO", English},    {"cs", Czech},
                                                           {"da", Danish},        {"nl", Dutch},
                                                           {"et", Estonian},      {"fi", Finnish},
                                                           {"fr", French},        {"de", German},
                                                           {"el", Greek},         {"hu", Hungarian},
                                                           {"it", Italian},       {"ja", Japanese},
                                                           {"ko", Korean},        {"lt", Lithuanian},
                                                           {"nb", Norwegian},     {"nn", Norwegian},
                                                           {"no", Norwegian},     {"pl", Polish},
                                                           {"pt", Portuguese},    {"ru", Russian},
                                                           {"sr", SerboCroatian}, {"hr", SerboCroatian},
                                                           {"bs", SerboCroatian}, {"es", Spanish},
                                                           {"sv", Swedish},       {"tr", Turkish},
                                                           {"uk", Ukrainian}};

    const std::string culture = Device().CurrentCulture().name;
    // The full culture is tried before its language part, so "zh-TW" finds its own entry, English,
    // and never gets to "zh". "pt-BR" has no entry and is found as "pt". Without a hyphen both
    // names are the same.
    for (const std::string& name : {culture, culture.substr(0, culture.find('-'))}) {
        if (const auto found = byCulture.find(name); found != byCulture.end())
            return found->second;
    }
    // The result may be a language that this build lacks; `SetCurrentLanguage` deals with that.
    return English;
}

void AppStatusManager::UpgradePrefsFormat()
{
    Preferences& preferences = UserPreferences();
    // The old key also marks the work as still to be done. It is deleted at the end, so later runs
    // stop here.
    if (!preferences.HasKey("Language"))
        return;
    // The number may lie outside the enumeration, so it is not used as a language until the check
    // below has passed. That check also relies on the order of the enumerators from Norwegian to
    // Korean.
    auto language = static_cast<Language>(preferences.GetInt("Language"));
    // Android builds numbered these four differently.
    const bool isAmbiguous = Application::Platform() == RuntimePlatform::Android && language >= Language::Norwegian &&
                             language <= Language::Korean;
    if (isAmbiguous || TextManager::GetSupportedLanguageIndex(language) < 0)
        language = DefaultSystemLanguage();
    // The name is written before the number is deleted, so there is no moment at which both are
    // gone.
    preferences.SetString("LanguageName", std::string{NameOf(language)});
    preferences.DeleteKey("Language");
}

} // namespace Glimmerax::Algebra
