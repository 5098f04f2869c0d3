#pragma once

#include "foundation/storage/serializors.h"

/// Documents that are a bare JSON array.
namespace Glimmerax::AccountServices::AppVersion::JsonArrayUtility {

/// Throws `ArgumentException` for anything but an array of T.
template <class T>
std::vector<T> FromJsonArray(std::string_view json)
{
    return Yarv::Persistence::JsonUtilitySerializor{}.Deserialize<std::vector<T>>(json);
}

template <class T>
std::string ToJsonArray(const std::vector<T>& array, bool prettyPrint = false)
{
    Yarv::Persistence::JsonSerializor serializer;
    serializer.IndentSerialization = prettyPrint;
    return serializer.Serialize(array);
}

} // namespace Glimmerax::AccountServices::AppVersion::JsonArrayUtility
