/*
 * Builds a catalogue of secret values from a run's settings, addresses and recorded network
 * exchanges, then searches texts, folders and requests for them. Gathering ends in `Add`, which
 * files each value once with its kind, its first origin and the spellings in which it may turn up.
 * The searches use `FindIn`, which looks for those spellings in a text and gives a line for each
 * misplaced secret. A search knows only what was added before it, so the `Add` calls must come
 * before the sweeps. Archives are unpacked to be searched, since compression hides their text.
 */
#include "tests/hosts/shared/secret_sweep.h"

#include "engine/json.h"
#include "engine/text.h"
#include "foundation/signin/redirect.h"
#include "platform/headless/headless_session.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace Hosts::SecretSweep {

using Glimmerax::Engine::HttpFields;
namespace fs = std::filesystem;

namespace {

/// The names under which requests and answers carry secrets, and what each is.
const std::map<std::string, Kind, std::less<>>& SecretFields()
{
    // In a token exchange the ID token travels as `subject_token` and the device secret as
    // `actor_token`, so each shares the kind of the token it stands for. The transparent
    // `std::less<>` lets a `string_view` be looked up without building a string.
    static const std::map<std::string, Kind, std::less<>> fields{{"access_token", Kind::AccessToken},
                                                                 {"refresh_token", Kind::RefreshToken},
                                                                 {"id_token", Kind::IdToken},
                                                                 {"device_secret", Kind::DeviceSecret},
                                                                 {"subject_token", Kind::IdToken},
                                                                 {"actor_token", Kind::DeviceSecret},
                                                                 {"stubUserToken", Kind::AccessToken},
                                                                 {"code", Kind::Other},
                                                                 {"code_verifier", Kind::Other},
                                                                 {"state", Kind::Other},
                                                                 {"client_secret", Kind::Other},
                                                                 {"password", Kind::Other},
                                                                 {"token", Kind::Other},
                                                                 {"sig", Kind::Other}};
    return fields;
}

// Names match exactly and by case; a name outside the table gives no kind, which callers take as
// "not a secret".
std::optional<Kind> KindOf(std::string_view field)
{
    const auto found = SecretFields().find(field);
    return found == SecretFields().end() ? std::nullopt : std::optional{found->second};
}

/// Base64 in the URL's alphabet, without padding; written here, since a secret is added before the program runs.
std::string Base64UrlOf(std::string_view bytes)
{
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    std::uint32_t bits = 0;
    int count = 0;
    for (const unsigned char byte : bytes) {
        // Older bits run off the top of `bits` harmlessly: at most 4 are left over from the byte
        // before, so no more than the low 12 are read.
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6)
            text += Alphabet[bits >> (count - 6) & 63];
    }
    // One or two bytes left over give a last character padded with zero bits. For "a" (97) the
    // loop writes 97 >> 2 = 24, "Y", and keeps 2 bits; here 97 << 4 & 63 = 16, "Q", which makes
    // "YQ".
    if (count > 0)
        text += Alphabet[bits << (6 - count) & 63];
    return text;
}

// Turns the URL's alphabet into that of standard base64; the two differ in these two characters
// alone.
std::string Standard(std::string base64)
{
    for (char& c : base64)
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    return base64;
}

/// The base64 that the secret's bytes give wherever they stand in a longer text: of the three alignments, the
/// characters that depend on the secret alone.
std::vector<std::string> Base64Cores(const std::string& value)
{
    std::vector<std::string> cores;
    // Characters to drop at the start for 0, 1 or 2 foreign bytes before the secret. One byte
    // fills the first character and 2 bits of the second, so 2 go; two bytes fill two characters
    // and 4 bits of the third, so 3 go.
    constexpr std::array<std::size_t, 3> mixedAtStart{0, 2, 3};
    for (std::size_t offset = 0; offset < 3; ++offset) {
        const std::string encoded = Base64UrlOf(std::string(offset, '\0') + value);
        // Unless the bytes end on a group of three, the last character also holds bits of whatever
        // follows the secret, so it goes too. An 8-byte secret at offset 0 encodes to 11
        // characters and keeps 10; at offset 2 it encodes to 14 and keeps 14 - 3 - 1 = 10.
        const std::size_t mixedAtEnd = (offset + value.size()) % 3 == 0 ? 0 : 1;
        if (encoded.size() < mixedAtStart[offset] + mixedAtEnd + Secrets::ShortestSecret)
            continue;
        cores.push_back(encoded.substr(mixedAtStart[offset], encoded.size() - mixedAtStart[offset] - mixedAtEnd));
    }
    return cores;
}

