/*
 * Keeps a profile list in a key-value store as JSON text under one key. Initialize loads before it
 * subscribes, because the observable reports its current state at once: subscribing first would
 * write the unrestored list over the stored one. After that OnNext hands each reported state to
 * Save, which rewrites the whole text.
 */
#include "family/profiles/profile_manager_storer.h"

#include "engine/errors.h"
#include "engine/json.h"
#include "engine/log.h"

namespace Family::Profiles {

std::optional<ProfileManagerState> ReadProfileList(Yarv::Persistence::IDataStorage& storage, const std::string& key)
{
    if (!storage.HasKey(key))
        return std::nullopt;
    const auto text = storage.GetString(key);
    try {
        return Engine::ParseJson(text).get<ProfileManagerState>();
    } catch (const std::exception& error) {
        const auto copy = key + "Damaged";
        Engine::Log::Error("The stored profile list " + key + " cannot be read, and is kept as " + copy + ": " +
                           Engine::Describe(error));
        // The caller goes on without a list and its next save replaces the text under the key, so
        // only this copy survives. An existing copy is left alone.
        if (!storage.HasKey(copy))
            storage.SetString(copy, text);
        return std::nullopt;
    }
}

void ProfileManagerStorer::Initialize()
{
    Load();
    m_subscription = m_observable.Subscribe(*this);
}

void ProfileManagerStorer::Load()
{
    if (auto state = ReadProfileList(*m_storage, m_storageKey))
        m_stateable.SetState(std::move(*state));
}

void ProfileManagerStorer::Save(const ProfileManagerState& state)
{
    m_storage->SetString(m_storageKey, Engine::ToJsonText(Engine::Json(state)));
}

void ProfileManagerStorer::OnError(std::exception_ptr)
{
    throw Engine::NotImplementedException{"A profile list has no failures to store"};
}

void ProfileManagerStorer::OnCompleted()
{
    throw Engine::NotImplementedException{"A profile list does not end"};
}

} // namespace Family::Profiles
