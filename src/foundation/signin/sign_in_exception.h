#pragma once

#include "engine/errors.h"

namespace Glimmerax::SignIn {

enum class SignInFailure {
    /// The loopback port for the redirect is taken.
    PortInUse,
    /// A redirect carried a state that this sign-in did not send.
    StateMismatch,
    /// The authorization server answered with an error.
    Refused,
    /// No redirect came within the time limit.
    TimedOut,
    /// The browser could not be started.
    BrowserUnavailable,
};

/// Why a sign-in in the browser ended without a code. The message is fixed English for the log; it never holds a code
/// or a state.
class SignInException : public Engine::Exception {
public:
    SignInException(SignInFailure failure, const std::string& message, std::exception_ptr inner = nullptr)
        : Exception(message, std::move(inner)), m_failure(failure)
    {}

    std::string TypeName() const override { return "SignInException"; }
    SignInFailure Failure() const { return m_failure; }

private:
    SignInFailure m_failure;
};

} // namespace Glimmerax::SignIn
