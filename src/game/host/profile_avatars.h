#pragma once

#include "engine/resources.h"
#include "profiles/model/profile.h"

namespace Glimmerax::Algebra {

/// A host that has avatars binds this, and the chapter menu shows the player's.
class IProfileAvatars {
public:
    virtual ~IProfileAvatars() = default;

    /// Null when the profile has none.
    virtual const Engine::Picture* GetAvatar(const Brimlo::Profiles::IProfile& profile) const = 0;
};

} // namespace Glimmerax::Algebra
