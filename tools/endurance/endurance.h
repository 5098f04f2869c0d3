#pragma once

#include "app/command_line.h"
#include "foundation/platform/service_settings.h"
#include "platform/headless/headless_session.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Glimmerax::Endurance {

/// What a run plays under, and where.
struct Run {
    std::filesystem::path dataFolder;
    App::CommandLine::Host host = App::CommandLine::Host::Standalone;
    /// Empty for the account host's offline mode and the family host's stub environment.
    ServiceSettings services;
    bool onServices = false;
};

/// Runs the program on the run's data folder, its saves written in the background as the program writes them, and
/// gives what the body gives; a failure that leaves the body is printed with the scene that shows.
int InSession(const Run& run, const std::function<int(Platform::HeadlessSession&)>& body);

/// The stars that a profile's save file holds now, read as the game reads it; −1 when it cannot be read.
int StarsOnDisk(const std::string& profileId);

/// The stars of the profile that plays now.
int StarsInPlay();

/// Prints the warnings, errors and exceptions logged since the last call.
void PrintProblems(Platform::HeadlessSession& session);

/// Prints the problems, what went wrong and the scene that shows, and gives the exit status of a failure.
int Failure(Platform::HeadlessSession& session, std::string_view what);

/// Whether the program shows that scene within so many seconds of game time.
bool Reaches(Platform::HeadlessSession& session, std::string_view scene, double seconds = 30);

/// Reads which user the host's saved session on the disk names; empty for none.
using UserOnDisk = std::function<std::string()>;

/// From the title page, wins every level of the course again and again; after each, prints "written N" with the
/// stars that the profile's save file holds once it is written, and under a host "user ID" whenever the user of the
/// saved session on the disk becomes another.
[[noreturn]] void PlayForever(Platform::HeadlessSession& session, const std::string& profileId,
                              const UserOnDisk& userOnDisk = {});

// Under a host: `Play` signs in as needed, and plays forever; `Check` prints "user ID" (or "user none" when the start
// was signed out) and "stars N", and fails when the start does not reach the game.
int PlayUnderAccountHost(const Run& run);
int CheckUnderAccountHost(const Run& run);
int PlayUnderFamilyHost(const Run& run);
int CheckUnderFamilyHost(const Run& run);

} // namespace Glimmerax::Endurance
