#pragma once

#include "engine/json.h"
#include "engine/secret_text.h"

#include <string>
#include <vector>

namespace Glimmerax {

/// Where a host finds the services that it talks to: the authorization server, the API that its tokens are for,
/// the backend of the routes that no standard server has, and the blob store. A person or a test names them in a
/// file (`--services FILE`); as shipped every field is empty, so nothing leaves the machine.
struct ServiceSettings {
    struct AuthorizationServer {
        std::string issuer;
        std::string authorizationEndpoint;
        std::string tokenEndpoint;
        std::string revocationEndpoint;
        /// The page that ends the browser's session.
        std::string endSessionEndpoint;
        /// The keys that sign the tokens.
        std::string jwksUri;
    };

    /// One host's registration at the authorization server.
    struct Client {
        std::string clientId;
        /// Empty for a client that has none.
        Engine::SecretText clientSecret;
        /// A loopback address takes its port, or any free port when it names none.
        std::string redirectUri;
        std::vector<std::string> scopes;
    };

    struct BlobStore {
        /// The account's address, ending in the account name.
        std::string url;
        /// The account key, in base64.
        Engine::SecretText key;
    };

    AuthorizationServer authorizationServer;
    /// The audience of the access tokens, a name rather than an address to reach.
    std::string apiAudience;
    Client account;
    Client family;
    /// Where the user backend, the family and profile services, releases and the like answer.
    std::string backendUrl;
    BlobStore blobStore;
    /// The program and its first arguments that open the sign-in pages, the address added as the last argument;
    /// empty for the desktop's default browser.
    std::vector<std::string> browser;
};

/// Reads the settings from their JSON form, whose keys are the field names above. Absent keys stay empty. Throws
/// `FormatException` naming the key for anything else: an unknown key, a value of the wrong type, or an address
/// that is not http or https.
ServiceSettings ParseServiceSettings(const Engine::Json& json);

} // namespace Glimmerax
