#pragma once

#include "engine/errors.h"
#include "family/family.h"
#include "foundation/net/web_request.h"

namespace Family {

/// The service answered, with a status of success, and its answer could not be read: the server is reachable, and
/// the status tells so. The body stays out of the message, as it may hold secrets.
class UnreadableAnswerException : public Glimmerax::Net::Http::WebRequestException {
public:
    UnreadableAnswerException(const std::string& message, int status) : WebRequestException(message), m_status(status)
    {}
    std::string TypeName() const override { return "UnreadableAnswerException"; }
    int ResponseCode() const override { return m_status; }

private:
    int m_status;
};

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

/// The server refused the credentials themselves (400 or 401); anything else, such as a time-out or a 5xx, may pass.
inline bool CredentialsRefused(const std::exception_ptr& error)
{
    constexpr int BadRequest = 400;
    constexpr int Unauthorized = 401;
    const int code = ResponseCodeOf(error);
    return code == BadRequest || code == Unauthorized;
}

} // namespace Family
