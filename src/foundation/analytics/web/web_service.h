#pragma once

#include "engine/io/http.h"
#include "foundation/analytics/web/event.h"

namespace Glimmerax::Analytics::AmplitudeWeb {

/// Posts batches of events to the analytics service.
class AmplitudeWebService {
public:
    /// Nothing is sent until both the key and the address are set.
    struct Settings {
        std::string apiKey;
        /// The whole address, which ends in "/2/httpapi".
        std::string endpoint;
        /// Of one request, in seconds.
        int timeout = 5;
        /// So many new events start a send.
        int minEventPerBatch = 10;
        int maxEventPerBatch = 30;
        int maxUnsentEventStorage = 100;
    };

    explicit AmplitudeWebService(Settings settings) : settings(std::move(settings)) {}

    const std::string& ApiKey() const { return settings.apiKey; }
    bool IsConfigured() const { return !settings.apiKey.empty() && !settings.endpoint.empty(); }
    /// Fails with `WebRequestException` unless the service takes the batch.
    Engine::Task<Engine::HttpResponse> PostAnalytics(const std::vector<AmplitudeEvent>& events,
                                                     Engine::CancellationToken cancellation = {}) const;

    const Settings settings;
};

} // namespace Glimmerax::Analytics::AmplitudeWeb
