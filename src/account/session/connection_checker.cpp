#include "account/session/connection_checker.h"

#include "foundation/net/web_request.h"

namespace Account {

using namespace Glimmerax::Net::Http;

Engine::Task<bool> ConnectionChecker::Ping(Engine::CancellationToken cancellation)
{
    if (m_settings.endpoint.empty())
        co_return true;
    auto request = WebRequestBuilder::BuildRequest("HEAD", m_settings.endpoint, 0);
    request.timeout = m_settings.timeoutSeconds;
    try {
        co_await SendWebRequest(std::move(request), cancellation);
    } catch (const HttpStatusException&) {
        // Whatever answered, the servers can be reached: whether they are well is for the sign-in to find out.
        co_return true;
    } catch (const HttpConnectionException&) {
        co_return false;
    } catch (const HttpTimeoutException&) {
        co_return false;
    }
    co_return true;
}

} // namespace Account
