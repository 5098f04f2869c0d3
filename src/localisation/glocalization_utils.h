#pragma once

#include "engine/scenes/scene_object.h"
#include "foundation/core/type_table.h"
#include "localisation/bundles/localization_type_manager.h"

/// Answers an authoring tool's questions about what the program can localise, from `LocalizableTypeTable`.
/// Lists of types are in the order of their names.
namespace Yarv::Glocalization::GlocalizationUtils {

using Type = const Core::TypeInfo*;

std::vector<Type> LocalizablePluginTypes();
std::vector<Type> LocalizableManagerTypes();
/// The resource types that have a manager.
std::vector<Type> LocalizableTypes();
std::vector<Type> LocalizableBundleTypes();
std::vector<Type> SupportedLocalizationBundleParserTypes();
std::vector<std::shared_ptr<ILocalizationTypeManager>> InstantiateLocalizationTypeManagers();
std::vector<std::shared_ptr<ILocalizationBundleParser>> InstantiateLocalizationBundleParsers();

// These give null when there is none.
Type GetLocalizationType(const std::string& localizationTypeName);
Type GetLocalizationManagerType(Type localizationType);
Type GetLocalizationBundleType(Type localizationType);
Type GetLocalizationBundleType(const std::string& localizationTypeName);

std::vector<std::string> GetSupportedExternalBundleFormats(std::type_index localizationType);
/// Throws `KeyNotFoundException` for a format that no parser reads.
std::type_index GetSupportedExternalBundleType(const std::string& externalBundleFormat);

bool Derives(const Core::TypeInfo& type, const Core::TypeInfo& baseType);
/// Whether it is a component or an `ILocalizable`.
bool IsLocalizableHodlerType(const Core::TypeInfo& type);
bool IsLocalizable(const Core::TypeInfo& type);
bool IsExcludedField(std::string_view name);
bool IsExcludedLocalizableComponentType(const Core::TypeInfo& type);
/// Data members, then properties. Throws `ArgumentException` for a type that cannot hold localised members.
std::vector<std::string> GetLocalizableFields(const Core::TypeInfo& type);
std::vector<Engine::Component*> GetLocalizableComponents(const Engine::SceneObject& object);

bool HasCircularDependencies(const Glocale& locale, const GlocalePtr& potentialBaseLocale);

} // namespace Yarv::Glocalization::GlocalizationUtils
