#include "family/app/family_manager.h"

#include "engine/errors.h"
#include "family/login/login_service.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace Family {

BrimloFamilyManager::BrimloFamilyManager() = default;
BrimloFamilyManager::~BrimloFamilyManager() = default;

BackendSettings& BrimloFamilyManager::GetBackendSettings() const
{
    if (!Settings || !Settings->backendSettings)
        throw Engine::InvalidOperationException{"The family host has no backend settings"};
    return *Settings->backendSettings;
}

std::optional<std::string> BrimloFamilyManager::LocalizeText(const std::string& key,
                                                             const std::vector<std::string>& arguments) const
{
    auto text = localizedText ? localizedText(key) : std::nullopt;
    if (!text || arguments.empty())
        return text;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& argument : arguments)
        store.push_back(argument);
    try {
        return fmt::vformat(*text, store);
    } catch (const fmt::format_error&) {
        return text;
    }
}

} // namespace Family
