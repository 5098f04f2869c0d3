/*
 * Defines the values that pass from the event queue to the store and to the request. An event
 * holds its own copy of the user state, so a user property changed later leaves queued events as
 * they were. The defaulted comparisons go member by member, with the time of the event included.
 */
#pragma once

#include "foundation/analytics/analytics.h"

namespace Glimmerax::Analytics::AmplitudeWeb {

/// Kept with unsent events, but never sent.
struct AmplitudeGeneralUserProperties {
    std::string userId;
    std::string deviceId;
    std::string platform;
    std::string osName;
    std::string osVersion;
    std::string country;
    std::string language;
    std::string deviceModel;
    std::string deviceBrand;
    std::string deviceManufacturer;

    bool operator==(const AmplitudeGeneralUserProperties&) const = default;
};

struct AmplitudeUserState {
    AmplitudeGeneralUserProperties generalUserProperties;
    AnalyticsProperties customUserProperties;

    bool operator==(const AmplitudeUserState&) const = default;
};

struct AmplitudeEvent {
    std::string eventType;
    AnalyticsProperties eventProperties;
    /// As it was when the event happened.
    AmplitudeUserState userState;
    /// Milliseconds since 1970, UTC.
    std::int64_t time = 0;

    bool operator==(const AmplitudeEvent&) const = default;
};

} // namespace Glimmerax::Analytics::AmplitudeWeb
