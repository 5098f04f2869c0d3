#pragma once

#include "engine/scenes/scene_object.h"
#include "foundation/core/type_table.h"

namespace Yarv::Glocalization {

class LocalizedField;

/// An object with localised members. Its type and those members are listed in `LocalizableTypeTable`, and it stays at
/// its address once its fields have been initialised.
class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    virtual std::vector<LocalizedField>& LocalizedFields() = 0;
};

enum class LocalizedFieldMemberType { None, Field, Property };

enum class LocalizableType {
    /// A value that is looked up by key.
    BuiltIn,
    /// An `ILocalizable`, whose own members are localised in turn.
    Custom,
};

/// A member of some object, found by its name, and the key of the value that belongs in it.
class LocalizedMember {
public:
    const std::string& Name() const { return m_name; }
    const std::string& Key() const { return m_key; }
    LocalizedFieldMemberType MemberType() const;
    bool IsInitialized() const { return m_member != nullptr; }
    /// The member's declared type; null until it has been found.
    const Core::TypeInfo* FieldType() const { return m_member ? m_member->valueType : nullptr; }
    LocalizableType LocalizableMode() const;
    /// Whether the member is a list of localizable objects.
    bool IsEnumerable() const;
    /// The objects in a custom or enumerable member.
    std::vector<ILocalizable*> NestedLocalizables() const;

    /// Both throw `InvalidOperationException` until the member has been found.
    std::any GetValue() const;
    void SetValue(const std::any& value) const;

protected:
    /// Whose private members count, beside the public ones that the type inherits.
    enum class PrivateMembers { OfTheType, OfItsDirectBaseToo };

    LocalizedMember(std::string name, std::string key) : m_name(std::move(name)), m_key(std::move(key)) {}

    /// A data member goes before a property of the same name. When there is neither, nothing changes.
    void Resolve(Core::ObjectRef container, PrivateMembers scope);
    void Forget() { m_member = nullptr; }
    void InitializeNested(const std::string& path = {}) const;

private:
    const Core::MemberInfo& Member() const;

    std::string m_name;
    std::string m_key;
    Core::ObjectRef m_container;
    const Core::MemberInfo* m_member = nullptr;
};

/// A localised member of an `ILocalizable`.
class LocalizedField : public LocalizedMember {
public:
    explicit LocalizedField(std::string name, std::string key = {}) : LocalizedMember(std::move(name), std::move(key))
    {}
    LocalizedField(ILocalizable& container, std::string name, std::string key);

    ILocalizable* Container() const { return m_localizable; }
    void InitializeSelf(ILocalizable& container);
    /// Also initialises the fields of nested objects. Throws for a member that cannot be found; `path` only serves
    /// that message.
    void InitializeHierarchy(ILocalizable& container, const std::string& path = {});
    std::string ToString() const;

private:
    ILocalizable* m_localizable = nullptr;
};

/// A localised member of a component.
class LocalizedComponentField : public LocalizedMember {
public:
    LocalizedComponentField(Engine::Component& component, std::string name, std::string key = {})
        : LocalizedMember(std::move(name), std::move(key)), m_component(component)
    {}

    Engine::Component* Container() const { return m_component.Get(); }
    void Initialize();

private:
    Engine::Handle<Engine::Component> m_component;
};

/// The types and members that can be localised by name. It starts with those of the framework; a library adds its own
/// once, before it uses them.
Core::TypeTable& LocalizableTypeTable();

/// A localised member of an object of a known type.
template <class T>
class LocalizedFieldBase : public LocalizedMember {
public:
    LocalizedFieldBase(std::string name, std::string key) : LocalizedMember(std::move(name), std::move(key)) {}

    T* Container() const { return m_object; }
    void SetContainer(T& container)
    {
        if (std::exchange(m_object, &container) == &container)
            return;
        Resolve(LocalizableTypeTable().RefOf(container), PrivateMembers::OfTheType);
        InitializeNested();
    }

private:
    T* m_object = nullptr;
};

} // namespace Yarv::Glocalization
