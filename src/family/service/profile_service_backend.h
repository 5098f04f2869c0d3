#pragma once

#include "family/login/login_access_controller.h"
#include "family/profiles/brimlo_profile_metadata.h"
#include "family/session/session.h"
#include "profiles/service/profile_service.h"

namespace Family {

/// A child's avatar as the family profile service writes it.
struct BrimloAvatar {
    std::string emoteId;

    const std::string& EmoteId() const { return emoteId; }
    bool operator==(const BrimloAvatar& other) const = default;
};

/// A child's profile as the family profile service answers it: the profile with its avatar and birthday, each of
/// which may be missing.
class BrimloProfileDto : public Brimlo::Profiles::Profile {
public:
    BrimloProfileDto() : Profile("auto", "auto") {}
    BrimloProfileDto(std::string id, std::string nickname, std::optional<BrimloAvatar> avatar,
                     std::optional<Profiles::Birthday> birthday)
        : Profile(std::move(id), std::move(nickname)), avatar(std::move(avatar)), birthday(std::move(birthday))
    {}

    const std::optional<BrimloAvatar>& Avatar() const { return avatar; }
    /// Empty when the record has none.
    Profiles::Birthday Birthday() const { return birthday.value_or(Profiles::Birthday{}); }
    void SetBirthday(Profiles::Birthday value) { birthday = std::move(value); }

    /// The same id, avatar and birthday.
    bool operator==(const BrimloProfileDto& other) const;

    std::optional<BrimloAvatar> avatar;
    std::optional<Profiles::Birthday> birthday;
};

struct ProfileList {
    std::vector<std::shared_ptr<BrimloProfileDto>> profiles;
};

/// A profile record of the service. Throws `FormatException` for one without an id, or with an id that could not
/// stand as a file name or a segment of an address: empty, "." or "..", or holding a slash, a backslash or a control
/// character.
std::shared_ptr<BrimloProfileDto> ReadProfileRecord(const Engine::Json& json);
/// The same for each record of the list.
ProfileList ReadProfileList(const Engine::Json& json);

/// The text of a create or update body. The birthday is sent when it has its three values, its month held to 0-11
/// and its day to 1-31; the avatar when the emote id is not blank.
std::string GetRequestParametersJson(const std::string& nickname, const std::string& emoteId,
                                     const Profiles::Birthday& birthday);

/// The family's child profiles on the family profile REST service, in the name of the signed-in family account.
/// Each profile it gives carries its avatar and birthday in its `BrimloProfileMetadata`. Failures reach the caller,
/// after an error in the log for a failed request.
class ProfileServiceBackend : public Brimlo::Profiles::Service::IProfileService, public Engine::TaskScope {
public:
    using ProfilePtr = Brimlo::Profiles::ProfilePtr;

    static constexpr int TimeoutSeconds = 10;

    /// Both providers must outlive it, or be left with `Dispose`.
    ProfileServiceBackend(std::string xBrimloTracking, std::string familyServiceRoute,
                          Login::IAuthenticatorProvider& authenticatorProvider, IUserIdProvider& userIdProvider);
    ~ProfileServiceBackend() override { Dispose(); }

    /// Sends only the nickname.
    Engine::Task<ProfilePtr> Create(std::string nickname, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Delete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    /// Sends the nickname, the avatar and the birthday.
    Engine::Task<ProfilePtr> Update(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Get(std::string id, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<std::vector<ProfilePtr>> GetProfiles(Engine::CancellationToken cancellation = {}) override;

    /// Signed by the current authenticator; throws `CannotAuthenticateException` while there is none.
    virtual Engine::HttpRequest BuildRequest(std::string url, std::string method, int timeout);
    /// Ends following the providers.
    void Dispose();

    const std::optional<std::string>& UserId() const { return m_userId; }
    Glimmerax::IAuthenticator* Authenticator() const { return m_authenticator; }

private:
    std::string FamilyUrl() const;
    std::string ProfileUrl(const std::string& profileId) const;
    Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest request, Engine::CancellationToken cancellation);

    std::string m_domain;
    std::string m_xBrimloTracking;
    std::optional<std::string> m_userId;
    Glimmerax::IAuthenticator* m_authenticator = nullptr;
    Engine::Subscription m_authenticatorSet;
    Engine::Subscription m_userIdModified;
};

} // namespace Family
