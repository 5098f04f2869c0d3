#pragma once

#include "engine/container.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "foundation/storage/data_storage.h"

/// Reads that never fail because the stored value is missing its object or has the wrong class: they log that, keep a
/// copy of the store's file, and give a fresh object. The store keeps the bad value until the callback or the caller
/// sets the new one.
namespace Glimmerax::AccountServices::Utilities::DataStorageRecoveryExtensions {

template <class T>
using OnRecovered = std::function<void(const std::string& key, std::shared_ptr<T> value)>;
template <class T>
using Activator = std::function<std::shared_ptr<T>()>;

template <class T>
std::shared_ptr<T> Construct()
{
    return std::make_shared<T>();
}

/// Throws `KeyNotFoundException` for a missing key.
template <class T>
std::shared_ptr<T> GetSafe(Yarv::Persistence::IFullDataStorage& storage, const std::string& key,
                           const OnRecovered<T>& onRecovered = {}, const Activator<T>& activator = Construct<T>)
{
    std::string fault = "null";
    try {
        if (auto value = storage.Get<T>(key))
            return value;
    } catch (const Engine::InvalidCastException&) {
        fault = "corrupted";
    }
    Engine::Log::Exception(Engine::InvalidOperationException{"BugFix: " + fault + " " + Engine::NameOf(typeid(T))});
    // The next save would overwrite what the player had, however little of it can still be read.
    Engine::Log::Guarded([&] { storage.KeepCopyOfFile(); });
    auto value = activator();
    if (onRecovered)
        onRecovered(key, value);
    return value;
}

/// A missing key is no fault: it gives a fresh object, which is not stored.
template <class T>
std::shared_ptr<T> GetOrCreateSafe(Yarv::Persistence::IFullDataStorage& storage, const std::string& key,
                                   const OnRecovered<T>& onRecovered = {}, const Activator<T>& activator = Construct<T>)
{
    return storage.HasKey(key) ? GetSafe<T>(storage, key, onRecovered, activator) : activator();
}

/// False when the value is a fresh one.
template <class T>
bool TryGetSafe(Yarv::Persistence::IFullDataStorage& storage, const std::string& key, std::shared_ptr<T>& value,
                const std::type_identity_t<OnRecovered<T>>& onRecovered = {},
                const std::type_identity_t<Activator<T>>& activator = Construct<T>)
{
    bool recovered = false;
    const auto noteRecovery = [&](const std::string& recoveredKey, std::shared_ptr<T> fresh) {
        recovered = true;
        if (onRecovered)
            onRecovered(recoveredKey, std::move(fresh));
    };
    value = GetSafe<T>(storage, key, noteRecovery, activator);
    return !recovered;
}

} // namespace Glimmerax::AccountServices::Utilities::DataStorageRecoveryExtensions
