/*
 * Gives HTTP status numbers their names, and tells from a number alone whether the request
 * succeeded.
 */
#pragma once

#include <string>

namespace Glimmerax::Net::Http {

// The underlying type is int, so a received number can be cast to this enum even without a member:
// 299 keeps its value.
enum class HttpStatusCode {
    Continue = 100,
    SwitchingProtocols = 101,
    OK = 200,
    Created = 201,
    Accepted = 202,
    NonAuthoritativeInformation = 203,
    NoContent = 204,
    ResetContent = 205,
    PartialContent = 206,
    MultipleChoices = 300,
    // This name and the one before it are the same value, as with the pairs at 301, 302, 303 and
    // 307, so a switch cannot have a case for both.
    Ambiguous = 300,
    MovedPermanently = 301,
    Moved = 301,
    Found = 302,
    Redirect = 302,
    SeeOther = 303,
    RedirectMethod = 303,
    NotModified = 304,
    UseProxy = 305,
    Unused = 306,
    TemporaryRedirect = 307,
    RedirectKeepVerb = 307,
    BadRequest = 400,
    Unauthorized = 401,
    PaymentRequired = 402,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    NotAcceptable = 406,
    ProxyAuthenticationRequired = 407,
    RequestTimeout = 408,
    Conflict = 409,
    Gone = 410,
    LengthRequired = 411,
    PreconditionFailed = 412,
    RequestEntityTooLarge = 413,
    RequestUriTooLong = 414,
    UnsupportedMediaType = 415,
    RequestedRangeNotSatisfiable = 416,
    ExpectationFailed = 417,
    UnprocessableEntity = 422,
    TooManyRequests = 429,
    InternalServerError = 500,
    NotImplemented = 501,
    BadGateway = 502,
    ServiceUnavailable = 503,
    GatewayTimeout = 504,
    HttpVersionNotSupported = 505,
    InsufficientStorage = 507,
};

/// The member's name, or the number for a status that has none.
std::string ToString(HttpStatusCode status);

// The upper bound is left out: 204 and the unnamed 299 pass, 300 does not.
constexpr bool IsSuccessStatusCode(HttpStatusCode status)
{
    return status >= HttpStatusCode::OK && status < HttpStatusCode::MultipleChoices;
}

} // namespace Glimmerax::Net::Http
