#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

#include <functional>
#include <optional>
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

/// Whether a redirect is followed. Credentials never follow one to another origin.
enum class HttpRedirects { None, SameOrigin };

struct HttpRequest {
    std::string method = "GET";
    /// Already percent-encoded, and sent as it stands.
    std::string url;
    HttpFields headers;
    std::string body;
    /// Seconds of game time for the whole exchange; 0 means no limit. The layer above the client keeps it.
    double timeout = 0;
    HttpRedirects redirects = HttpRedirects::None;
    /// Told the fraction of the body that has been sent.
    std::function<void(float)> onUploadProgress;
};

/// Why no whole answer came.
enum class HttpFailure {
    None,
    /// Nothing listens at the address.
    Refused,
    /// The host's name is not known.
    Unresolved,
    SecureChannel,
    /// The connection closed before the whole answer came, or what came was no HTTP.
    Dropped,
    /// Neither http nor https.
    BadAddress,
};

/// A few words that say what went wrong, for a message. They never hold the address.
std::string_view Describe(HttpFailure failure);

struct HttpResponse {
    /// 0 when no whole answer came.
    int status = 0;
    /// Names are in lower case.
    HttpFields headers;
    std::string body;
    /// None when a whole answer came, whatever its status.
    HttpFailure failure = HttpFailure::None;

    bool IsNetworkError() const { return failure != HttpFailure::None; }
    bool IsSuccess() const { return !IsNetworkError() && status >= 200 && status < 300; }
};

/// What carries requests: the platform's, or a test's double. It keeps no cookies, and follows a redirect only where
/// the request asks for one. Callers go through `Net::Http::SendWebRequest`, which checks what is sent and keeps the
/// time limit.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    /// Fails only when cancelled: an answer of any status, and the lack of one, are told in the response.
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
