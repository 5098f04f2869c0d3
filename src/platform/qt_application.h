#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace Glimmerax::Platform {

/// Makes the process's Qt application without a display, unless it exists. Services call this when they first need Qt,
/// so that a test which draws no text and sends no request never pays for it.
void EnsureQt();
/// Delivers what is pending, if Qt has been started.
void ProcessQtEvents();

inline QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QByteArray ToQtBytes(std::string_view bytes)
{
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

} // namespace Glimmerax::Platform
