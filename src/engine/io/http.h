#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Glimmerax::Engine {

/// Name and value pairs in their order on the wire.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// The value of the first field of that name, whatever its case.
std::optional<std::string> FindField(const HttpFields& fields, std::string_view name);
/// Replaces the fields of that name, whatever their case, or adds one.
void SetField(HttpFields& fields, std::string name, std::string value);

struct HttpRequest {
    std::string method = "GET";
    /// Already percent-encoded, and sent as it stands.
    std::string url;
    HttpFields headers;
    std::string body;
    /// Seconds of game time for the whole exchange; 0 means no limit.
    double timeout = 0;
    /// Told the fraction of the body that has been sent.
    std::function<void(float)> onUploadProgress;
};

struct HttpResponse {
    /// 0 when no whole answer came.
    int status = 0;
    /// Names are in lower case.
    HttpFields headers;
    std::string body;
    /// Why no whole answer came; empty when one did, whatever its status. It never holds the address.
    std::string networkError;
    bool timedOut = false;

    bool IsNetworkError() const { return !networkError.empty(); }
    bool IsSuccess() const { return status >= 200 && status < 300; }
};

/// Speaks http and https only. It keeps no cookies, and follows a redirect only within the same origin.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    /// Fails when cancelled, and with `ArgumentException` for a method or header that cannot be sent safely. All else,
    /// an unusable address too, is told in the response.
    virtual Task<HttpResponse> Send(HttpRequest request, CancellationToken cancellation = {}) = 0;
};

IHttpClient& Http();

bool IsHttpUrl(std::string_view url);
/// Escapes every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
/// Leaves a malformed escape as it is, and "+" too.
std::string PercentDecode(std::string_view text);
/// "a=1&b=2", for a query or a form body.
std::string EncodeForm(const HttpFields& fields);

struct MultipartSection {
    std::string name;
    std::string data;
    /// Both are left out when empty.
    std::string fileName;
    std::string contentType;
};

/// Sets the request's body and its content type to "multipart/form-data".
void SetMultipartBody(HttpRequest& request, const std::vector<MultipartSection>& sections);

} // namespace Glimmerax::Engine
