/*
 * Implements the engine's codecs on Qt. The methods keep no state and do not call one another:
 * each turns its text into a Qt type, lets Qt do the work and turns the result back. The two that
 * parse give an empty optional for input that cannot be read.
 */
#include "platform/system/qt_codecs.h"

#include "platform/qt_application.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>

namespace Glimmerax::Platform {

// Returns the 16 raw bytes of the digest, which may include zeros, not hexadecimal text.
std::string QtCodecs::Md5(std::string_view bytes) const
{
    return QCryptographicHash::hash(ToQtBytes(bytes), QCryptographicHash::Md5).toStdString();
}

std::string QtCodecs::Sha256(std::string_view bytes) const
{
    return QCryptographicHash::hash(ToQtBytes(bytes), QCryptographicHash::Sha256).toStdString();
}

std::string QtCodecs::ToBase64(std::string_view bytes) const
{
    return ToQtBytes(bytes).toBase64().toStdString();
}

std::optional<std::string> QtCodecs::FromBase64(std::string_view text) const
{
    // One stray character, even a line break, fails the whole text instead of being skipped. Empty
    // text is no failure and gives an empty string.
    const auto result = QByteArray::fromBase64Encoding(ToQtBytes(text), QByteArray::AbortOnBase64DecodingErrors);
    return result ? std::optional{result.decoded.toStdString()} : std::nullopt;
}

std::optional<Engine::Instant> QtCodecs::ParseDate(std::string_view text) const
{
    // Each form is given a zone before it is read: as a local time it might fall into the gap of a change of clocks.
    const QString date = ToQt(text).trimmed();
    const QDateTime readings[] = {
        QDateTime::fromString(date + "Z", Qt::ISODateWithMs),
        QDateTime::fromString(date + "T00:00:00Z", Qt::ISODate),
        QDateTime::fromString(date, Qt::ISODateWithMs),
        QDateTime::fromString(QString{date}.replace(" GMT", " +0000"), Qt::RFC2822Date),
        QLocale::c().toDateTime(date + " Z", "MM/dd/yyyy HH:mm:ss t"),
        QLocale::c().toDateTime(date, "MM/dd/yyyy HH:mm:ss t"),
    };
    // The first acceptable reading wins, so the order counts. A bare 2024-05-01 has no time for
    // the first form to read, so the second takes it as midnight UTC; the third is for text that
    // states its own offset.
    for (const auto& reading : readings) {
        if (reading.isValid() && reading.timeSpec() != Qt::LocalTime && std::abs(reading.date().year()) <= 9999)
            return Engine::Instant{std::chrono::milliseconds{reading.toMSecsSinceEpoch()}};
    }
    return std::nullopt;
}

int QtCodecs::Collate(std::string_view a, std::string_view b, std::string_view culture) const
{
    const QCollator collator{QLocale{ToQt(culture)}};
    return collator.compare(ToQt(a), ToQt(b));
}

} // namespace Glimmerax::Platform
