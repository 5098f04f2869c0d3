// What the token endpoints answer to a code exchange or a refresh, for the account host's sign-in and the family
// host's. The first byte chooses the host, the request and the answer's status; the rest is the answer's body.
#include "account/signin/oauth_authentication.h"
#include "family/login/access_controller.h"
#include "family/login/oauth_manager.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;

namespace {

void AccountToken(Platform::HeadlessSession& session, bool refresh)
{
    using namespace Account::Backend::OAuth;
    OAuthSettings settings;
    settings.tokenEndpoint = "http://auth.test/oauth/token";
    settings.clientId = "fuzz-client";
    const OAuthAuthentication authentication{settings};
    const auto token =
        refresh ? Fuzzing::Finish(session, authentication.DoRefreshRequest(AuthorizationToken{
                                               "made-up-access", 3600, "made-up-refresh", "public", "Bearer"}))
                : Fuzzing::Finish(session, authentication.DoTokenRequest(Engine::SecretText{"made-up-code"},
                                                                         "http://127.0.0.1:12345/oauth/callback"));
    if (!token)
        return;
    // A token that was granted is saved with the session, and must read back the same.
    (void)token->Scope();
    (void)token->Expired();
    if (AuthorizationToken::FromJson(Engine::ParseJson(Engine::ToJsonText(token->ToJson()))) != *token)
        __builtin_trap();
}

void FamilyToken(Platform::HeadlessSession& session)
{
    using namespace Family;
    OAuthSettings settings;
    settings.tokenEndpoint = "http://auth.test/oauth/token";
    settings.clientId = "fuzz-client";
    OAuth::OAuthManager manager{settings};
    const auto token = Fuzzing::Finish(session, manager.RefreshToken(Engine::SecretText{"made-up-refresh"}, {}, {}));
    if (!token)
        return;
    (void)token->ToString();
    (void)token->Expired();
    // Whose the token is the host reads from its claims.
    Fuzzing::Read([&] { (void)Login::JWTTokenDecoder::Decode(token->access_token); });
    const auto reread = Engine::ParseJson(Engine::ToJsonText(Engine::Json(*token))).get<AuthorizationToken>();
    if (reread.access_token != token->access_token || reread.refresh_token != token->refresh_token ||
        reread.issued_at != token->issued_at || reread.expires_in != token->expires_in)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& session = Fuzzing::SessionAnsweringWith(data, size, 4);
    switch (data[0] % 3) {
    case 0: AccountToken(session, false); break;
    case 1: AccountToken(session, true); break;
    default: FamilyToken(session);
    }
    return 0;
}
