#pragma once

#include "engine/errors.h"
#include "engine/event.h"
#include "profiles/model/profile_metadata.h"

namespace Brimlo::Profiles {

class IProfile;
using ProfilePtr = std::shared_ptr<IProfile>;
using ProfileEvent = Engine::Event<const ProfilePtr&>;

/// Says that a profile's content has changed and ought to travel to the cloud.
class IInternalProfile {
public:
    virtual ~IInternalProfile() = default;

    virtual const Engine::Event<IProfile&>& OnInternalUpdate() const = 0;
    virtual void InternalUpdate() = 0;
};

/// One player on this device.
class IProfile : public IInternalProfile {
public:
    virtual const std::string& Id() const = 0;
    virtual const std::string& Nickname() const = 0;
    virtual void SetNickname(std::string nickname) = 0;
    virtual MetadataList& Metadata() = 0;
    virtual const MetadataList& Metadata() const = 0;

    /// Whether both stand for the same player, whatever their classes.
    bool Equals(const IProfile& other) const { return Id() == other.Id(); }
    std::string ToString() const { return "Profile(" + Id() + ", " + Nickname() + ")"; }
};

class Profile : public IProfile {
public:
    static constexpr const char* DefaultId = "auto";
    static constexpr const char* DefaultNickName = "";

    Profile() = default;
    /// The records are shared, not copied.
    Profile(std::string id, std::string nickname, MetadataList metadata = {})
        : m_id(std::move(id)), m_nickname(std::move(nickname)), m_data(std::move(metadata))
    {}

    const std::string& Id() const override { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    const std::string& Nickname() const override { return m_nickname; }
    void SetNickname(std::string nickname) override { m_nickname = std::move(nickname); }
    MetadataList& Metadata() override { return m_data; }
    const MetadataList& Metadata() const override { return m_data; }

    const Engine::Event<IProfile&>& OnInternalUpdate() const override { return m_onInternalUpdate; }
    void InternalUpdate() override { m_onInternalUpdate.Raise(*this); }

    /// Stricter than `Equals`: the class must be the same too.
    bool operator==(const Profile& other) const { return typeid(*this) == typeid(other) && Equals(other); }
    std::size_t GetHashCode() const { return std::hash<std::string>{}(m_id); }

private:
    Engine::Event<IProfile&> m_onInternalUpdate;
    std::string m_id = DefaultId;
    std::string m_nickname = DefaultNickName;
    MetadataList m_data;
};

void to_json(Engine::Json& json, const Profile& profile);
void from_json(const Engine::Json& json, Profile& profile);

/// A refusal that concerns one profile.
class ProfileException : public Engine::Exception {
public:
    /// "{0}" in the pattern stands for the profile, which may be null.
    ProfileException(const IProfile* profile, std::string_view pattern);

    std::string TypeName() const override { return "ProfileException"; }
};

} // namespace Brimlo::Profiles

namespace Brimlo::ProfileExtensions {

/// The profile's first record that is a T, or null.
template <class T>
std::shared_ptr<T> Get(const Profiles::IProfile& profile)
{
    for (const auto& record : profile.Metadata()) {
        if (auto match = std::dynamic_pointer_cast<T>(record))
            return match;
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> GetOrCreate(Profiles::IProfile& profile)
{
    auto record = Get<T>(profile);
    if (!record)
        profile.Metadata().push_back(record = std::make_shared<T>());
    return record;
}

} // namespace Brimlo::ProfileExtensions
