// What the family host's family service answers: the account's e-mail and data, whether a name is free, a video's
// playlists and subtitles, shared-login token exchanges, new stub accounts and play records, and the error records
// of its refusals. The first byte chooses the request and the answer's status; the rest is the answer's body.
#include "family/service/family_service_backend.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Family;

namespace {

class Signing : public Login::IAuthenticatorProvider {
public:
    const Engine::Event<IAuthenticator*>& OnAuthenticatorSet() const override { return set; }
    Engine::Event<IAuthenticator*> set;
};

BrimloFamilyServiceBackend& Service()
{
    static Fuzzing::MadeUpSigner signer;
    static Signing signing;
    static BrimloFamilyServiceBackend service = [] {
        BackendSettings settings;
        settings.authenticateEndPoint = "http://family.test/authenticate";
        settings.userDataEndPoint = "http://family.test/users";
        settings.usernameAvailableEndPoint = "http://family.test/username";
        settings.familyServiceRoute = "http://family.test/family/v1";
        settings.oauthSettings.tokenEndpoint = "http://auth.test/oauth/token";
        settings.oauthSettings.clientId = "fuzz-client";
        return BrimloFamilyServiceBackend{
            settings, signing, "fuzz-tracking", settings.oauthSettings, 10, SharedLoginCleanup{[] {}, [] {}}};
    }();
    signing.set.Raise(&signer);
    return service;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Fuzzing::CannedHttp http;
    auto& session = Fuzzing::SessionAnswering(http);
    const Fuzzing::Forgetting forgetting{session, &http};
    const std::string body{Fuzzing::Text(data + 1, size - 1)};
    http.AnswerJson(Fuzzing::Status(data[0] / 10), body);
    // A video's address answers with the place of its playlist, which answers as every request does.
    if (data[0] % 10 == 3)
        http.answer.headers.emplace_back("location", "http://cdn.test/video/master.m3u8");
    auto& service = Service();
    switch (data[0] % 10) {
    case 0: (void)Fuzzing::Finish(session, service.GetEmail()); break;
    case 1:
        if (const auto user = Fuzzing::Finish(session, service.GetUserData("user-1")))
            (void)Engine::ToJsonText(Engine::Json(*user));
        break;
    case 2: (void)Fuzzing::Finish(session, service.UsernameAvailable("ada", {})); break;
    case 3: (void)Fuzzing::Finish(session, service.LoadSubtitles("http://cdn.test/video/intro.m3u8", "en")); break;
    case 4:
        if (const auto token = Fuzzing::Finish(
                session, service.SharedLoginTokenExchange("made-up-id-token", "made-up-device-secret", "fuzz-client")))
            (void)token->ToString();
        break;
    case 5: (void)Fuzzing::Finish(session, service.CreateStubUser({})); break;
    case 6: (void)Fuzzing::Finish(session, service.GetLearningPath("user-1", "profile-1", "glimmerax")); break;
    case 7: (void)Fuzzing::Finish(session, service.PostLearningPath("user-1", "profile-1", "glimmerax", {})); break;
    case 8: (void)Fuzzing::Finish(session, service.MigrateStubUser("stub-1", "made-up-access", "user-1", {})); break;
    default: (void)BrimloBackendException::Read(body);
    }
    return 0;
}
