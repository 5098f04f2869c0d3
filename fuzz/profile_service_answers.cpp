// What the family host's profile service answers: a child's profile, the family's list of them, and what creating,
// changing and deleting one brings back. The first byte chooses the request and the answer's status; the rest is the
// answer's body.
#include "family/service/profile_service_backend.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Family;

namespace {

// One Account serves the service both as its source of the authenticator and as its source of the
// user id. For each input the canned answer is set first, then the chosen request runs to its end
// through Finish, and the profiles it brings back are read by Inspect.
class Account : public Login::IAuthenticatorProvider, public IUserIdProvider {
public:
    const Engine::Event<IAuthenticator*>& OnAuthenticatorSet() const override { return set; }
    const Engine::Event<const std::optional<std::string>&>& OnUserIdModified() const override { return modified; }
    std::optional<std::string> GetUserIdOrDefault() const override { return "user-1"; }

    Engine::Event<IAuthenticator*> set;
    Engine::Event<const std::optional<std::string>&> modified;
};

// The service is given references to the account, so both live for the whole run, and the service,
// made last, is destroyed first. The signer is announced again for every input, once the service
// exists.
ProfileServiceBackend& Service()
{
    static Fuzzing::MadeUpSigner signer;
    static Account account;
    static ProfileServiceBackend service{"fuzz-tracking", "http://family.test/family/v1", account, account};
    account.set.Raise(&signer);
    return service;
}

// Takes a null profile as well, since a request can succeed and still hold one.
void Inspect(const Brimlo::Profiles::ProfilePtr& profile)
{
    if (!profile)
        return;
    (void)profile->Id();
    (void)profile->Nickname();
    // Turns a profile that was read back into the parameters of a request; one without an avatar
    // gives an empty emote id.
    if (const auto* child = dynamic_cast<const BrimloProfileDto*>(profile.get()))
        (void)GetRequestParametersJson(child->Nickname(), child->avatar ? child->avatar->EmoteId() : "",
                                       child->Birthday());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte is read below, and size - 1 would wrap around for an empty input.
    if (size == 0)
        return 0;
    // A first byte of 37 leaves 37 % 5 = 2, a Create, and 37 / 5 = 7 picks the status 401.
    auto& session = Fuzzing::SessionAnsweringWith(data, size, 5);
    auto& service = Service();
    const auto child =
        std::make_shared<BrimloProfileDto>("profile-1", "Ada", BrimloAvatar{"fox"}, Profiles::Birthday{2018, 4, 12});
    switch (data[0] % 5) {
    case 0:
        if (const auto profiles = Fuzzing::Finish(session, service.GetProfiles()))
            for (const auto& profile : *profiles)
                Inspect(profile);
        break;
    case 1:
        // Finish gives nothing for a refused request; the star unwraps only that optional, not the
        // profile pointer inside.
        if (const auto profile = Fuzzing::Finish(session, service.Get("profile-1")))
            Inspect(*profile);
        break;
    case 2:
        if (const auto profile = Fuzzing::Finish(session, service.Create("Ada")))
            Inspect(*profile);
        break;
    case 3:
        if (const auto profile = Fuzzing::Finish(session, service.Update(child)))
            Inspect(*profile);
        break;
    default: (void)Fuzzing::Finish(session, service.Delete(child));
    }
    return 0;
}
