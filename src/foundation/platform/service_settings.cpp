/*
 * Turns a JSON object into `ServiceSettings` and refuses what it does not understand.
 * `ParseServiceSettings` describes the expected shape as a chain of calls on an `ObjectReader`,
 * each of which reads its key at once. Nested objects get a reader of their own that carries the
 * path so far. A key that is absent leaves its field as it was, while a wrong type or unknown key
 * throws, so the caller never gets half-read settings.
 */
#include "foundation/platform/service_settings.h"

#include "engine/errors.h"

#include <algorithm>
#include <functional>
#include <set>

namespace Glimmerax {

using Engine::FormatException;
using Engine::Json;

namespace {

// The message names the place but not the value, which keeps secrets out of it. An explicit null
// is no text and throws too.
std::string TextOf(const Json& value, const std::string& where)
{
    if (!value.is_string())
        throw FormatException{where + " must be a text"};
    return value.get<std::string>();
}

/// Reads one JSON object into fields, by key, refusing keys that it does not know.
class ObjectReader {
public:
    ObjectReader(const Json& json, std::string path) : m_json(json), m_path(std::move(path))
    {
        if (!m_json.is_object())
            throw FormatException{Where() + " must be an object"};
    }

    ObjectReader& Text(const char* key, std::string& field)
    {
        return Add(key, [&](const Json& value, const std::string& where) { field = TextOf(value, where); });
    }

    ObjectReader& Secret(const char* key, Engine::SecretText& field)
    {
        // `Add` runs this function before it returns, so capturing by reference is enough here and
        // in the methods below.
        return Add(key, [&](const Json& value, const std::string& where) {
            field = Engine::SecretText{TextOf(value, where)};
        });
    }

    /// Empty, or an http or https address with a host.
    ObjectReader& Address(const char* key, std::string& field)
    {
        return Add(key, [&](const Json& value, const std::string& where) {
            const auto text = TextOf(value, where);
            const auto scheme = text.find("://");
            const auto rest = scheme == text.npos ? std::string_view{} : std::string_view{text}.substr(scheme + 3);
            const bool web = text.starts_with("http://") || text.starts_with("https://");
            if (!text.empty() && (!web || rest.empty() || rest.front() == '/'))
                throw FormatException{where + " must be an http or https address"};
            field = text;
        });
    }

    ObjectReader& Texts(const char* key, std::vector<std::string>& field)
    {
        return Add(key, [&](const Json& value, const std::string& where) {
            // Checking every element first gives an error with the setting's path instead of one
            // from the JSON library. An empty list passes.
            if (!value.is_array() || !std::ranges::all_of(value, &Json::is_string))
                throw FormatException{where + " must be a list of texts"};
            field = value.get<std::vector<std::string>>();
        });
    }

    ObjectReader& Object(const char* key, const std::function<void(ObjectReader&)>& read)
    {
        return Add(key, [&](const Json& value, const std::string& where) {
            ObjectReader inner{value, where};
            read(inner);
            // Unknown keys can be told only after `read` has named all the known ones.
            inner.Finish();
        });
    }

    // Call this last: a key that is added afterwards would already have been refused as unknown.
    void Finish() const
    {
        for (const auto& [key, value] : m_json.items())
            if (!m_known.contains(key))
                throw FormatException{"There is no setting " + Key(key)};
    }

private:
    std::string Where() const { return m_path.empty() ? "The settings" : m_path; }
    // Builds the dotted path for messages: "scopes" inside "account" gives "account.scopes", and
    // at the root the key stands alone.
    std::string Key(const std::string& key) const { return (m_path.empty() ? "" : m_path + ".") + key; }

    ObjectReader& Add(const char* key, const std::function<void(const Json&, const std::string&)>& read)
    {
        // The key is noted even when the object lacks it, since `m_known` holds what is allowed,
        // not what was found.
        m_known.insert(key);
        if (const auto member = m_json.find(key); member != m_json.end())
            read(*member, Key(key));
        return *this;
    }

    // Only a reference, so the JSON must outlive the reader.
    const Json& m_json;
    std::string m_path;
    std::set<std::string> m_known;
};

// Shared by "account" and "family", so a key added here is accepted in both.
void ReadClient(ObjectReader& reader, ServiceSettings::Client& client)
{
    reader.Text("clientId", client.clientId)
        .Secret("clientSecret", client.clientSecret)
        .Address("redirectUri", client.redirectUri)
        .Texts("scopes", client.scopes);
}

} // namespace

ServiceSettings ParseServiceSettings(const Json& json)
{
    ServiceSettings settings;
    auto& server = settings.authorizationServer;
    ObjectReader root{json, ""};
    root.Object("authorizationServer",
                [&](ObjectReader& reader) {
                    reader.Address("issuer", server.issuer)
                        .Address("authorizationEndpoint", server.authorizationEndpoint)
                        .Address("tokenEndpoint", server.tokenEndpoint)
                        .Address("revocationEndpoint", server.revocationEndpoint)
                        .Address("endSessionEndpoint", server.endSessionEndpoint)
                        .Address("jwksUri", server.jwksUri);
                })
        .Text("apiAudience", settings.apiAudience)
        .Object("account", [&](ObjectReader& reader) { ReadClient(reader, settings.account); })
        .Object("family", [&](ObjectReader& reader) { ReadClient(reader, settings.family); })
        .Address("backendUrl", settings.backendUrl)
        .Object("blobStore",
                [&](ObjectReader& reader) {
                    reader.Address("url", settings.blobStore.url).Secret("key", settings.blobStore.key);
                })
        .Texts("browser", settings.browser);
    // The nested objects have finished themselves by now; this covers the top level alone.
    root.Finish();
    return settings;
}

} // namespace Glimmerax
