#pragma once

#include "engine/errors.h"
#include "engine/io/http.h"
#include "foundation/storage/serializors.h"

namespace Glimmerax::Net::Http {

/// A request that got no whole answer, or one with an error status.
class WebRequestException : public Engine::NamedException<"WebRequestException"> {
public:
    explicit WebRequestException(const Engine::HttpResponse& response);

    /// 0 when no answer came.
    int ResponseCode() const { return m_responseCode; }
    bool IsConnectionError() const { return m_isConnectionError; }

private:
    int m_responseCode;
    bool m_isConnectionError;
};

/// Gives a successful answer; any other ends in a `WebRequestException`.
Engine::Task<Engine::HttpResponse> SendWebRequest(Engine::HttpRequest request,
                                                  Engine::CancellationToken cancellation = {});

namespace WebRequestBuilder {

/// The time limit is in seconds; 0 means none.
Engine::HttpRequest BuildRequest(std::string method, std::string url, int timeout);
Engine::HttpRequest& SetHeaders(Engine::HttpRequest& request, const Engine::HttpFields& headers);
Engine::HttpRequest& AppendFormData(Engine::HttpRequest& request, const Engine::HttpFields& form);

/// Throws `InvalidOperationException` for an empty body, and `ArgumentException` for one that is no T.
template <class T>
T DeserializeJsonResponse(const Engine::HttpResponse& response)
{
    if (response.body.empty())
        throw Engine::InvalidOperationException{"There is no json body to deserialize"};
    return Yarv::Persistence::JsonUtilitySerializor{}.Deserialize<T>(response.body);
}

} // namespace WebRequestBuilder
} // namespace Glimmerax::Net::Http
