// The family host's saved session: the account, its token and backend, as the next start reads them from the family
// store. A record that cannot be read is kept aside and the session goes on; one that was read is saved again.
#include "engine/application.h"
#include "family/session/session.h"
#include "foundation/storage/memory_data_storage.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Family;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    // The copies of damaged records that earlier inputs left.
    for (const auto& entry : std::filesystem::directory_iterator{Engine::Application::PersistentDataPath()})
        if (entry.path().filename().string().starts_with("BrimloFamilySession.damaged"))
            std::filesystem::remove(entry.path());
    const auto storage = std::make_shared<Yarv::Persistence::MemoryDataStorage>();
    storage->SetString(Session::StorageKey, std::string{Fuzzing::Text(data, size)});
    Session session{storage};
    (void)session.ToString();
    (void)session.GetUserIdOrDefault();
    (void)session.Data.IsStubUser();
    if (session.Data.token)
        (void)session.Data.token->Expired();
    session.Save();
    const Session reread{storage};
    if (Engine::ToJsonText(Engine::Json(reread.Data)) != Engine::ToJsonText(Engine::Json(session.Data)))
        __builtin_trap();
    return 0;
}
