/*
 * Finds types in LocalizableTypeTable by what they implement or extend, and answers questions from
 * the resulting lists. Managers and bundles lead to their resource type through the first generic
 * argument of their base, and the lookups by name or resource type search along that link. Nothing
 * is cached here: the lists, and the parsers made to be asked, are built anew by each call that
 * needs them. The questions about members rest on the same lists, and GetLocalizableComponents
 * rests on GetLocalizableFields.
 */
#include "localisation/glocalization_utils.h"

#include "engine/log.h"
#include "foundation/core/type_utils.h"
#include "localisation/localizers/localizer.h"
#include "localisation/plugins/resource_plugins.h"

namespace Yarv::Glocalization::GlocalizationUtils {

using namespace Core;

namespace {

std::vector<Type> ByName(std::vector<Type> types)
{
    // Sorts by the name used in files and messages, so a picture type is placed under "Sprite" and
    // not under the name of its pointer type.
    std::ranges::sort(types, {}, [](Type type) { return ResourceTypeName(type->id); });
    return types;
}

std::vector<Type> Implementing(std::type_index interface)
{
    return ByName(ReflectionUtils::GetAllTypesImplementing(LocalizableTypeTable(), interface));
}

std::vector<Type> Extending(std::string_view genericDefinition)
{
    return ByName(ReflectionUtils::GetAllTypesExtendingGeneric(LocalizableTypeTable(), genericDefinition));
}

/// The resource type of a manager or a bundle.
Type ResourceTypeOf(Type type)
{
    // The type must have a base, which is read without a check. For a manager that extends
    // LocalizationTypeManager<Sprite> the result is Sprite; a base without generic arguments gives
    // null.
    const auto& arguments = type->baseType->genericArguments;
    return arguments.empty() ? nullptr : arguments.front();
}

Type FirstFor(const std::vector<Type>& types, Type localizationType)
{
    const auto found = std::ranges::find(types, localizationType, ResourceTypeOf);
    // The test for null is needed because ResourceTypeOf gives null for a type whose base has no
    // arguments, and a search for null would match that type.
    return localizationType && found != types.end() ? *found : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> Instantiate(const std::vector<Type>& types)
{
    std::vector<std::shared_ptr<T>> instances;
    instances.reserve(types.size());
    for (const Type type : types)
        instances.push_back(type->CreateInstance<T>());
    return instances;
}

bool CanBeLocalized(const MemberInfo& member)
{
    const bool isOwnState = member.kind == MemberKind::Field && member.name.find("m_") != std::string::npos;
    // A list of ILocalizable objects does not count as holding one; such a member has to qualify
    // by its value type instead.
    const bool holdsOne = member.heldType && !member.isList && member.heldType->Implements(typeid(ILocalizable));
    return !IsExcludedField(member.name) && !isOwnState && (holdsOne || IsLocalizable(*member.valueType));
}

} // namespace

std::vector<Type> LocalizablePluginTypes()
{
    auto types = Implementing(typeid(Plugin::ILocalizationPlugin));
    std::erase_if(types, [](Type type) { return type->isAbstract; });
    return types;
}

std::vector<Type> LocalizableManagerTypes()
{
    return Extending("LocalizationTypeManager");
}

std::vector<Type> LocalizableBundleTypes()
{
    return Extending("LocalizationBundle");
}

std::vector<Type> SupportedLocalizationBundleParserTypes()
{
    return Implementing(typeid(ILocalizationBundleParser));
}

std::vector<Type> LocalizableTypes()
{
    auto types = LocalizableManagerTypes();
    // Replaces each manager by its resource type in place. The order of the managers' names need
    // not be that of the resource names, hence the second sort. A resource type with two managers
    // would stand in the list twice.
    std::ranges::transform(types, types.begin(), ResourceTypeOf);
    std::erase(types, nullptr);
    return ByName(std::move(types));
}

std::vector<std::shared_ptr<ILocalizationTypeManager>> InstantiateLocalizationTypeManagers()
{
    return Instantiate<ILocalizationTypeManager>(LocalizableManagerTypes());
}

std::vector<std::shared_ptr<ILocalizationBundleParser>> InstantiateLocalizationBundleParsers()
{
    return Instantiate<ILocalizationBundleParser>(SupportedLocalizationBundleParserTypes());
}

Type GetLocalizationType(const std::string& localizationTypeName)
{
    // Searches the types that have a manager, so the name of a type without one gives null.
    for (const Type type : LocalizableTypes()) {
        if (ResourceTypeName(type->id) == localizationTypeName)
            return type;
    }
    return nullptr;
}

Type GetLocalizationManagerType(Type localizationType)
{
    return FirstFor(LocalizableManagerTypes(), localizationType);
}

Type GetLocalizationBundleType(Type localizationType)
{
    return FirstFor(LocalizableBundleTypes(), localizationType);
}

Type GetLocalizationBundleType(const std::string& localizationTypeName)
{
    // An unknown name becomes a null type, for which FirstFor gives null again, so no check is
    // needed between the two steps.
    return GetLocalizationBundleType(GetLocalizationType(localizationTypeName));
}

std::vector<std::string> GetSupportedExternalBundleFormats(std::type_index localizationType)
{
    std::vector<std::string> formats;
    // The format is asked of a parser object, not of its type, so every parser is made for this
    // call. Formats come in the order of the parsers' type names, and one that two parsers share
    // is listed twice.
    for (const auto& parser : InstantiateLocalizationBundleParsers()) {
        if (parser->LocalizationType() == localizationType)
            formats.push_back(parser->ExternalBundleFormat());
    }
    return formats;
}

std::type_index GetSupportedExternalBundleType(const std::string& externalBundleFormat)
{
    // If two parsers name the same format, the one that comes first in the sorted list answers.
    for (const auto& parser : InstantiateLocalizationBundleParsers()) {
        if (parser->ExternalBundleFormat() == externalBundleFormat)
            return parser->ExternalBundleType();
    }
    const std::string message = "External bundle format '" + externalBundleFormat + "' is not supported";
    Engine::Log::Info(message);
    throw Engine::KeyNotFoundException{message};
}

bool Derives(const TypeInfo& type, const TypeInfo& baseType)
{
    return TypeUtils::Extends(type, baseType);
}

bool IsLocalizableHodlerType(const TypeInfo& type)
{
    return Derives(type, LocalizableTypeTable().Get(typeid(Engine::Component))) ||
           type.Implements(typeid(ILocalizable));
}

bool IsLocalizable(const TypeInfo& type)
{
    // The second test compares addresses, so the type must be the table's own entry; a copy of it
    // would not be found.
    return type.Implements(typeid(ILocalizable)) || std::ranges::count(LocalizableTypes(), &type) > 0;
}

bool IsExcludedField(std::string_view name)
{
    return name == "name" || name == "tag" || name == "sortingLayerName";
}

bool IsExcludedLocalizableComponentType(const TypeInfo& type)
{
    // Compares the exact type, so a class derived from Localizer is not excluded.
    return type.id == typeid(Localizer);
}

std::vector<std::string> GetLocalizableFields(const TypeInfo& type)
{
    if (!IsLocalizableHodlerType(type))
        throw Engine::ArgumentException{"The given type " + type.name + " is not of type Component nor ILocalizable"};

    std::vector<std::string> names;
    // The kind is the outer loop, so the fields of all base classes come before the first
    // property. A type with field a and property p, whose base has a public field b, gives a, b,
    // p.
    for (const auto kind : {MemberKind::Field, MemberKind::Property}) {
        for (Type owner = &type; owner; owner = owner->baseType) {
            for (const auto& member : owner->members) {
                // Members that are not public count for the type itself but not for its bases. As
                // the walk starts at the type, a name that a base repeats is kept once, at its
                // first place.
                const bool inReach = owner == &type || member.visibility == Visibility::Public;
                if (member.kind == kind && inReach && CanBeLocalized(member) &&
                    std::ranges::count(names, member.name) == 0)
                    names.push_back(member.name);
            }
        }
    }
    return names;
}

std::vector<Engine::Component*> GetLocalizableComponents(const Engine::SceneObject& object)
{
    auto components = object.GetComponents<Engine::Component>();
    std::erase_if(components, [](const Engine::Component* component) {
        // Looks up the actual class of the component. The order of the tests below matters: a type
        // that the table lacks gives null and must not be dereferenced, and GetLocalizableFields
        // throws for a type that is no holder.
        const Type type = LocalizableTypeTable().Find(typeid(*component));
        return !type || !IsLocalizableHodlerType(*type) || GetLocalizableFields(*type).empty();
    });
    return components;
}

// `Glocale::SetBaseLocale` asks this first, so no chain that it walks can be a circle already.
bool HasCircularDependencies(const Glocale& locale, const GlocalePtr& potentialBaseLocale)
{
    // Compares addresses along the chain. If A already has the base B, then giving B the base A is
    // refused, because the chain from A leads to B.
    return std::ranges::count(FallbackChain(potentialBaseLocale), &locale, &GlocalePtr::get) > 0;
}

} // namespace Yarv::Glocalization::GlocalizationUtils
