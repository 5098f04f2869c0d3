/*
 * Helpers for building and reading HTTP messages: field lookup, percent-encoding, and form and
 * multipart bodies. `EncodeForm` builds on `PercentEncode`, while `SetMultipartBody` writes its
 * sections raw between boundaries and names the boundary through `SetField`.
 */
#include "engine/io/http.h"

#include "engine/random.h"
#include "engine/text.h"

#include <charconv>

namespace Glimmerax::Engine {

namespace {

std::string QuotedParameter(std::string_view text)
{
    // A raw quote or line break would end the parameter or the header line early. A name a"b
    // becomes "a%22b"; a "%" already there stays as it is.
    return '"' + ReplaceAll(ReplaceAll(ReplaceAll(text, "\"", "%22"), "\r", "%0D"), "\n", "%0A") + '"';
}

bool IsUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::optional<std::string> FindField(const HttpFields& fields, std::string_view name)
{
    for (const auto& [key, value] : fields) {
        if (EqualsIgnoringCase(key, name))
            return value;
    }
    return std::nullopt;
}

void SetField(HttpFields& fields, std::string name, std::string value)
{
    // Removes every match before adding, so duplicates collapse into one field, which moves to the
    // end.
    std::erase_if(fields, [&](const auto& field) { return EqualsIgnoringCase(field.first, name); });
    fields.emplace_back(std::move(name), std::move(value));
}

std::string_view Describe(HttpFailure failure)
{
    switch (failure) {
    case HttpFailure::None: return "No failure";
    case HttpFailure::Refused: return "Connection refused";
    case HttpFailure::Unresolved: return "Host not found";
    case HttpFailure::SecureChannel: return "Secure channel failed";
    case HttpFailure::Dropped: return "Connection closed before the whole answer came";
    case HttpFailure::BadAddress: return "Not an http or https address";
    }
    // Reached only by a value outside the enumeration. Without a `default` above, compilers can
    // warn of a case left out.
    return "Unknown failure";
}

bool IsHttpUrl(std::string_view url)
{
    const auto lower = ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string PercentEncode(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c))
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // The bound leaves "%4" at the end of the text alone. For "%4G" the parse stops after one
        // digit, so the pointer test fails and the "%" is copied as it is.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string EncodeForm(const HttpFields& fields)
{
    std::string form;
    // The separator goes before every pair but the first. A space becomes "%20", not "+", and
    // equal names are all kept.
    for (const auto& [name, value] : fields)
        form += (form.empty() ? "" : "&") + PercentEncode(name) + '=' + PercentEncode(value);
    return form;
}

void SetMultipartBody(HttpRequest& request, const std::vector<MultipartSection>& sections)
{
    const std::string boundary = Random::NewGuid();
    request.body.clear();
    for (const auto& section : sections) {
        request.body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + QuotedParameter(section.name);
        if (!section.fileName.empty())
            request.body += "; filename=" + QuotedParameter(section.fileName);
        if (!section.contentType.empty())
            request.body += "\r\nContent-Type: " + section.contentType;
        // The blank line ends the section's headers. The line break after the data belongs to the
        // next boundary, not to the data.
        request.body += "\r\n\r\n" + section.data + "\r\n";
    }
    // The two trailing dashes mark the last boundary, so an empty list still gets a closing line.
    request.body += "--" + boundary + "--\r\n";
    // Replaces any earlier content type, because the header has to name the boundary used in this
    // body.
    SetField(request.headers, "Content-Type", "multipart/form-data; boundary=" + boundary);
}

} // namespace Glimmerax::Engine
