#pragma once

#include "tests/support/recording_http.h"

#include <map>

namespace Glimmerax::Testing {

/// The cloud as routes of the recording client: the provider of signed addresses under "/v2/storage", the blob store
/// that it signs for under "/blobs", and the front-end proxy under "/v1/storage". All three share their blobs.
class TestCloud {
public:
    struct Blob {
        std::string data;
        Engine::HttpFields metadata;
    };
    /// Stands between a request and the cloud. It may call `serve`, and then tamper with the reply, or not call it.
    using Interceptor = std::function<Reply(const ReceivedRequest& request, const std::function<Reply()>& serve)>;
    /// Gives the signed address of a blob, for the access that the provider was asked for by this method.
    using Signer = std::function<std::string(const std::string& method, const std::string& path)>;

    static constexpr const char* Token = "parents-secret-token";
    static constexpr const char* Signature = "blob-secret-signature";

    explicit TestCloud(RecordingHttp& http);

    /// An empty one ends the interception.
    void Intercept(Interceptor interceptor);
    /// Sends the clients to another blob store.
    void SignWith(Signer signer);
    /// Decides who may call the provider and the proxy. At first it is the bearer of `Token`.
    void Authorize(std::function<bool(const ReceivedRequest&)> isAuthorized);

    std::optional<Blob> Find(const std::string& path) const;
    /// As another device would. An interceptor may call it too.
    void Write(const std::string& path, Blob blob);

private:
    struct State;
    /// Shared with the routes, which the client may keep for longer than this object lives.
    std::shared_ptr<State> m_state;
};

} // namespace Glimmerax::Testing
