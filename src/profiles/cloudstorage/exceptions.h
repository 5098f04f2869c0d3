#pragma once

#include "foundation/engine_names.h"
#include "foundation/net/http_status_code.h"
#include "foundation/net/web_request.h"

namespace Brimlo {
namespace Http = Glimmerax::Net::Http;
}

namespace Brimlo::CloudStorage {

namespace Constants::Error {
inline constexpr const char* RequestTimeout = "Request timeout";
}

inline namespace Models {

class CloudStorageExceptionBase : public Engine::NamedException<"CloudStorageExceptionBase"> {
public:
    using NamedException::NamedException;

    /// The failed request behind this error; null when there was none.
    const Http::WebRequestException* WebRequestException() const
    {
        return Engine::ErrorAs<Http::WebRequestException>(Inner());
    }
};

/// The service answered, with a refusal.
class CloudStorageBackendException : public CloudStorageExceptionBase {
public:
    CloudStorageBackendException(Http::HttpStatusCode status, const std::string& message,
                                 std::exception_ptr inner = nullptr)
        : CloudStorageExceptionBase(message, std::move(inner)), m_status(status)
    {}

    std::string TypeName() const override { return "CloudStorageBackendException"; }
    Http::HttpStatusCode StatusCode() const { return m_status; }

private:
    Http::HttpStatusCode m_status;
};

/// No whole answer came. The service may still have done what it was asked.
class CloudStorageNetworkException : public CloudStorageExceptionBase {
public:
    using CloudStorageExceptionBase::CloudStorageExceptionBase;

    std::string TypeName() const override { return "CloudStorageNetworkException"; }
    bool IsTimeoutError() const { return Engine::ErrorAs<Http::HttpTimeoutException>(Inner()) != nullptr; }
};

/// The status with which the service refused; nothing for any other error.
inline std::optional<Http::HttpStatusCode> StatusOf(const std::exception_ptr& error)
{
    const auto* refusal = Engine::ErrorAs<CloudStorageBackendException>(error);
    return refusal ? std::optional{refusal->StatusCode()} : std::nullopt;
}

} // namespace Models
} // namespace Brimlo::CloudStorage
