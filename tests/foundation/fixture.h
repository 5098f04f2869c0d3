/*
 * Gives the foundation tests a common base that runs the engine headless, with short ways to reach
 * the data folder and the root object. The static helpers go through the engine's current
 * services, so they need the running session.
 */
#pragma once

#include "engine/application.h"
#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "platform/headless/headless_session.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/recording_http.h"

#include <gmock/gmock.h>

namespace Glimmerax::Testing {

using namespace Engine;
using Platform::HeadlessSession;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

/// A running engine whose file operations can be made to fail, and whose requests go to a recording client.
class FoundationTest : public testing::Test {
protected:
    static std::filesystem::path DataFile(const std::string& name) { return Application::PersistentDataPath() / name; }
    static void WriteFile(const std::string& name, std::string_view text)
    {
        ReplaceFile(Files(), DataFile(name), text);
    }
    static std::string ReadFile(const std::string& name) { return Files().Read(DataFile(name)); }
    static SceneObject& Root() { return Scenes().Persistent().Root(); }

    // The session holds pointers to these two, so they are declared before it and, by the reverse
    // order of destruction, outlive it.
    FaultyFileSystem files;
    RecordingHttp http;
    HeadlessSession session{{.files = &files, .http = &http}};
};

} // namespace Glimmerax::Testing
