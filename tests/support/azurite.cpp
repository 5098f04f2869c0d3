/*
 * Signs requests to a local blob store with shared access signatures and points a test's cloud at
 * that store. The store's address and key come from two environment variables, read again at each
 * use. TakeOverBlobs first makes a container under an account-wide signature, then opens the way
 * to the network and hands over SignBlob, whose signed URLs each cover one blob and one method.
 */
#include "tests/support/azurite.h"

#include "engine/text.h"

#include <QMessageAuthenticationCode>
#include <QUuid>
#include <fmt/ranges.h>

namespace Glimmerax::Testing::Azurite {

using namespace Engine;

namespace {

constexpr const char* Version = "2017-04-17";
constexpr const char* Expiry = "2999-01-01T00:00:00Z";

std::string AccountUrl()
{
    return qEnvironmentVariable("GLIMMERAX_AZURITE_URL").toStdString();
}

std::string AccountName()
{
    return Split(AccountUrl(), '/').back();
}

/// The query of a shared access signature, which signs the given lines.
std::string SignedQuery(HttpFields query, const std::vector<std::string>& lines)
{
    // Empty lines keep the places of unused fields: "r", "" and "x" give "r\n\nx". The store
    // rebuilds this text itself, so the number and order of the lines matter.
    const auto text = QByteArray::fromStdString(fmt::format("{}", fmt::join(lines, "\n")));
    const auto key = QByteArray::fromBase64(qgetenv("GLIMMERAX_AZURITE_KEY"));
    const auto signature = QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha256).toBase64();
    // The version and expiry here must equal those in the signed lines. Base64 may hold '+', '/'
    // and '=', hence the form encoding.
    query.insert(query.end(), {{"sv", Version}, {"se", Expiry}, {"sig", signature.toStdString()}});
    return EncodeForm(query);
}

std::string SignBlob(const std::string& container, const std::string& method, const std::string& path)
{
    const std::map<std::string, std::string> permissions{{"GET", "r"}, {"POST", "cw"}, {"PUT", "w"}, {"DELETE", "d"}};
    // Throws std::out_of_range for a method that is not in the table, such as HEAD.
    const std::string& permission = permissions.at(method);
    // The signature covers the decoded name, while the URL keeps the path as given: "a%20b" is
    // signed as "a b".
    const std::string resource = fmt::format("/blob/{}/{}/{}", AccountName(), container, PercentDecode(path));
    return fmt::format("{}/{}/{}?{}", AccountUrl(), container, path,
                       SignedQuery({{"sr", "b"}, {"sp", permission}},
                                   {permission, "", Expiry, resource, "", "", "", Version, "", "", "", "", ""}));
}

} // namespace

bool IsRunning()
{
    return !AccountUrl().empty();
}

void TakeOverBlobs(RecordingHttp& http, TestCloud& cloud, Platform::HeadlessSession& session)
{
    // Node takes its time on a busy machine, and the clients' time limits run on the virtual clock.
    session.networkPace = std::chrono::milliseconds{15};

    const std::string container = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // An account signature has its own layout: it starts with the account's name, and the empty
    // last line makes the text end in a line break.
    const std::string query = SignedQuery({{"restype", "container"}, {"ss", "b"}, {"srt", "c"}, {"sp", "cw"}},
                                          {AccountName(), "cw", "b", "c", "", Expiry, "", "", Version, ""});
    const auto answer =
        session.Await(session.Network().Send({.method = "PUT", .url = AccountUrl() + '/' + container + '?' + query}));
    if (!answer.IsSuccess())
        throw IOException{
            fmt::format("Azurite made no container: {} {}{}", answer.status, Describe(answer.failure), answer.body)};
    http.PassOthersTo(&session.Network());
    cloud.SignWith(std::bind_front(SignBlob, container));
}

} // namespace Glimmerax::Testing::Azurite
