#pragma once

#include "engine/secret_text.h"
#include "profiles/cloudstorage/cloud_storage_service.h"

namespace Brimlo::CloudStorage {

/// Seconds for one whole exchange.
inline constexpr int DefaultTimeout = 20;

/// The base of the REST clients.
class Service : public Engine::TaskScope {
public:
    Service(std::string uri, int timeout) : m_uri(std::move(uri)), m_timeout(timeout) {}
    virtual ~Service() = default;

    virtual std::string StorageVersion() const = 0;
    /// Asked for each request. A later header replaces an earlier one of the same name.
    virtual Engine::HttpFields GetHeaders() const = 0;

    Engine::HttpRequest BuildRequest(const std::string& endpoint, std::string method) const;

    /// Gives a successful answer, and fails with a cloud storage error for any other. A redirect to another origin is
    /// a refusal too, since credentials never follow one. The error's message is the status line or the kind of
    /// failure alone; the body of a refusal stays in the `HttpStatusException` within.
    static Engine::Task<Engine::HttpResponse> SendRequest(Engine::HttpRequest request, Progress progress,
                                                          Engine::CancellationToken cancellation);

private:
    std::string m_uri;
    int m_timeout;
};

} // namespace Brimlo::CloudStorage
