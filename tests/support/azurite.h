#pragma once

#include "platform/headless/headless_session.h"
#include "tests/support/loopback_cloud.h"

/// The real blob store that ./check runs beside the tests.
namespace Glimmerax::Testing::Azurite {

inline constexpr const char* NotRunning = "Azurite is not running: ./check starts it";

bool IsRunning();
/// Makes a new container, and has the cloud's provider sign for that from now on.
void TakeOverBlobs(LoopbackCloud& cloud, Platform::HeadlessSession& session);

} // namespace Glimmerax::Testing::Azurite
