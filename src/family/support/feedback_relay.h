#pragma once

#include "engine/io/http.h"
#include "engine/tasks/task.h"
#include "family/family.h"

#include <optional>
#include <string>

namespace Family {

class BrimloFamilyManager;

/// Posts feedback forms to the feedback relay service, which hands them on to the people who make the app.
class SlackMessageSender {
public:
    /// Seconds that the relay is given to answer.
    static constexpr int TimeLimit = 10;

    explicit SlackMessageSender(BrimloFamilyManager& manager) : m_manager(manager) {}

    /// The relay's answer. The form is the pairs in their order, then the file when it has a name; the channel is
    /// not sent.
    Engine::Task<std::string> SendMessage(Engine::HttpFields parameters, std::string channelId = {},
                                          std::string fileName = {}, std::optional<std::string> bytes = {});

private:
    BrimloFamilyManager& m_manager;
};

} // namespace Family
