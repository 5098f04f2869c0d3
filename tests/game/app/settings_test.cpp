/*
 * Plays through choosing, saving and restoring the language and the volumes. RunningGame takes
 * settings and, if given, a function that runs in place of the plain start, so a test can set the
 * device's culture or write a save before it calls App::StartProgram. The outcome is then read
 * from the services, the session's audio or the saved file. The last two tests need no game: they
 * open a bare session and call AppStatusManager and AudioManager directly.
 */
#include "engine/io/preferences.h"
#include "game/app/app_status_manager.h"
#include "game/app/storage_utility.h"
#include "game/audio/audio_manager.h"
#include "tests/game/fake_host.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using testing::HasSubstr;

Language CurrentLanguage()
{
    return RunningGame::Resolve<AppStatusManager>().GetCurrentLanguage();
}

TEST(Options, LanguageAndVolumesTakeEffectAtOnceAndAreThereAfterARestart)
{
    // The folder outlives both games. The first one ends with the inner block, so the second finds
    // only what was written to disk.
    const Platform::TemporaryFolder data;
    {
        RunningGame game{RunningGame::In(data), "ScOption"};
        game.TapPicture("Languages/Flag/Flag_de-DE");
        EXPECT_TRUE(game.Shows("Deutsch"));
        EXPECT_LT(game.Find<Core::GUIText>("LanguageVal").style.color.g, 0.2);
        // One tap back afterwards shows 9 and 1, so the seven taps before it stopped at the bounds
        // 10 and 0 instead of running past them.
        for (int tap = 0; tap < 7; ++tap) {
            game.Tap("MusicPlus");
            game.Tap("SoundMinus");
        }
        game.Tap("MusicMinus");
        game.Tap("SoundPlus");
        EXPECT_EQ(game.Find<Core::GUIText>("MusicVal").text, "9");
        EXPECT_EQ(game.Find<Core::GUIText>("SoundVal").text, "1");

        game.session.TapKey(Key::Escape);
        ASSERT_TRUE(game.Reaches("Intro"));
        // The first game is still running here, so it is the way back to the title page that
        // saves, not the end of the program.
        EXPECT_THAT(Files().Read(StorageUtility::GetAppSavePath()), HasSubstr(R"("language":"German")"));
    }
    RunningGame game{RunningGame::In(data)};
    EXPECT_EQ(CurrentLanguage(), Language::German);
    EXPECT_FLOAT_EQ(game.session.audio.music.volume, 0.9f);
    game.Tap("ButPlay");
    // The newest effect is the sound of the tap on ButPlay. A shown 1 is a tenth of full volume.
    EXPECT_FLOAT_EQ(game.session.audio.effects.back().volume, 0.1f);
}

TEST(Options, ALanguageThatWasNeverChosenKeepsFollowingTheDevice)
{
    // Both cases share this folder. The first run saves a changed volume under a French device,
    // and the second must still come up in Japanese, so that save may not pin French.
    const Platform::TemporaryFolder data;
    const struct {
        const char* culture;
        Language language;
    } cases[] = {{"fr-CA", Language::French}, {"ja-JP", Language::Japanese}};
    for (const auto& [culture, language] : cases) {
        RunningGame game{RunningGame::In(data), [&](auto& session) {
                             session.device.culture = culture;
                             App::StartProgram("ScOption");
                         }};
        game.Tap("MusicPlus");
        EXPECT_EQ(CurrentLanguage(), language);
    }
}

