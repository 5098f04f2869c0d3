#pragma once

#include "foundation/diagnostics/report_builder.h"
#include "foundation/net/authenticator.h"

namespace Glimmerax::Diagnostics::Reports {

/// The report service refused a report.
class DiagnosticsReporterException : public Engine::NamedException<"DiagnosticsReporterException"> {
public:
    DiagnosticsReporterException(long statusCode, const std::string& message, std::exception_ptr inner = nullptr)
        : NamedException(message, std::move(inner)), m_statusCode(statusCode)
    {}

    /// 0 when no answer came.
    long StatusCode() const { return m_statusCode; }

private:
    long m_statusCode;
};

/// The report service could not be reached.
using DiagnosticsReporterNetworkException =
    Engine::NamedException<"DiagnosticsReporterNetworkException", DiagnosticsReporterException>;

class IDiagnosticsReporter {
public:
    virtual ~IDiagnosticsReporter() = default;
    /// The upload has no time limit of its own.
    virtual Engine::Task<> Report(std::string message, Engine::CancellationToken cancellation = {},
                                  std::function<void(float)> progress = {}) = 0;
};

/// Uploads a report as one multipart form, signed when a user is signed in.
class DiagnosticsReporter : public IDiagnosticsReporter, public IAuthenticable {
public:
    struct Settings {
        /// While this is empty, a report fails as it does without a network.
        std::string endPoint;
    };

    /// The builder must outlive the reporter.
    DiagnosticsReporter(Settings settings, const IDiagnosticReportBuilder& reportBuilder)
        : m_settings(std::move(settings)), m_reportBuilder(reportBuilder)
    {}

    Engine::Task<> Report(std::string message, Engine::CancellationToken cancellation = {},
                          std::function<void(float)> progress = {}) override;

    IAuthenticator* Authenticator() const override { return m_authenticator; }
    void SetAuthenticator(IAuthenticator* authenticator) override { m_authenticator = authenticator; }
    /// None while nobody can sign.
    Engine::HttpFields AuthorizationHeaders() const;

private:
    Engine::HttpRequest BuildRequest(std::string message) const;

    Settings m_settings;
    const IDiagnosticReportBuilder& m_reportBuilder;
    IAuthenticator* m_authenticator = nullptr;
};

} // namespace Glimmerax::Diagnostics::Reports
