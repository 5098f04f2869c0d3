#pragma once

#include "account/account.h"

namespace Account {

/// The names of the account host's scenes.
namespace SceneNames {
/// Who is playing, and their sign-in.
inline constexpr const char* LoginAccess = "ScLoginAccess";
/// A teacher's or a parent's menu, whose carousel launches a profile.
inline constexpr const char* MainMenu = "MainMenu";
/// A teacher's or a parent's list of the device's profiles, with the class import.
inline constexpr const char* ProfileManagement = "ProfileManagement";
} // namespace SceneNames

} // namespace Account
