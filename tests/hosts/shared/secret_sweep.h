#pragma once

#include "foundation/platform/service_settings.h"
#include "tests/support/wiretap.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

/// Gathers the secrets that passed over the network in a run of a host, and looks for them where they must not be:
/// in files, logs, reports, pages and the requests that have no business carrying them.
namespace Hosts::SecretSweep {

/// What a secret is, which says where it may be kept.
enum class Kind { AccessToken, RefreshToken, IdToken, DeviceSecret, Other };

std::string_view NameOf(Kind kind);

class Secrets {
public:
    /// Values shorter than this are no secrets of a server, and would match by chance.
    static constexpr std::size_t ShortestSecret = 8;

    /// A value seen as a token of a kind may be kept where that kind may be; seen only as anything else, nowhere.
    void Add(const std::string& value, Kind kind, const std::string& origin);
    /// The state and the code that an address of the browser carries.
    void AddFromAddress(const std::string& address, const std::string& origin);
    /// The credentials of the settings themselves: the account host's client secret and the blob store's key.
    void AddFrom(const Glimmerax::ServiceSettings& services);
    /// Every token, code, verifier, state, secret and password in the requests and answers.
    void AddFrom(const Glimmerax::Testing::Wiretap& network);

    std::size_t Count() const { return m_secrets.size(); }
    std::size_t Count(Kind kind) const;

    /// One line for each secret, not allowed there, that the text holds as it is, percent-encoded or in base64;
    /// the lines name the secret's kind and where it was seen, never the secret.
    std::vector<std::string> FindIn(std::string_view text, const std::string& where,
                                    const std::set<Kind>& allowed = {}) const;
    /// Whether the text holds any of the secrets, in any of those forms, allowed or not.
    bool HoldsAny(std::string_view text) const;

    /// Every file under the folder, and every entry of an archive there, swept as above. `allowed` names, for files
    /// relative to the folder, the kinds that they may hold. A file that holds a secret must be readable by the user
    /// alone, and so must the folders between it and `folder`.
    std::vector<std::string> SweepFolder(const std::filesystem::path& folder,
                                         const std::map<std::filesystem::path, std::set<Kind>>& allowed = {}) const;

    /// Each request whose address, headers or body hold a secret outside the places that carry credentials: the
    /// `Authorization` header, the bodies of the token, revocation and anonymous-account requests, and the signature
    /// of a blob's signed address. The files of a diagnostics report are swept too.
    std::vector<std::string> SweepRequests(const Glimmerax::Testing::Wiretap& network,
                                           const Glimmerax::ServiceSettings& services) const;

private:
    struct Secret {
        Kind kind;
        std::string origin;
        /// The forms in which a file or a message may hold it.
        std::vector<std::string> forms;
    };

    std::map<std::string, Secret> m_secrets;
};

/// The text of each file that a zip archive holds, one after the other.
std::string Unzipped(const std::string& archive);

} // namespace Hosts::SecretSweep