// Reads in binary, so that archives and percent signs alike arrive byte for byte; a file that
// cannot be opened reads as empty.
std::string ReadFile(const fs::path& file)
{
    std::stringstream text;
    text << std::ifstream{file, std::ios::binary}.rdbuf();
    return text.str();
}

// Origins and places in the messages are built from this, which keeps secrets in a query out of
// the lines that report them.
std::string WithoutQuery(const std::string& address)
{
    return std::string{Glimmerax::SignIn::WithoutQuery(address)};
}

constexpr std::string_view ZipStart = "PK\x03\x04";

// The mask leaves the permission bits alone: read and write for the owner give "0600".
std::string Octal(fs::perms perms)
{
    return fmt::format("{:04o}", static_cast<unsigned>(perms & fs::perms::mask));
}

} // namespace

std::string_view NameOf(Kind kind)
{
    switch (kind) {
    case Kind::AccessToken: return "access token";
    case Kind::RefreshToken: return "refresh token";
    case Kind::IdToken: return "ID token";
    case Kind::DeviceSecret: return "device secret";
    case Kind::Other: break;
    }
    return "secret";
}

void Secrets::Add(const std::string& value, Kind kind, const std::string& origin)
{
    // This also drops settings that are empty, which would otherwise be found in every text.
    if (value.size() < ShortestSecret)
        return;
    // A specific kind replaces `Other` but never another specific kind, and the first origin
    // stays. A bearer token filed as `Other` thus becomes an access token once an answer names it
    // `access_token`, in whichever order the two are seen.
    if (const auto known = m_secrets.find(value); known != m_secrets.end()) {
        if (known->second.kind == Kind::Other && kind != Kind::Other)
            known->second.kind = kind;
        return;
    }
    // The plain value must stay the first form: `FindIn` calls a match at any later index encoded.
    Secret secret{kind, origin, {value}};
    if (const auto encoded = Glimmerax::Engine::PercentEncode(value); encoded != value)
        secret.forms.push_back(encoded);
    // The JSON form is kept without its outer quotes, so that it matches inside a longer string
    // too; a value with a quote in it gains a backslash there.
    if (const auto escaped = Glimmerax::Engine::ToJsonText(Glimmerax::Engine::Json(value));
        escaped.substr(1, escaped.size() - 2) != value)
        secret.forms.push_back(escaped.substr(1, escaped.size() - 2));
    for (const auto& core : Base64Cores(value)) {
        secret.forms.push_back(core);
        if (Standard(core) != core)
            secret.forms.push_back(Standard(core));
    }
    m_secrets.emplace(value, std::move(secret));
}

// Takes whichever query fields `SecretFields` lists, so the `sig` of a signed address is gathered
// here as well.
void Secrets::AddFromAddress(const std::string& address, const std::string& origin)
{
    for (const auto& [name, value] : Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(address))) {
        if (const auto kind = KindOf(name))
            Add(value, *kind, fmt::format("{} in {}", name, origin));
    }
}

void Secrets::AddFrom(const Glimmerax::ServiceSettings& services)
{
    Add(services.account.clientSecret.Reveal(), Kind::Other, "the account host's client secret");
    Add(services.family.clientSecret.Reveal(), Kind::Other, "the family host's client secret");
    Add(services.blobStore.key.Reveal(), Kind::Other, "the blob store's key");
}

