// The milestone queue: the events that wait in the program's data folder until the family backend has taken them.
// A queue that is read is written again whole, and must read back the same, so that no event is lost.
#include "engine/application.h"
#include "family/milestones/brimlo_event_manager.h"
#include "fuzz/fuzz_support.h"

#include <fstream>

using namespace Glimmerax;
using namespace Family::Events;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    const auto file = Engine::Application::PersistentDataPath() / BrimloEventManager::QueueFileName;
    std::filesystem::remove(file.string() + ".damaged");
    std::ofstream{file, std::ios::binary}.write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));

    std::deque<BrimloUserEvent> events;
    {
        BrimloEventManager manager{nullptr, "http://events.test/api/v1/events"};
        events = manager.UnsentEvents();
        for (const auto& event : events)
            Fuzzing::Read([&] { (void)manager.CreateRequest(event); });
        manager.SaveUnsentEvents();
    }
    BrimloEventManager reread{nullptr, "http://events.test/api/v1/events"};
    if (Engine::Json(reread.UnsentEvents()) != Engine::Json(events))
        __builtin_trap();
    return 0;
}
