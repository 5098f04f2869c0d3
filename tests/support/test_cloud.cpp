/*
 * Plays three cloud services over one map of blobs, each reached through a wildcard route of the
 * recording client. A client of the first asks the provider for a signed address and then sends
 * its request to the blob store at that address; a client of the proxy does both in one request,
 * with the data in Base64 inside JSON. The store detects conflicting writes by ETag and the proxy
 * by MD5 hash, but both see the same versions. One lock is held for the whole of each request,
 * interceptor included.
 */
#include "tests/support/test_cloud.h"

#include "engine/io/codecs.h"
#include "engine/json.h"
#include "engine/text.h"
#include "platform/system/qt_codecs.h"

#include <fmt/ranges.h>

namespace Glimmerax::Testing {

using namespace Engine;

namespace {

constexpr std::string_view MetaHeader = "x-ms-meta-";
constexpr std::string_view MetaEndpoint = "meta/";
const Platform::QtCodecs codecs;

std::string HashOf(const std::string& data)
{
    return codecs.ToBase64(codecs.Md5(data));
}

/// The proxy takes a hash in Base64 or in hexadecimal digits.
bool IsHashOf(const Json& hash, const std::string& data)
{
    const std::string digest = codecs.Md5(data);
    const std::vector<unsigned char> bytes{digest.begin(), digest.end()};
    // Two digits a byte, so a byte of 10 gives "0a" and the 16 bytes of an MD5 give 32 digits.
    return hash == HashOf(data) || hash == fmt::format("{:02x}", fmt::join(bytes, ""));
}

Reply JsonReply(const Json& json)
{
    return {.body = ToJsonText(json), .headers = {{"Content-Type", "application/json"}}};
}

} // namespace

// All that the routes need lives here, apart from `TestCloud`, so that they can go on answering
// after it is gone. The service methods take no lock themselves: the route or the public method
// that calls them holds it.
struct TestCloud::State {
    struct Version : Blob {
        std::string ETag() const { return fmt::format("\"{}\"", number); }
        /// Each write is a second after the one before.
        std::string LastModified() const
        {
            using namespace std::chrono;
            // The write number doubles as the time: number 1 is one second past midnight on 1
            // January 2026, and number 61 is 00:01:01.
            return ToHttpDate(sys_days{year{2026} / January / 1} + seconds{number});
        }
        Json ProxyMetadata() const
        {
            Json json = Json::object();
            for (const auto& [key, value] : metadata)
                json[key] = value;
            // Set after the stored metadata, so the computed hash and time replace any stored
            // entries of the same names.
            json["md5hash"] = HashOf(data);
            json["last-modified"] = LastModified();
            return json;
        }

        // The number of the write that made this version; the ETag and the time both derive from
        // it.
        int number = 0;
    };

    // The pointer leads into the map, so it is good only while the lock is held and the blob is
    // not erased.
    const Version* Find(const std::string& path) const { return blobs.contains(path) ? &blobs.at(path) : nullptr; }
    // One counter serves all blobs and is not wound back by a delete: writing a, b and a again
    // gives 1, 2 and 3, so a blob that is deleted and made anew does not get its old ETag back.
    const Version& Write(const std::string& path, Blob blob) { return blobs[path] = {std::move(blob), ++writes}; }

    Reply Inventory() const
    {
        Json inventory = Json::object();
        for (const auto& [path, blob] : blobs)
            inventory[path] = blob.ProxyMetadata();
        return JsonReply({{"Inventory", inventory}});
    }

    Reply Provider(const ReceivedRequest& request, const std::string& path)
    {
        if (!isAuthorized(request))
            return {.status = 401};
        // An empty path asks for the list of all blobs; any other gets an address signed for the
        // request's method, whether or not the blob exists.
        return path.empty() ? Inventory() : JsonReply({{"Token", sign(request.method, path)}});
    }

    Reply BlobStore(const ReceivedRequest& request, const std::string& path)
    {
        // The store looks at the signature alone and not at the bearer token, since the address
        // itself carries the right of access.
        if (!request.target.ends_with(Signature))
            return {.status = 403};
        const Version* blob = Find(path);
        // Comes before the 404 below, so a request with If-Match for a blob that is gone gets 412.
        // If the blob is at "3" and the client still holds "2", it gets 412 too and nothing is
        // written.
        if (const auto wanted = FindField(request.headers, "If-Match"); wanted && (!blob || blob->ETag() != wanted))
            return {.status = 412};
        // As the real store and its emulator answer a write that was to make the blob.
        if (FindField(request.headers, "If-None-Match") == "*" && blob)
            return {.status = 409, .body = "BlobAlreadyExists"};

        if (request.method == "PUT") {
            Blob written{request.body};
            // Metadata travels as prefixed headers: "x-ms-meta-owner" is kept as "owner", and a
            // read puts the prefix back. A write replaces the old metadata as a whole.
            for (const auto& [name, value] : request.headers) {
                if (name.starts_with(MetaHeader))
                    written.metadata.emplace_back(name.substr(MetaHeader.size()), value);
            }
            blob = &Write(path, std::move(written));
            return {.status = 201, .headers = {{"ETag", blob->ETag()}, {"Last-Modified", blob->LastModified()}}};
        }
        if (!blob)
            return {.status = 404};
        if (request.method == "DELETE") {
            blobs.erase(path);
            return {.status = 202};
        }
        Reply reply{.body = blob->data, .headers = {{"ETag", blob->ETag()}, {"Last-Modified", blob->LastModified()}}};
        for (const auto& [key, value] : blob->metadata)
            reply.headers.emplace_back(std::string{MetaHeader} + key, value);
        return reply;
    }