void Secrets::AddFrom(const Glimmerax::Testing::Wiretap& network)
{
    using Glimmerax::Engine::Json;
    // A `std::function`, since the lambda calls itself. `codeAsToken` goes down unchanged to every
    // level of the body.
    const std::function<void(const Json&, const std::string&, bool)> walk =
        [&](const Json& json, const std::string& origin, bool codeAsToken) {
            if (json.is_array()) {
                for (const auto& item : json)
                    walk(item, origin, codeAsToken);
            }
            if (!json.is_object())
                return;
            for (const auto& [name, value] : json.items()) {
                // Nested objects and arrays are walked; numbers, booleans and nulls end the walk
                // at once, as only named strings are gathered.
                if (!value.is_string()) {
                    walk(value, origin, codeAsToken);
                    continue;
                }
                // In JSON, a "code" or a "state" is something else, such as a class's code.
                const auto kind = KindOf(name);
                if (!kind || name == "code" || name == "state")
                    continue;
                const std::string text = value.get<std::string>();
                // A `token` that is a web address is taken apart, so that its secret query fields
                // are filed rather than the address as a whole. Under `codeAsToken` an
                // `access_token` is filed as `Other`, so permission to hold access tokens does not
                // cover it.
                if (name == "token" && text.starts_with("http"))
                    AddFromAddress(text, "a signed address in " + origin);
                else
                    Add(text, codeAsToken && *kind == Kind::AccessToken ? Kind::Other : *kind,
                        fmt::format("{} in {}", name, origin));
            }
        };
    // Tries the readings in turn: JSON, then pairs in single quotes, then a form. A body that
    // parses as JSON returns early and is not read again.
    const auto readBody = [&](const std::string& body, const std::string& origin, bool codeAsToken) {
        if (body.empty())
            return;
        try {
            walk(Glimmerax::Engine::ParseJson(body), origin, codeAsToken);
            return;
        } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): a body that is not JSON is read below
        }
        // The anonymous account's request is JSON in single quotes.
        static const std::regex quoted{R"('(\w+)'\s*:\s*'([^']*)')"};
        for (std::sregex_iterator match{body.begin(), body.end(), quoted}, end; match != end; ++match) {
            if (const auto kind = KindOf((*match)[1].str()))
                Add((*match)[2].str(), *kind, (*match)[1].str() + " in " + origin);
        }
        // A brace suggests JSON-like text and "--" a multipart boundary; a body with neither is
        // read as a form, with "?" put before it so that it passes for an address's query.
        if (body.find('{') == std::string::npos && body.find("--") == std::string::npos)
            AddFromAddress("?" + body, origin);
    };

    for (const auto& [request, response] : network.Exchanges()) {
        const std::string origin = request.method + ' ' + WithoutQuery(request.url);
        AddFromAddress(request.url, "the address of " + origin);
        // A client's own secret is in the settings; a bearer token is whatever token the program had.
        const auto authorization = Glimmerax::Engine::FindField(request.headers, "authorization");
        // "Bearer " is 7 characters long, and the token is what follows. It is filed as `Other`
        // because the header does not tell its kind.
        if (authorization && authorization->starts_with("Bearer "))
            Add(authorization->substr(7), Kind::Other, "the bearer token of " + origin);
        // The anonymous account's answer names its authorization code "access_token".
        const bool codeAsToken = request.url.find("/users/stub") != std::string::npos;
        readBody(request.body, "the request " + origin, codeAsToken);
        // The request has been read by now whatever the outcome; only the body of a successful
        // answer is gathered.
        if (!response.IsSuccess())
            continue;
        readBody(response.body, "the answer to " + origin, codeAsToken);
        // Here the body itself may be the token, with no field to name it, so it is filed whole.
        if (request.method == "GET" && WithoutQuery(request.url).ends_with("/token"))
            Add(response.body, Kind::Other, "the answer to " + origin);
    }
}

std::size_t Secrets::Count(Kind kind) const
{
    return std::ranges::count(m_secrets, kind, [](const auto& entry) { return entry.second.kind; });
}

std::vector<std::string> Secrets::FindIn(std::string_view text, const std::string& where,
                                         const std::set<Kind>& allowed) const
{
    std::vector<std::string> found;
    for (const auto& [value, secret] : m_secrets) {
        if (allowed.contains(secret.kind))
            continue;
        // The first form that matches ends the search for this secret, so a text that holds it
        // both plain and encoded gives one line.
        for (std::size_t form = 0; form < secret.forms.size(); ++form) {
            if (text.find(secret.forms[form]) == std::string_view::npos)
                continue;
            found.push_back(fmt::format("{} holds the {} of {}{}", where, NameOf(secret.kind), secret.origin,
                                        form == 0 ? "" : " (encoded)"));
            break;
        }
    }
    return found;
}

// Ignores kinds, because `SweepFolder` checks the modes even of files that are allowed to hold
// what they hold.
bool Secrets::HoldsAny(std::string_view text) const
{
    return std::ranges::any_of(m_secrets, [&](const auto& entry) {
        return std::ranges::any_of(entry.second.forms,
                                   [&](const std::string& form) { return text.find(form) != text.npos; });
    });
}

