// The account host's saved session: the token and the signed-in teacher or student, as the next start reads them.
// What it cannot read it refuses with one of the errors after which the start signs the user out.
#include "account/session/login_access_controller.h"
#include "foundation/storage/serializors.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Account;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    // Read as the start reads it, which signs the user out after these failures only.
    LoginAccess::LoginAccessState state;
    try {
        state = LoginAccess::LoginAccessStateFromJson(
            Yarv::Persistence::JsonSerializor{}.Deserialize<Engine::Json>(Fuzzing::Text(data, size)));
    } catch (const Engine::InvalidOperationException&) {
        return 0;
    } catch (const Engine::FormatException&) {
        return 0;
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (state.token) {
        (void)state.token->Expired();
        (void)state.token->Scope();
    }
    if (state.userInfo)
        (void)state.userInfo->UserName();
    // What was read is saved again as it stands, and must read back the same.
    const auto saved = Engine::ToJsonText(LoginAccess::ToJson(state));
    const auto reread = LoginAccess::LoginAccessStateFromJson(Engine::ParseJson(saved));
    if (reread.token != state.token || !reread.userInfo != !state.userInfo ||
        Engine::ToJsonText(LoginAccess::ToJson(reread)) != saved)
        __builtin_trap();
    return 0;
}