    Reply Proxy(const ReceivedRequest& request, const std::string& endpoint)
    {
        if (!isAuthorized(request))
            return {.status = 401};
        if (endpoint.empty())
            return Inventory();
        if (request.method == "POST")
            return ProxyWrite(ParseJson(request.body), endpoint);

        // "meta/a/b" asks for the metadata of "a/b" without its data.
        const bool peek = endpoint.starts_with(MetaEndpoint);
        const Version* blob = Find(peek ? endpoint.substr(MetaEndpoint.size()) : endpoint);
        if (!blob)
            return {.status = 404};
        if (request.method == "GET")
            return JsonReply(peek ? blob->ProxyMetadata()
                                  : Json{{"File", codecs.ToBase64(blob->data)}, {"Metadata", blob->ProxyMetadata()}});
        // What is neither GET nor POST is handled as a delete, which must name the hash of the
        // data it means to remove, so a client with an outdated copy cannot delete a newer one.
        if (!IsHashOf(ParseJson(request.body).at("Md5HashOfFileToDelete"), blob->data))
            return {.status = 412, .body = "The file has changed"};
        blobs.erase(endpoint);
        return {};
    }

    Reply ProxyWrite(const Json& body, const std::string& path)
    {
        Blob written{codecs.FromBase64(body.at("File").get<std::string>()).value()};
        const Version* old = Find(path);
        // With nothing to replace, the hash must be that of the new data itself. If the blob
        // exists, it must be that of the stored data, so a client that did not know of the blob
        // gets 412 unless its data is the same.
        if (!IsHashOf(body.at("Md5HashOfFileToReplace"), old ? old->data : written.data))
            return {.status = 412, .body = "The file has changed"};
        for (const auto& [key, value] : body.at("Metadata").items())
            written.metadata.emplace_back(key, value.is_string() ? value.get<std::string>() : "");
        return JsonReply({{"PathToResource", path}, {"Metadata", Write(path, std::move(written)).ProxyMetadata()}});
    }

    // Recursive, because an interceptor runs under the route's lock and may call `Write` or
    // `Find`, which lock again on the same thread.
    std::recursive_mutex mutex;
    std::map<std::string, Version> blobs;
    int writes = 0;
    Interceptor intercept;
    Signer sign;
    std::function<bool(const ReceivedRequest&)> isAuthorized;
};

TestCloud::TestCloud(RecordingHttp& http) : m_state(std::make_shared<State>())
{
    // The default address leads back to the recording client's own "/blobs/" route, with the same
    // signature for every method and path.
    SignWith([store = RecordingHttp::Url("/blobs/")](const std::string& /*method*/, const std::string& path) {
        return store + path + "?sig=" + Signature;
    });
    Authorize([](const ReceivedRequest& request) {
        return request.Header("Authorization") == std::string{"bearer "} + Token;
    });

    using Service = Reply (State::*)(const ReceivedRequest&, const std::string&);
    const std::pair<std::string, Service> services[] = {
        {"/v2/storage/", &State::Provider}, {"/blobs/", &State::BlobStore}, {"/v1/storage/", &State::Proxy}};
    for (const auto& [prefix, service] : services) {
        // The shared pointer is captured by value, which keeps the state alive for as long as the
        // route.
        http.Route("*", prefix + '*', [state = m_state, prefix, service](const ReceivedRequest& request) {
            const std::scoped_lock lock{state->mutex};
            const auto serve = [&] {
                // Cuts the prefix off: "/blobs/a/b" becomes "a/b", the key in the map.
                return std::invoke(service, *state, request, request.Path().substr(prefix.size()));
            };
            // `serve` does the work only when it is called, so an interceptor can change the blobs
            // before it, alter the reply after it, or answer in its place and leave the blobs as
            // they were.
            return state->intercept ? state->intercept(request, serve) : serve();
        });
    }
}

void TestCloud::Intercept(Interceptor interceptor)
{
    const std::scoped_lock lock{m_state->mutex};
    m_state->intercept = std::move(interceptor);
}

void TestCloud::SignWith(Signer signer)
{
    const std::scoped_lock lock{m_state->mutex};
    m_state->sign = std::move(signer);
}

void TestCloud::Authorize(std::function<bool(const ReceivedRequest&)> isAuthorized)
{
    const std::scoped_lock lock{m_state->mutex};
    m_state->isAuthorized = std::move(isAuthorized);
}

std::optional<TestCloud::Blob> TestCloud::Find(const std::string& path) const
{
    const std::scoped_lock lock{m_state->mutex};
    const Blob* blob = m_state->Find(path);
    // Copied out under the lock, so the caller's blob does not change with later writes.
    return blob ? std::optional{*blob} : std::nullopt;
}

void TestCloud::Write(const std::string& path, Blob blob)
{
    const std::scoped_lock lock{m_state->mutex};
    m_state->Write(path, std::move(blob));
}

} // namespace Glimmerax::Testing
