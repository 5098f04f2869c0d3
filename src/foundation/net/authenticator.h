#pragma once

#include "engine/errors.h"
#include "engine/io/http.h"

namespace Glimmerax {

/// Signs requests in the name of the user who is signed in.
class IAuthenticator {
public:
    virtual ~IAuthenticator() = default;
    virtual bool CanAuthenticate() const = 0;
    virtual void AuthenticateRequestHeaders(Engine::HttpFields& headers) const = 0;
};

/// A service that signs its requests. Whoever gives it a signer takes it away again, by setting null.
class IAuthenticable {
public:
    virtual ~IAuthenticable() = default;
    virtual IAuthenticator* Authenticator() const = 0;
    virtual void SetAuthenticator(IAuthenticator* authenticator) = 0;
};

class CannotAuthenticateException : public Engine::NamedException<"CannotAuthenticateException"> {
public:
    explicit CannotAuthenticateException(const std::string& message = "Cannot authenticate now")
        : NamedException(message)
    {}
};

} // namespace Glimmerax
