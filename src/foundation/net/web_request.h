#pragma once

#include "engine/errors.h"
#include "engine/io/http.h"
#include "foundation/storage/serializors.h"

namespace Glimmerax::Net::Http {

/// A request that got no whole answer, or one with an error status: the base of the three below. Its message holds
/// no address, header or body, since those may carry credentials. A cancellation is no `WebRequestException`: it
/// passes through as `OperationCanceledException`.
class WebRequestException : public Engine::NamedException<"WebRequestException"> {
public:
    using NamedException::NamedException;

    /// 0 when no answer came.
    virtual int ResponseCode() const { return 0; }
};

/// The request's time limit passed before the whole answer came. The service may still have done what it was asked.
class HttpTimeoutException : public WebRequestException {
public:
    HttpTimeoutException() : WebRequestException("Request timeout") {}
    std::string TypeName() const override { return "HttpTimeoutException"; }
};

/// No whole answer came: nothing listened, the name or the secure channel failed, or the connection closed early.
class HttpConnectionException : public WebRequestException {
public:
    explicit HttpConnectionException(Engine::HttpFailure failure);
    std::string TypeName() const override { return "HttpConnectionException"; }

    Engine::HttpFailure Failure() const { return m_failure; }

private:
    Engine::HttpFailure m_failure;
};

/// The service answered with a status outside 200 to 299. Its message is the status line; the body stays out of it.
class HttpStatusException : public WebRequestException {
public:
    explicit HttpStatusException(Engine::HttpResponse response);
    std::string TypeName() const override { return "HttpStatusException"; }

    int ResponseCode() const override { return m_response.status; }
    const Engine::HttpFields& ResponseHeaders() const { return m_response.headers; }
    const std::string& ResponseText() const { return m_response.body; }

private:
    Engine::HttpResponse m_response;
};

/// The one way in which the program's clients send a request. It refuses a method or header that could change what
/// is sent (`ArgumentException`, before anything leaves), keeps the request's time limit on the game's clock, and
/// gives a successful answer; any other ends in one of the failures above.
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
