/*
 * Fills in and adapts the addresses that the family host talks to. Choosing an environment
 * rewrites the addresses that contain the production domain, while applying service settings
 * replaces addresses outright with those given. The order of the two matters: an address given
 * first is still rewritten if it lies on the production domain, and one given afterwards stays as
 * given. The stub environment's tokens are read separately from an asset.
 */
#include "family/settings/backend_settings.h"

#include "engine/errors.h"
#include "engine/resources.h"

namespace Family {

namespace {

// Replaces every occurrence and resumes behind the inserted text, so that text is not searched
// again. The domain must not be empty, as an empty one is found everywhere and the loop would not
// end; the caller returns early for a domain without a dot, which covers that.
void Rewrite(std::string& address, const std::string& domain, const std::string& replacement)
{
    for (auto at = address.find(domain); at != std::string::npos; at = address.find(domain, at + replacement.size()))
        address.replace(at, domain.size(), replacement);
}

} // namespace

StubEnvironmentSettings ReadStubEnvironmentSettings()
{
    constexpr const char* path = "BrimloFamily/StubEnvironment";
    const auto text = Engine::Resources::LoadText(path);
    // Thrown outside the try, so a missing file keeps its own kind of error and is not reported as
    // a malformed one.
    if (!text)
        throw Engine::FileNotFoundException{std::string{"No settings of the stub environment at "} + path};
    try {
        const auto json = Engine::ParseJson(*text);
        StubEnvironmentSettings settings{.token = json.at("token").get<AuthorizationToken>(),
                                         .cloudToken = json.at("cloudToken").get<std::string>()};
        // Both tokens must hold text; a member that is present but empty is refused like a missing
        // one.
        if (settings.token.access_token.empty() || settings.cloudToken.empty())
            throw Engine::FormatException{"a token is empty"};
        return settings;
    } catch (const std::exception& error) {
        throw Engine::FormatException{std::string{"The settings of the stub environment cannot be read: "} +
                                      error.what()};
    }
}

void BackendSettings::SetBackendEnvironment(BackendEnvironment environment)
{
    // Recorded before the early return, so the environment changes even when no address does.
    backendEnvironment = environment;
    const auto dot = productionDomain.rfind('.');
    if (environment == BackendEnvironment::production || dot == std::string::npos || dot == 0)
        return;
    // For "example.com" and qa the last dot is at 7, which gives "example" + "-qa" + ".com", that
    // is "example-qa.com".
    const auto replacement = productionDomain.substr(0, dot) + "-" + NameOf(environment) + productionDomain.substr(dot);
    for (auto* address : {&loginEndPoint, &signupEndPoint, &authenticateEndPoint, &userDataEndPoint, &splitToolEndPoint,
                          &brimloEventEndPoint, &deleteAccountEndpoint, &oauthSettings.authorizationEndpoint,
                          &oauthSettings.tokenEndpoint, &oauthSettings.revokeTokenEndpoint})
        Rewrite(*address, productionDomain, replacement);
    // The content network's address moves for stage alone; in the other environments it stays on
    // the production domain.
    if (environment == BackendEnvironment::stage)
        Rewrite(cdnEndpoint, productionDomain, replacement);
}

void ApplyServiceSettings(BackendSettings& settings, const Glimmerax::ServiceSettings& services)
{
    const auto& server = services.authorizationServer;
    auto& oauth = settings.oauthSettings;
    // An empty address means that the server did not name one, and the former one stays.
    for (auto [address, given] : {std::pair{&oauth.authorizationEndpoint, &server.authorizationEndpoint},
                                  {&oauth.tokenEndpoint, &server.tokenEndpoint},
                                  {&oauth.revokeTokenEndpoint, &server.revocationEndpoint},
                                  {&oauth.sessionDestructionEndpoint, &server.endSessionEndpoint}})
        if (!given->empty())
            *address = *given;
    // The web login and sign-up pages are the server's own, which the sign-in's parameters follow.
    if (!server.authorizationEndpoint.empty()) {
        // The query is appended as it stands, so the authorization endpoint must not carry one of
        // its own.
        settings.loginEndPoint = server.authorizationEndpoint + "?screen=login";
        settings.signupEndPoint = server.authorizationEndpoint + "?screen=signup";
    }
    // The client id decides for the whole registration: secret, redirect address and scopes are
    // replaced with it even when empty, so that nothing of the former client is mixed in.
    if (!services.family.clientId.empty()) {
        oauth.clientId = services.family.clientId;
        oauth.clientSecret = services.family.clientSecret.Reveal();
        oauth.redirectUri = services.family.redirectUri;
        oauth.scope = services.family.scopes;
    }
    if (services.backendUrl.empty())
        return;
    // The routes begin with "/", so the backend address is expected without a closing one.
    settings.splitToolEndPoint = services.backendUrl + FamilyRoutes::Split;
    const auto api = services.backendUrl + FamilyRoutes::Api;
    settings.userDataEndPoint = api + "/users";
    settings.familyServiceRoute = api + "/users";
    settings.authenticateEndPoint = api + "/authenticate";
    settings.usernameAvailableEndPoint = api + "/username-available";
    settings.brimloEventEndPoint = services.backendUrl + FamilyRoutes::Events;
    settings.cdnEndpoint = services.backendUrl + FamilyRoutes::Content;
    settings.storeEndPoint = services.backendUrl;
    settings.diagnosticsEndPoint = services.backendUrl + FamilyRoutes::Diagnostics;
    settings.feedbackRelayEndPoint = services.backendUrl;
}

} // namespace Family
