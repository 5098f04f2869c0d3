/*
 * Holds a store's objects in memory and moves the whole model to and from a file through the
 * storer. Setting a key gives it a change number, and a finished save drops the numbers it covers,
 * so m_unsavedKeys tells which values are newer than the file. A typed read that meets the wrong
 * class relies on this in Reload, which takes content from the file without overwriting newer
 * values.
 */
#include "foundation/storage/file_base_data_storage.h"

#include "engine/log.h"
#include "foundation/core/type_names.h"

#include <fmt/format.h>

namespace Yarv::Persistence {

using Core::ShortNameOf;
using Engine::InvalidCastException;
namespace Log = Engine::Log;

namespace {

InvalidCastException BadCast(const std::string& key, std::type_index type, std::exception_ptr cause = nullptr)
{
    return InvalidCastException{"The value of " + key + " is not a " + ShortNameOf(type), std::move(cause)};
}

} // namespace

void FileBaseDataStorage::Set(const std::string& key, StoredValue value)
{
    m_model.Set(key, std::move(value));
    // Numbered before the event, so a handler that saves at once includes this change in its
    // count.
    m_unsavedKeys[key] = ++m_changes;
    m_onDataChanged.Raise(*this);
}

void FileBaseDataStorage::SetString(const std::string& key, std::string value)
{
    Set(key, std::make_shared<StringWrapper>(StringWrapper{std::move(value)}));
}

std::string FileBaseDataStorage::GetString(const std::string& key, std::string defaultValue)
{
    // HasKey comes first because Get throws for a missing key. A null value also gives the
    // default, while one of another class can still throw.
    const auto wrapper = HasKey(key) ? Get<StringWrapper>(key) : nullptr;
    return wrapper ? wrapper->wrapped : defaultValue;
}

void FileBaseDataStorage::DeleteKey(const std::string& key)
{
    m_unsavedKeys.erase(key);
    m_model.Remove(key);
    m_onDataChanged.Raise(*this);
}

void FileBaseDataStorage::DeleteAll()
{
    m_unsavedKeys.clear();
    m_model = {};
    m_onDataChanged.Raise(*this);
}

void FileBaseDataStorage::Save()
{
    OnCheckConsistency.Raise(m_model, "Pre Save");
    const auto written = m_changes;
    m_storer->SaveObject(m_model, std::bind_front(&FileBaseDataStorage::RaiseSaved, this));
    ForgetChangesUpTo(written);
}

Engine::Task<> FileBaseDataStorage::SaveInBackground()
{
    OnCheckConsistency.Raise(m_model, "Pre Save");
    // Taken before the write, so a key set while it runs stays unsaved: with a as change 1, b as 2
    // and a again as 3 during the save, only b is forgotten. A failed save throws past
    // ForgetChangesUpTo and forgets nothing.
    const auto written = m_changes;
    co_await m_storer->SaveObjectInBackground(m_model, std::bind_front(&FileBaseDataStorage::RaiseSaved, this));
    ForgetChangesUpTo(written);
}

void FileBaseDataStorage::ForgetChangesUpTo(std::uint64_t change)
{
    std::erase_if(m_unsavedKeys, [change](const auto& entry) { return entry.second <= change; });
}

void FileBaseDataStorage::Load()
{
    // Assigned once LoadObject has returned, so a failed read leaves the old model in place.
    // Loading raises no change event.
    m_model = m_storer->LoadObject();
    OnCheckConsistency.Raise(m_model, "Post Load");
}

StoredValue FileBaseDataStorage::GetAs(const std::string& key, std::type_index type)
{
    StoredValue value = m_model.At(key);
    if (value.Fits(type))
        return value;

    Log::Exception(Engine::Exception{fmt::format("Failed casting data fetching: key:{} TargetType:{} FoundType:{}", key,
                                                 ShortNameOf(type), ShortNameOf(value.Type())),
                                     std::make_exception_ptr(BadCast(key, type))});
    Log::Error("Force reload attempting to recover...");
    return Reload(key, type, 1);
}

StoredValue FileBaseDataStorage::Reload(const std::string& key, std::type_index type, int remainingRetries)
{
    DataPersistenceObjectModel saved;
    StoredValue value;
    try {
        saved = m_storer->LoadObject();
        value = saved.At(key);
    } catch (const Engine::Exception&) {
        // The file has nothing better to offer, so the caller's trouble is still the value's class.
        throw BadCast(key, type, std::current_exception());
    }

    if (!value.Fits(type)) {
        // GetAs passes 1, so the file is read at most twice, and only a value of the wrong class
        // leads to the second read.
        if (remainingRetries == 0)
            throw BadCast(key, type);
        Log::Error(fmt::format("RemainingRetries: {}", remainingRetries));
        Log::Exception(BadCast(key, type));
        return Reload(key, type, remainingRetries - 1);
    }

    for (const auto& [savedKey, savedValue] : saved.GetData()) {
        // HasKey keeps deleted keys from coming back, and the second test keeps values set since
        // the last save.
        if (HasKey(savedKey) && !m_unsavedKeys.contains(savedKey))
            m_model.Set(savedKey, savedValue);
    }
    return value;
}

} // namespace Yarv::Persistence