TEST(AppStatus, TheStartingLanguageIsTheSavedOneOrElseTheDevices)
{
    // The saved value is pasted into the JSON as it stands, so texts bring their own quotes, and
    // 17 and null test other types. Names must match in case: "french" is passed over and de-AT
    // gives German. A culture without a language of its own, such as ro-RO, ends in English.
    const struct {
        const char* saved;
        const char* culture;
        Language expected;
    } cases[] = {
        {R"("French")", "de-DE", Language::French}, {R"("french")", "de-AT", Language::German},
        {R"("Max")", "nn-NO", Language::Norwegian}, {"17", "hr-HR", Language::SerboCroatian},
        {"null", "ro-RO", Language::English},       {R"("")", "zh-CN", Language::ChineseSimplified},
    };
    for (const auto& c : cases) {
        RunningGame game{{}, [&](auto& session) {
                             session.device.culture = c.culture;
                             RunningGame::WriteSave(StorageUtility::GetAppSavePath(), "AppStatus",
                                                    std::string{R"("musicVol":40,"language":)"} + c.saved);
                             App::StartProgram();
                         }};
        EXPECT_EQ(CurrentLanguage(), c.expected) << c.saved << " " << c.culture;
        // The saved 40 is brought down to full volume, whatever becomes of the language beside it.
        EXPECT_EQ(game.session.audio.music.volume, 1);
    }
}

TEST(AppStatus, ANullRecordGivesTheDefaults)
{
    RunningGame game{{}, [](auto&) {
                         ReplaceFile(Files(), StorageUtility::GetAppSavePath(),
                                     R"({"dataKeys":["AppStatus"],"dataValues":[null]})");
                         App::StartProgram();
                     }};
    EXPECT_FLOAT_EQ(game.session.audio.music.volume, 0.51f);
    EXPECT_TRUE(game.Resolve<AppStatusManager>().GetShowTutorial());
}

TEST(AppStatus, UnderAHostWithoutOptionsTheHostOrTheDeviceDecidesTheLanguage)
{
    // Declared before the game, so that it is destroyed after it. The saved French is ignored
    // under this host, and an empty host language hands the choice back to the device.
    FakeHost host;
    RunningGame game{{}, [&](auto& session) {
                         session.device.culture = "it-IT";
                         RunningGame::WriteSave(StorageUtility::GetAppSavePath(), "AppStatus",
                                                R"("language":"French")");
                         host.Start("Intro");
                     }};
    EXPECT_EQ(CurrentLanguage(), Language::Italian);
    host.language.Set("Greek");
    EXPECT_EQ(CurrentLanguage(), Language::Greek);
    host.language.Set(std::nullopt);
    EXPECT_EQ(CurrentLanguage(), Language::Italian);
}

TEST(AppStatus, AnOldLanguageNumberBecomesAName)
{
    // The same number stands for a different language on each platform, so the upgrade has to ask
    // which one it runs on. The old key is removed once it has been turned into a name.
    for (const auto& [platform, name] :
         {std::pair{RuntimePlatform::LinuxPlayer, "Swedish"}, {RuntimePlatform::Android, "English"}}) {
        Platform::HeadlessSession session{{.runtime = {.platform = platform}}};
        UserPreferences().SetInt("Language", 3);
        AppStatusManager::UpgradePrefsFormat();
        EXPECT_EQ(UserPreferences().GetString("LanguageName"), name);
        EXPECT_FALSE(UserPreferences().HasKey("Language"));
    }
}

TEST(AudioManager, LeavesRunningMusicAloneAndSilencesABarelyAudibleVolume)
{
    Platform::HeadlessSession session;
    AudioManager audio;
    const Sound* music = Resources::LoadSound("Sons/SndLoop_Game_WhilePlaying");
    audio.AddMusicVol(0.5f);
    audio.PlayMusic(music, 0.5f);
    // Starting the same music at 1 would give 0.5; the 0.25 that stays is 0.5 times the 0.5 of the
    // first call.
    audio.PlayMusic(music, 1);
    EXPECT_EQ(session.audio.music.volume, 0.25f);

    // Leaves 0.04, which is played as 0 and not as 0.02. Music started at such a volume is still
    // set, as the path shows.
    audio.AddMusicVol(-0.46f);
    EXPECT_EQ(session.audio.music.volume, 0);
    audio.StopMusic();
    audio.PlayMusic(music);
    EXPECT_EQ(session.audio.music.path, music->path);
    EXPECT_FALSE(audio.PlayClip2D("Sons/none", 1));
}

} // namespace
} // namespace Glimmerax::Algebra