std::vector<std::string> Secrets::SweepFolder(const fs::path& folder,
                                              const std::map<fs::path, std::set<Kind>>& allowed) const
{
    std::vector<std::string> found;
    const auto add = [&](std::vector<std::string> more) { found.insert(found.end(), more.begin(), more.end()); };
    // Any bit for group or others counts on a file: 0640 is reported, 0600 is not.
    constexpr auto byOthers = fs::perms::group_all | fs::perms::others_all;
    // On a folder, reading lists the names and executing lets a path pass through, so 0750 and
    // 0711 are both reported and 0700 is not.
    constexpr auto listedByOthers =
        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    for (const auto& entry : fs::recursive_directory_iterator{folder}) {
        // `is_regular_file` follows links, so links are ruled out by a test of their own.
        if (entry.is_symlink() || !entry.is_regular_file())
            continue;
        // The keys of `allowed` are compared with this relative path, so an absolute path there
        // would match nothing.
        const fs::path name = entry.path().lexically_relative(folder);
        const std::string text = ReadFile(entry.path());
        const auto kinds = allowed.find(name);
        add(FindIn(text, name.string(), kinds == allowed.end() ? std::set<Kind>{} : kinds->second));
        // The entries are searched with no kinds allowed, even when the archive's own name has
        // some.
        if (text.starts_with(ZipStart))
            add(FindIn(Unzipped(text), "an entry of " + name.string()));
        if (!HoldsAny(text))
            continue;
        if (const auto perms = entry.status().permissions(); (perms & byOthers) != fs::perms::none)
            found.push_back(fmt::format("{} holds a secret and has the mode {}", name.string(), Octal(perms)));
        // Climbs from the file's folder up to `folder`, which is itself left out: for `a/b/file`
        // it checks `a/b`, then `a`. The second condition stops the climb at the root or an empty
        // path. A folder is reported again for each file below it that holds a secret.
        for (auto above = entry.path().parent_path(); above != folder && above.has_relative_path();
             above = above.parent_path()) {
            if (const auto perms = fs::status(above).permissions(); (perms & listedByOthers) != fs::perms::none)
                found.push_back(fmt::format("the folder {} of {} has the mode {}",
                                            above.lexically_relative(folder).string(), name.string(), Octal(perms)));
        }
    }
    return found;
}

std::vector<std::string> Secrets::SweepRequests(const Glimmerax::Testing::Wiretap& network,
                                                const Glimmerax::ServiceSettings& services) const
{
    std::vector<std::string> found;
    const auto add = [&](std::vector<std::string> more) { found.insert(found.end(), more.begin(), more.end()); };
    // An endpoint that is not set matches no address.
    const auto at = [](const std::string& address, const std::string& endpoint) {
        return !endpoint.empty() && WithoutQuery(address) == endpoint;
    };
    for (const auto& [request, response] : network.Exchanges()) {
        const std::string where = request.method + ' ' + WithoutQuery(request.url);
        const bool credentialRequest =
            at(request.url, services.authorizationServer.tokenEndpoint) ||
            at(request.url, services.authorizationServer.revocationEndpoint) ||
            (request.method == "POST" && request.url.find("/users/stub?") != request.url.npos);
        // Every address starts with an empty string, so without the first test an unset store
        // would make all addresses count as signed.
        const bool signedAddress = !services.blobStore.url.empty() && request.url.starts_with(services.blobStore.url);
        // For these two kinds of request the query is a place for credentials, so only the rest of
        // the address is searched.
        add(FindIn(credentialRequest || signedAddress ? WithoutQuery(request.url) : request.url,
                   "the address of " + where));
        for (const auto& [header, value] : request.headers) {
            if (!Glimmerax::Engine::EqualsIgnoringCase(header, "authorization"))
                add(FindIn(value, fmt::format("the header {} of {}", header, where)));
        }
        // Credentials belong in these bodies. The skip comes after the address and the headers,
        // which are searched for these requests too.
        if (credentialRequest)
            continue;
        add(FindIn(request.body, "the body of " + where));
        // The archive may start in the middle of the body, as in a multipart form, so it is looked
        // for anywhere and unpacked from its first bytes on.
        if (const auto zip = request.body.find(ZipStart); zip != std::string::npos)
            add(FindIn(Unzipped(request.body.substr(zip)), "the archive sent with " + where));
    }
    return found;
}

std::string Unzipped(const std::string& archive)
{
    const Glimmerax::Platform::TemporaryFolder folder;
    const auto file = folder.Path() / "archive.zip";
    // The unnamed stream closes at the end of this statement, so the whole archive is on disk
    // before unzip opens it.
    std::ofstream{file, std::ios::binary} << archive;
    // What follows the archive, such as the end of a form, is left aside by unzip.
    const std::string command = "unzip -p '" + file.string() + "' 2>/dev/null";
    // `pclose` as the deleter closes the pipe and waits for unzip to end, on every way out of the
    // function.
    std::unique_ptr<FILE, int (*)(FILE*)> output{popen(command.c_str(), "r"), pclose};
    std::string text;
    std::array<char, 4096> buffer{};
    // Appends by the count read, so zero bytes within an entry are kept; a read of nothing ends
    // the loop.
    while (const auto read = std::fread(buffer.data(), 1, buffer.size(), output.get()))
        text.append(buffer.data(), read);
    return text;
}

} // namespace Hosts::SecretSweep
