#pragma once
// A teacher at the profile management screen of the account host, importing pupils of a class through its import
// view, as a person does it.

#include "profiles/profile_sync/sync_profile_manager.h"
#include "tests/hosts/account/account_sign_in.h"

#include <optional>
#include <string>
#include <vector>

namespace Hosts {

inline Glimmerax::Engine::List Rows(const char* screen, const char* list)
{
    return ScreenOf(screen).Find<Glimmerax::Engine::List>(list);
}

/// The row of the list that shows the name, if any.
inline std::optional<Glimmerax::Engine::Control> Row(const char* screen, const char* list, const std::string& name)
{
    const auto rows = Rows(screen, list);
    for (int row = 0; row < rows.Count(); ++row) {
        if (rows.At(row).Entry().GetText("label") == name)
            return rows.At(row).Entry();
    }
    return std::nullopt;
}

/// The icons of a row whose synchronisation has ended.
inline constexpr const char* SynchronisedIcon = "Images/Account/SyncSynchronised";
inline constexpr const char* FailedIcon = "Images/Account/SyncFailed";

/// Every row of the management screen shows a synchronisation that has ended.
inline bool RowsAtRest()
{
    const auto rows = Rows("ProfileManagement", "rows");
    for (int row = 0; row < rows.Count(); ++row) {
        const auto icon = rows.At(row).Entry().GetText("syncIcon");
        if (icon != SynchronisedIcon && icon != FailedIcon)
            return false;
    }
    return true;
}

/// The management screen with nothing in front of it and nothing under way.
inline bool AtRest()
{
    return FaultSweep::DialogTexts().empty() && !FaultSweep::ASpinnerShows() && !Shows("ProfileImport") && RowsAtRest();
}

/// The pupils that the device holds, by id.
inline std::vector<std::string> PupilsOnTheDevice()
{
    std::vector<std::string> ids;
    for (const auto& profile : AccountRun::Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>().All())
        ids.push_back(profile->Id());
    return ids;
}

/// From the main menu, the teacher opens the profile management, and waits until it is at rest.
inline bool OpenTheProfileManagement(AccountRun& run)
{
    run.session.RunFor(1);
    run.session.Click(ScreenOf("MainMenu").Find("manage"));
    if (!FaultSweep::StepUntil(run, [] {
            return Glimmerax::Engine::Scenes().Active().Name() == Account::SceneNames::ProfileManagement &&
                   Shows("ProfileManagement") && AtRest();
        }))
        return false;
    run.session.RunFor(1);
    return true;
}

/// The teacher opens the import, picks the pupil and imports them, and it settles: a dialog tells why not, or the
/// import is over and every row at rest.
inline bool ImportThePupil(AccountRun& run, const char* pupilName)
{
    using FaultSweep::DialogTexts;
    using FaultSweep::StepUntil;
    // What was in front of the screen goes with an animation, which takes the taps meanwhile.
    run.session.RunFor(1);
    run.session.Click(ScreenOf("ProfileManagement").Find("importLaunch"));
    if (!StepUntil(run, [] { return !DialogTexts().empty() || Shows("ProfileImport"); }))
        return false;
    if (!StepUntil(run, [&] {
            return !DialogTexts().empty() || !Shows("ProfileImport") ||
                   (Row("ProfileImport", "students", pupilName) &&
                    !ScreenOf("ProfileImport").Find("waiting").Visible());
        }))
        return false;
    if (!DialogTexts().empty() || !Shows("ProfileImport"))
        return StepUntil(run, [] { return !DialogTexts().empty() || AtRest(); });
    run.session.RunFor(0.5);
    // Each row imports its pupil. Pressed as a screen reader presses it: the list may hold more than the screen shows.
    Row("ProfileImport", "students", pupilName)->Find("import").Item().Invoke("clicked");
    run.session.StepFrames(5);
    return StepUntil(run, [] { return !DialogTexts().empty() || AtRest(); });
}

} // namespace Hosts
