#pragma once

#include "family/profiles/profile_system_installer.h"
#include "family/session/backend_environment.h"

#include <string>

namespace Family {

/// What a tester picks on the testers' start screen before the family host is built. None of the picks counts until
/// `TestEnvironment` is set, which the screen's start button does; the shared logins count in the stub environment
/// whenever they are given.
struct TestSettings {
    using SyncMode = Profiles::ProfileSystemInstaller::SyncMode;
    /// The screens that no menu of the host leads to, which the testers open from their start screen.
    enum class Screen { None, AppsHub, Video, ParentGate };

    bool TestEnvironment = false;
    /// Wipes the stored session, and the family's data with it, on this start.
    bool freshStart = false;
    bool useTestAnalytics = false;
    std::string analyticsTestAPIKey;
    BackendEnvironment backendEnvironment = BackendEnvironment::production;
    SyncMode profileSystemInstallationSyncMode = SyncMode::Synchronized;
    /// The device's logins that the stub environment starts with, as the shared list's JSON; empty for none.
    std::string sharedLoginJsonUsersList;
    /// Opened once the host has started, in place of the family's home or the game.
    Screen screenAfterStart = Screen::None;

    /// Puts back what the screen picks; the key and the logins stay.
    void Reset()
    {
        TestEnvironment = false;
        freshStart = false;
        useTestAnalytics = false;
        backendEnvironment = BackendEnvironment::production;
        profileSystemInstallationSyncMode = SyncMode::Synchronized;
        screenAfterStart = Screen::None;
    }
};

} // namespace Family
