/*
 * Holds the signed-in account in memory, moves it to and from one JSON record in the family store,
 * and tells listeners when the account's id changes. Loading replaces the data only when the whole
 * record could be read; saving compares the account in the stored record with the one in memory to
 * decide whether listeners hear of it. Callers change the data directly and then save, so the
 * stored record is what a change is measured against.
 */
#include "family/session/session.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/log.h"
#include "engine/random.h"
#include "family/json_fields.h"

namespace Family {

using namespace JsonFields;
using Engine::Json;
using Engine::OrNull;

namespace {

constexpr const char* Redacted = "***";

// Masks only a string that is not empty, so the output still shows whether a secret was there.
void Redact(Json& json, const char* member)
{
    if (auto found = json.find(member); found != json.end() && found->is_string() && !found->get<std::string>().empty())
        *found = Redacted;
}

// Reads the whole record, not just the id, so it throws for any record that Load would refuse too.
std::optional<std::string> StoredUserId(const std::string& text)
{
    return Engine::ParseJson(text).get<SessionData>().UserId();
}

/// Keeps the text of a record that cannot be read beside the preferences, under a name that no earlier copy has.
void KeepDamagedCopy(const std::string& text)
{
    auto& files = Engine::Files();
    for (int number = 1;; ++number) {
        // The first copy has no number; the next are "damaged2", "damaged3" and so on, so an
        // earlier copy is never overwritten.
        const auto copy = Engine::Application::PersistentDataPath() /
                          ("BrimloFamilySession.damaged" + (number > 1 ? std::to_string(number) : ""));
        if (!files.Exists(copy)) {
            Engine::ReplaceFile(files, copy, text);
            Engine::Log::Warning("The stored family session could not be read; it is kept in " + copy.string());
            return;
        }
    }
}

} // namespace

std::optional<std::string> SessionData::UserId() const
{
    // The account may be missing at either level: no user data at all, or user data without a
    // user.
    if (!userData || !userData->user)
        return std::nullopt;
    return userData->user->uuid;
}

bool SessionData::IsStubUser() const
{
    return userData && userData->user && userData->user->IsStub();
}

void SessionData::GenerateDefaultUserId()
{
    // Each call replaces the former id, and the new one is stored only by the next save of the
    // session.
    defaultUserId = "auto_" + Engine::Random::NewGuid();
}

std::string SessionData::ToString() const
{
    Json json = *this;
    Redact(json, "deviceSecret");
    Redact(json, "idToken");
    // Without a token this member is not an object, and there is nothing to mask in it.
    if (auto& token = json["token"]; token.is_object()) {
        for (const char* secret : {"access_token", "refresh_token", "id_token", "device_secret"})
            Redact(token, secret);
    }
    return json.dump(2);
}

void to_json(Json& json, const SessionData& data)
{
    json = {{"defaultUserId", data.defaultUserId},
            {"token", OrNull(data.token)},
            {"deviceSecret", data.deviceSecret},
            {"idToken", data.idToken},
            {"backendEnvironment", static_cast<int>(data.backendEnvironment)},
            {"sessionCount", data.sessionCount},
            {"userData", OrNull(data.userData)}};
}

void from_json(const Json& json, SessionData& data)
{
    if (!json.is_object())
        throw Engine::FormatException{"A family session is a JSON object"};
    data.defaultUserId = String(json, "defaultUserId");
    data.token = Optional<AuthorizationToken>(json, "token");
    data.deviceSecret = String(json, "deviceSecret");
    data.idToken = String(json, "idToken");
    const int environment = Integer<int>(json, "backendEnvironment");
    // Checked before the cast, so that no number outside 0 to 4 becomes an environment; a stored 5
    // makes the whole record unreadable.
    if (environment < 0 || environment > static_cast<int>(BackendEnvironment::stub))
        throw Engine::FormatException{"A family session names an unknown backend environment"};
    data.backendEnvironment = static_cast<BackendEnvironment>(environment);
    data.sessionCount = Integer<std::int32_t>(json, "sessionCount");
    data.userData = Optional<UserData>(json, "userData");
}

Session::Session(std::shared_ptr<Yarv::Persistence::IDataStorage> storage) : m_storage(std::move(storage))
{
    // No listener can have registered yet, so the event of this first load reaches nobody;
    // Initialize loads again.
    Load();
}

void Session::Load()
{
    // Reset first, so that a missing record does not count as an unreadable one.
    m_unreadable = false;
    if (!m_storage->HasKey(StorageKey))
        return;
    const auto text = m_storage->GetString(StorageKey);
    try {
        // The record is read into a new object before the assignment, so a failure halfway leaves
        // Data as it was.
        Data = Engine::ParseJson(text).get<SessionData>();
    } catch (const std::exception& error) {
        Engine::Log::Error("The family session cannot be read: " + Engine::Describe(error));
        KeepDamagedCopy(text);
        m_unreadable = true;
        return;
    }
    m_userIdModified.Raise(Data.UserId());
}

void Session::Save()
{
    const auto stored = m_storage->GetString(StorageKey);
    // Two levels: the outer one is empty when no record could be read, the inner one when the
    // record has no account. Merged into one, a first save without an account would look like no
    // change.
    std::optional<std::optional<std::string>> storedUserId;
    if (!stored.empty()) {
        try {
            storedUserId = StoredUserId(stored);
        } catch (const std::exception&) {
            // A damaged record is replaced like a missing one.
            storedUserId.reset();
        }
    }
    if (!storedUserId || *storedUserId != Data.UserId())
        m_userIdModified.Raise(GetUserIdOrDefault());
    m_storage->SetString(StorageKey, Engine::ToJsonText(Data));
    Engine::UserPreferences().Save();
}

void Session::Delete()
{
    // Every other member falls back to its default, so the installation's anonymous id and the
    // launch count go as well.
    Data = {.backendEnvironment = Data.backendEnvironment};
    m_storage->DeleteAll();
    m_userIdModified.Raise(Data.UserId());
}

std::optional<std::string> Session::GetUserIdOrDefault() const
{
    // An account with an empty id counts as none: the installation's id is given instead, or
    // nothing when that is empty too.
    if (auto id = Data.UserId(); id && !id->empty())
        return id;
    if (Data.defaultUserId.empty())
        return std::nullopt;
    return Data.defaultUserId;
}

} // namespace Family
