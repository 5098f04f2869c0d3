/*
 * Checks that the language on screen and the language of the current profile follow each other. An
 * in-memory set of profiles is bound in place of the real one, and the locale manager is installed
 * on top of the localisation fixture. Selecting or updating a profile raises an event that may
 * change the locale; picking a locale writes to the profile and starts a synchronised update.
 * Since that update raises an event of its own, the tests also watch that the two directions do
 * not feed each other.
 */
#include "account/localisation/profile_locale_manager.h"
#include "tests/localisation/locales_fixture.h"

namespace Account {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Profiles with their languages, and the synchronised updates that were started.
struct Profiles : IProfileCultures {
    std::optional<std::string> CurrentProfile() const override { return current; }
    // Throws for a profile that is not in the map.
    std::string GetCultureName(const std::string& profile) const override { return cultures.at(profile); }
    void SetCulture(const std::string& profile, const Engine::Culture& culture) override
    {
        cultures[profile] = culture.name;
    }
    // Raises the update at once, inside the call, so the locale manager hears of the change that
    // it has just started itself. A reaction that synchronised again would show as a second entry
    // in the list.
    void StartSynchronizedUpdate(const std::string& profile) override
    {
        synchronized.push_back(profile);
        updated.Raise(profile);
    }
    const ProfileEvent& OnSelected() const override { return selected; }
    const ProfileEvent& OnUpdated() const override { return updated; }

    void Select(const std::string& profile)
    {
        // Set before the event, so that a listener who asks for the current profile gets the new
        // one.
        current = profile;
        selected.Raise(profile);
    }

    // French and Finnish are among the offered locales and German is not, which makes "bo" the
    // profile whose language cannot be shown.
    std::map<std::string, std::string> cultures{{"ada", "fr-FR"}, {"bo", "de-DE"}, {"cy", "fi-FI"}};
    std::optional<std::string> current = "ada";
    std::vector<std::string> synchronized;
    ProfileEvent selected;
    ProfileEvent updated;
};

struct ProfileLocales : Yarv::Glocalization::Locales {
    ProfileLocales()
    {
        // The profiles are bound before the installer runs, and the start comes last, when both
        // bindings are in place.
        services.BindReference<IProfileCultures>(profiles);
        ProfileLocaleManagerInstaller::Install(services);
        Start();
    }

    Profiles profiles;
};

TEST_F(ProfileLocales, AProfileBringsItsLanguageWhenItIsOfferedAndTakesTheCurrentOneOtherwise)
{
    // Nobody was selected yet: the language of "ada", current from the start, is taken up at
    // startup.
    EXPECT_EQ(Manager().CurrentLocaleUI(), french);
    EXPECT_EQ(Values().Get<std::string>("hello"), "Bonjour");

    profiles.Select("bo");
    EXPECT_EQ(Manager().CurrentLocaleUI(), french);
    EXPECT_EQ(profiles.cultures["bo"], "fr-FR");

    profiles.Select("cy");
    EXPECT_EQ(Manager().CurrentLocaleUI(), finnish);
    // Even the language written into "bo" started no synchronised update.
    EXPECT_THAT(profiles.synchronized, IsEmpty());
}

TEST_F(ProfileLocales, APickedLanguageBecomesThePlayersAndIsSynchronisedOnce)
{
    // French is the current locale already, so picking it changes nothing and starts nothing.
    Manager().SetLocaleUI("fr-FR");
    EXPECT_THAT(profiles.synchronized, IsEmpty());

    Manager().SetLocaleUI("fi-FI");
    EXPECT_EQ(profiles.cultures["ada"], "fi-FI");
    EXPECT_THAT(profiles.synchronized, ElementsAre("ada"));

    // With no current profile a picked language has no owner; the one entry is still that of the
    // pick before.
    profiles.current.reset();
    Manager().SetLocaleUI("en-US");
    EXPECT_THAT(profiles.synchronized, ElementsAre("ada"));
}

TEST_F(ProfileLocales, OnlyTheCurrentProfilesUpdatesBringTheirLanguage)
{
    // Another pupil, imported or synchronised with a language of its own, changes neither the screen nor the player.
    profiles.updated.Raise("cy");
    EXPECT_EQ(Manager().CurrentLocaleUI(), french);
    EXPECT_EQ(profiles.cultures["ada"], "fr-FR");
    EXPECT_EQ(profiles.cultures["cy"], "fi-FI");
    EXPECT_THAT(profiles.synchronized, IsEmpty());

    profiles.current.reset();
    profiles.updated.Raise("cy");
    EXPECT_EQ(Manager().CurrentLocaleUI(), french);

    profiles.current = "ada";
    // Changed behind the manager's back, as a synchronisation would do it. The event then brings
    // the language to the screen, and no update is sent back.
    profiles.cultures["ada"] = "fi-FI";
    profiles.updated.Raise("ada");
    EXPECT_EQ(Manager().CurrentLocaleUI(), finnish);
    EXPECT_THAT(profiles.synchronized, IsEmpty());
}

TEST_F(ProfileLocales, ADisposedServiceFollowsNoProfile)
{
    // "cy" would bring Finnish, so staying French shows that the events are no longer followed.
    services.Resolve<ProfileLocaleManager>().Dispose();
    profiles.Select("cy");
    EXPECT_EQ(Manager().CurrentLocaleUI(), french);
}

} // namespace
} // namespace Account
