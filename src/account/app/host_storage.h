#pragma once

#include "account/account.h"
#include "engine/container.h"
#include "foundation/storage/file_base_data_storage.h"
#include "foundation/storage/serializors.h"

namespace Account {

/// The account host's own store, kept apart from the game's stores that the same context holds.
class AccountDataStorage : public Glimmerax::AccountServices::Storage::FileBaseStorageWithId {
public:
    /// The id by which the storage manager knows it.
    static constexpr const char* Id = "account";

    explicit AccountDataStorage(std::filesystem::path file);
};

/// The host's store: its own when it has one, else the store that an outer installer bound.
Yarv::Persistence::IFullDataStorage& HostStorage(Engine::Container& container);

/// Makes the host's stored records known to the stores; it must precede the host store's load.
void RegisterAccountStoredTypes();

} // namespace Account
