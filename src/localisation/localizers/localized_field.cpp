/*
 * Binds a member, given by name, to its entry in the type table, so that its value can be read and
 * written without knowing the class. Resolve stores the container and the member, and GetValue and
 * SetValue work through that pair. For nested objects, InitializeHierarchy and InitializeNested
 * call each other, level by level, until a member holds no more localizable objects.
 */
#include "localisation/localizers/localized_field.h"

#include "engine/container.h"
#include "foundation/core/type_utils.h"

#include <fmt/format.h>

namespace Yarv::Glocalization {

using Core::BindingFlags;
using Engine::InvalidOperationException;

namespace {

bool HoldsLocalizables(const Core::MemberInfo* member)
{
    return member && member->heldType && member->heldType->Implements(typeid(ILocalizable));
}

} // namespace

LocalizedFieldMemberType LocalizedMember::MemberType() const
{
    using enum LocalizedFieldMemberType;
    if (!m_member)
        return None;
    return m_member->kind == Core::MemberKind::Field ? Field : Property;
}

LocalizableType LocalizedMember::LocalizableMode() const
{
    // A list of localizable objects also counts as BuiltIn here; IsEnumerable tells it from a
    // plain value.
    return HoldsLocalizables(m_member) && !m_member->isList ? LocalizableType::Custom : LocalizableType::BuiltIn;
}

bool LocalizedMember::IsEnumerable() const
{
    return HoldsLocalizables(m_member) && m_member->isList;
}

std::vector<ILocalizable*> LocalizedMember::NestedLocalizables() const
{
    std::vector<ILocalizable*> nested;
    // A single object and a list are read the same way. A member that is not found, or holds
    // something else, gives an empty result.
    if (HoldsLocalizables(m_member)) {
        for (const auto& object : m_member->heldObjects(m_container))
            nested.push_back(object.As<ILocalizable>());
    }
    return nested;
}

const Core::MemberInfo& LocalizedMember::Member() const
{
    // A member without a setter is refused too, even for reading, since GetValue also comes
    // through here.
    if (!m_member || !m_member->setValue)
        throw InvalidOperationException{"Impossible to set a value: the field was not properly initialized"};
    return *m_member;
}

std::any LocalizedMember::GetValue() const
{
    return Member().getValue(m_container);
}

void LocalizedMember::SetValue(const std::any& value) const
{
    Member().setValue(m_container, value);
}

void LocalizedMember::Resolve(Core::ObjectRef container, PrivateMembers scope)
{
    const Core::TypeInfo& type = *container.type;
    // All scopes are tried for fields before any is tried for properties. A field that is private
    // in the direct base therefore wins over a public property of the type itself.
    for (const auto find : {Core::TypeUtils::GetField, Core::TypeUtils::GetProperty}) {
        const auto* member = find(type, m_name, BindingFlags::PublicAndNonPublic, false, nullptr);
        if (!member)
            member = find(type, m_name, BindingFlags::Public, true, nullptr);
        // Goes up one level only: a private member of the base's own base is not found.
        if (!member && scope == PrivateMembers::OfItsDirectBaseToo && type.baseType)
            member = find(*type.baseType, m_name, BindingFlags::NonPublic, false, nullptr);
        if (member) {
            m_container = container;
            m_member = member;
            return;
        }
    }
}

void LocalizedMember::InitializeNested(const std::string& path) const
{
    // LocalizedFields returns a reference, so the fields initialised here are the nested object's
    // own. An empty path stays empty all the way down, and InitializeHierarchy then names the
    // field and its class in its message instead.
    for (auto* nested : NestedLocalizables()) {
        int position = 0;
        for (auto& field : nested->LocalizedFields()) {
            const auto index = IsEnumerable() ? fmt::format(".[{}].", position++) : "";
            field.InitializeHierarchy(
                *nested, path.empty() ? path : fmt::format("{}{}.{}{}", path, m_name, field.Name(), index));
        }
    }
}

LocalizedField::LocalizedField(ILocalizable& container, std::string name, std::string key)
    : LocalizedField(std::move(name), std::move(key))
{
    // A name that is not found does not throw here. The field stays uninitialised, and
    // InitializeHierarchy tries again.
    InitializeSelf(container);
}

void LocalizedField::InitializeSelf(ILocalizable& container)
{
    m_localizable = &container;
    // Resolve changes nothing when it finds no member, so without this the field would go on using
    // the member of its former container.
    Forget();
    Resolve(LocalizableTypeTable().RefOf(container), PrivateMembers::OfItsDirectBaseToo);
}

void LocalizedField::InitializeHierarchy(ILocalizable& container, const std::string& path)
{
    // A field that is already bound keeps its container, even if another is passed; only its
    // nested objects are gone through again.
    if (!IsInitialized())
        InitializeSelf(container);
    if (!IsInitialized() && !path.empty())
        throw InvalidOperationException{"The field path is invalid: " + path};
    if (!IsInitialized()) {
        throw InvalidOperationException{"The field with name " + Name() + " cannot be found in Localizable object " +
                                        Engine::NameOf(typeid(container))};
    }
    InitializeNested(path);
}

std::string LocalizedField::ToString() const
{
    return Name() + ' ' + Engine::NameOf(typeid(LocalizedField));
}

void LocalizedComponentField::Initialize()
{
    // With no component to search, the field stays as it is.
    if (!m_component)
        return;
    // Unlike in InitializeHierarchy, a name that is not found is no error. An unbound field then
    // has no nested objects, so the next call does nothing, and IsInitialized stays false.
    Resolve(LocalizableTypeTable().RefOf(*m_component), PrivateMembers::OfTheType);
    InitializeNested();
}

} // namespace Yarv::Glocalization
