#pragma once

#include "platform/headless/headless_session.h"
#include "tests/support/test_cloud.h"

/// The real blob store that ./check runs beside the tests.
namespace Glimmerax::Testing::Azurite {

inline constexpr const char* NotRunning = "Azurite is not running: ./check starts it";

bool IsRunning();
/// Makes a new container, has the cloud's provider sign for that from now on, and lets the recording client pass the
/// requests for its blobs on to the network.
void TakeOverBlobs(RecordingHttp& http, TestCloud& cloud, Platform::HeadlessSession& session);

} // namespace Glimmerax::Testing::Azurite
