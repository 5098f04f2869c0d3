#include "family/settings/backend_settings.h"

namespace Family {

namespace {

void Rewrite(std::string& address, const std::string& domain, const std::string& replacement)
{
    for (auto at = address.find(domain); at != std::string::npos; at = address.find(domain, at + replacement.size()))
        address.replace(at, domain.size(), replacement);
}

} // namespace

void BackendSettings::SetBackendEnvironment(BackendEnvironment environment)
{
    backendEnvironment = environment;
    const auto dot = productionDomain.rfind('.');
    if (environment == BackendEnvironment::production || dot == std::string::npos || dot == 0)
        return;
    const auto replacement = productionDomain.substr(0, dot) + "-" + NameOf(environment) + productionDomain.substr(dot);
    for (auto* address : {&loginEndPoint, &signupEndPoint, &authenticateEndPoint, &userDataEndPoint, &splitToolEndPoint,
                          &brimloEventEndPoint, &deleteAccountEndpoint, &oauthSettings.authorizationEndpoint,
                          &oauthSettings.tokenEndpoint, &oauthSettings.revokeTokenEndpoint})
        Rewrite(*address, productionDomain, replacement);
    if (environment == BackendEnvironment::stage)
        Rewrite(cdnEndpoint, productionDomain, replacement);
}

} // namespace Family
