#include "foundation/net/http_status_code.h"

#include <map>

namespace Glimmerax::Net::Http {

std::string ToString(HttpStatusCode status)
{
    using enum HttpStatusCode;
    static const std::map<HttpStatusCode, const char*> Names = {
        {Continue, "Continue"},
        {SwitchingProtocols, "SwitchingProtocols"},
        {OK, "OK"},
        {Created, "Created"},
        {Accepted, "Accepted"},
        {NonAuthoritativeInformation, "NonAuthoritativeInformation"},
        {NoContent, "NoContent"},
        {ResetContent, "ResetContent"},
        {PartialContent, "PartialContent"},
        {MultipleChoices, "MultipleChoices"},
        {MovedPermanently, "MovedPermanently"},
        {Found, "Found"},
        {SeeOther, "SeeOther"},
        {NotModified, "NotModified"},
        {UseProxy, "UseProxy"},
        {Unused, "Unused"},
        {TemporaryRedirect, "TemporaryRedirect"},
        {BadRequest, "BadRequest"},
        {Unauthorized, "Unauthorized"},
        {PaymentRequired, "PaymentRequired"},
        {Forbidden, "Forbidden"},
        {NotFound, "NotFound"},
        {MethodNotAllowed, "MethodNotAllowed"},
        {NotAcceptable, "NotAcceptable"},
        {ProxyAuthenticationRequired, "ProxyAuthenticationRequired"},
        {RequestTimeout, "RequestTimeout"},
        {Conflict, "Conflict"},
        {Gone, "Gone"},
        {LengthRequired, "LengthRequired"},
        {PreconditionFailed, "PreconditionFailed"},
        {RequestEntityTooLarge, "RequestEntityTooLarge"},
        {RequestUriTooLong, "RequestUriTooLong"},
        {UnsupportedMediaType, "UnsupportedMediaType"},
        {RequestedRangeNotSatisfiable, "RequestedRangeNotSatisfiable"},
        {ExpectationFailed, "ExpectationFailed"},
        {UnprocessableEntity, "UnprocessableEntity"},
        {TooManyRequests, "TooManyRequests"},
        {InternalServerError, "InternalServerError"},
        {NotImplemented, "NotImplemented"},
        {BadGateway, "BadGateway"},
        {ServiceUnavailable, "ServiceUnavailable"},
        {GatewayTimeout, "GatewayTimeout"},
        {HttpVersionNotSupported, "HttpVersionNotSupported"},
        {InsufficientStorage, "InsufficientStorage"},
    };
    const auto found = Names.find(status);
    return found == Names.end() ? std::to_string(static_cast<int>(status)) : found->second;
}

} // namespace Glimmerax::Net::Http
