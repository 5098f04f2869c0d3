#pragma once

#include "engine/errors.h"
#include "family/family.h"
#include "foundation/net/web_request.h"

namespace Family {

/// The first error of type T in the chain of causes, from the error itself inwards: a failure that one layer wraps
/// in its own kind is still found as what it was.
template <class T>
const T* FindCause(std::exception_ptr error)
{
    return Engine::FindInChain<T>(std::move(error));
}

/// The HTTP status of the answer that caused the failure; 0 when no answer came or the failure was no request's.
inline int ResponseCodeOf(const std::exception_ptr& error)
{
    const auto* failure = FindCause<Glimmerax::Net::Http::WebRequestException>(error);
    return failure ? failure->ResponseCode() : 0;
}

/// No answer came: the request's time limit passed or the connection failed. An answer that could not be read came
/// from a server that is reachable.
inline bool NoAnswerCame(const std::exception_ptr& error)
{
    return FindCause<Glimmerax::Net::Http::HttpTimeoutException>(error) ||
           FindCause<Glimmerax::Net::Http::HttpConnectionException>(error);
}

/// The server refused the credentials themselves (400 or 401); anything else, such as a time-out or a 5xx, may pass.
inline bool CredentialsRefused(const std::exception_ptr& error)
{
    constexpr int BadRequest = 400;
    constexpr int Unauthorized = 401;
    const int code = ResponseCodeOf(error);
    return code == BadRequest || code == Unauthorized;
}

} // namespace Family
