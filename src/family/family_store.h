#pragma once

#include "family/family.h"
#include "foundation/storage/data_persistence.h"

#include <memory>

namespace Family {

/// The family host's own preferences: the session, the profile list and the A/B cache. Emptying it leaves every
/// other preference alone, the game's and the chosen language among them.
inline std::shared_ptr<Yarv::Persistence::DataPersistence> OpenFamilyStore()
{
    return std::make_shared<Yarv::Persistence::DataPersistence>("BrimloFamily");
}

} // namespace Family
