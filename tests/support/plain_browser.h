#pragma once

#include "engine/io/http.h"
#include "platform/headless/headless_session.h"
#include "tests/support/real_time.h"

#include <map>

namespace Glimmerax::Testing {

/// Follows the authorization server's pages and redirects as a browser would, keeping its cookies, over the real
/// network, and signs a user in, or up, on the server's own pages.
class PlainBrowser {
public:
    explicit PlainBrowser(Glimmerax::Platform::HeadlessSession& session) : m_session(session) {}

    /// Goes from the authorization address through the sign-in page with the user's name and password, and gives the
    /// address of the redirect that the server sends the browser to. Throws `std::runtime_error` when it gets lost.
    std::string SignIn(const std::string& authorizationUrl, const std::string& redirectUri, const std::string& username,
                       const std::string& password);
    /// As `SignIn`, through the sign-up page, which makes the account.
    std::string SignUp(const std::string& authorizationUrl, const std::string& redirectUri, const std::string& username,
                       const std::string& password);

    /// Waits in small steps of game time, since the answer takes real time.
    Engine::HttpResponse Send(Engine::HttpRequest request);

private:
    std::string Submit(const std::string& authorizationUrl, const std::string& redirectUri, const std::string& username,
                       const std::string& password, bool signUp);
    /// Follows redirects from the answer to a page, or to an address that starts with `stopAt`.
    std::pair<Engine::HttpResponse, std::string> Follow(Engine::HttpRequest request, const std::string& stopAt);

    Glimmerax::Platform::HeadlessSession& m_session;
    std::map<std::string, std::string> m_cookies;
};

} // namespace Glimmerax::Testing
