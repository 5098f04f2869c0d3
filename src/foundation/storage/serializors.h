#pragma once

#include "foundation/storage/data_persistence_object_model.h"

#include <functional>
#include <iosfwd>

namespace Yarv::Persistence {

/// Turns a store's model, or any type with `to_json` and `from_json`, into bytes and back.
class ISerializor {
public:
    virtual ~ISerializor() = default;

    template <class T>
    std::string Serialize(const T& object) const
    {
        return Encode(ToTree(object));
    }

    template <class T>
    T Deserialize(std::string_view bytes) const
    {
        T object{};
        Decode(bytes, [&](const Engine::Json& tree) {
            if constexpr (std::is_same_v<T, DataPersistenceObjectModel>)
                object = T::FromJson(tree, Form());
            else
                tree.get_to(object);
        });
        return object;
    }

protected:
    using TreeReader = std::function<void(const Engine::Json& tree)>;

    template <class T>
    Engine::Json ToTree(const T& object) const
    {
        if constexpr (std::is_same_v<T, DataPersistenceObjectModel>)
            return object.ToJson(Form());
        else
            return Engine::Json(object);
    }

    virtual ModelForm Form() const = 0;
    virtual std::string Encode(const Engine::Json& tree) const = 0;
    /// Hands the parsed bytes to the reader, and reports the failures of both in the serialiser's own way.
    virtual void Decode(std::string_view bytes, const TreeReader& read) const = 0;
};

/// The compact JSON of the save files. Text that it cannot read is an `ArgumentException`.
class JsonUtilitySerializor : public ISerializor {
protected:
    ModelForm Form() const override { return ModelForm::KeyAndValueLists; }
    std::string Encode(const Engine::Json& tree) const override;
    void Decode(std::string_view bytes, const TreeReader& read) const override;
};

/// JSON for sessions and service answers. Text that it cannot read is logged, unquoted, and is a `FormatException`.
class JsonSerializor : public ISerializor {
public:
    using ISerializor::Deserialize;
    using ISerializor::Serialize;

    /// Never indents.
    template <class T>
    void Serialize(const T& object, std::ostream& writer) const
    {
        WriteCompact(ToTree(object), writer);
    }
    template <class T>
    T Deserialize(std::istream& reader) const
    {
        return Deserialize<T>(ReadAll(reader));
    }

    bool IndentSerialization = false;

protected:
    ModelForm Form() const override { return ModelForm::Map; }
    std::string Encode(const Engine::Json& tree) const override;
    void Decode(std::string_view bytes, const TreeReader& read) const override;

private:
    static void WriteCompact(const Engine::Json& tree, std::ostream& writer);
    static std::string ReadAll(std::istream& reader);
};

/// A BSON document. Bytes that it cannot read are a `FormatException`.
class BsonSerializor : public ISerializor {
protected:
    ModelForm Form() const override { return ModelForm::Map; }
    std::string Encode(const Engine::Json& tree) const override;
    void Decode(std::string_view bytes, const TreeReader& read) const override;
};

} // namespace Yarv::Persistence
