#pragma once

#include "account/account.h"
#include "engine/errors.h"
#include "foundation/net/http_status_code.h"

namespace Account::Backend {

/// The HTTP statuses by name. A failure may carry any number, named or not.
using HttpStatusCode = Glimmerax::Net::Http::HttpStatusCode;

/// A failure of the user backend. Its message never holds an address, a header or a body.
class BackendExceptionBase : public Engine::NamedException<"BackendExceptionBase"> {
public:
    using NamedException::NamedException;
};

/// The backend answered with an error status.
class BackendException : public BackendExceptionBase {
public:
    BackendException(HttpStatusCode status, const std::string& message, std::exception_ptr inner = nullptr)
        : BackendExceptionBase(message, std::move(inner)), m_status(status)
    {}
    std::string TypeName() const override { return "BackendException"; }

    HttpStatusCode StatusCode() const { return m_status; }
    void SetStatusCode(HttpStatusCode status) { m_status = status; }

private:
    HttpStatusCode m_status;
};

/// No answer came: no connection, the time limit passed, or an emulated network error.
class BackendNetworkException : public BackendExceptionBase {
public:
    using BackendExceptionBase::BackendExceptionBase;
    std::string TypeName() const override { return "BackendNetworkException"; }
};

} // namespace Account::Backend
