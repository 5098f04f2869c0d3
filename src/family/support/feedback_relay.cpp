/*
 * Turns name and value pairs, with an optional file, into a multipart POST to the relay address in
 * the backend settings, and returns the body of the answer. A missing relay address is thrown as
 * an exception, so callers have to be ready for one.
 */
#include "family/support/feedback_relay.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "family/app/family_manager.h"
#include "foundation/net/web_request.h"
#include "foundation/text/plain_text.h"

namespace Family {

using namespace Engine;

Task<std::string> SlackMessageSender::SendMessage(HttpFields parameters, std::string /*channelId*/,
                                                  std::string fileName, std::optional<std::string> bytes)
{
    const auto& relay = m_manager.GetBackendSettings().feedbackRelayEndPoint;
    if (relay.empty())
        throw InvalidOperationException{"No feedback relay is set"};
    std::vector<MultipartSection> form;
    for (auto& [name, value] : parameters)
        form.push_back({.name = std::move(name), .data = std::move(value)});
    // Bytes without a file name are left out, and so is a name without bytes.
    if (bytes && !Glimmerax::PlainText::IsBlank(fileName))
        form.push_back({.name = "File",
                        .data = std::move(*bytes),
                        .fileName = fileName,
                        .contentType = "application/octet-stream"});
    auto request = Glimmerax::Net::Http::WebRequestBuilder::BuildRequest("POST", relay + "/review", TimeLimit);
    SetMultipartBody(request, form);
    // The relay wants the boundary in quotes.
    const auto type = FindField(request.headers, "Content-Type").value_or("");
    const auto at = type.find("boundary=");
    // Needs the header that `SetMultipartBody` has just written. In `multipart/form-data;
    // boundary=abc`, `at` is 21 and the value starts at 30, 9 characters on, giving
    // `boundary="abc"`.
    SetField(request.headers, "Content-Type", type.substr(0, at) + "boundary=\"" + type.substr(at + 9) + "\"");
    const auto response = co_await Glimmerax::Net::Http::SendWebRequest(std::move(request));
    Log::Info("SlackMessageSender response:" + response.body);
    co_return response.body;
}

} // namespace Family
