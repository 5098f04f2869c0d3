/*
 * Gives the sign-in tests a headless session wired to a recording HTTP client, with helpers to
 * build token answers, search the log and collect failures.
 */
#pragma once

#include "engine/json.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "platform/headless/headless_session.h"
#include "tests/support/recording_http.h"

#include <gmock/gmock.h>

namespace Account::Backend::OAuth {

using Glimmerax::Testing::RecordingHttp;
using Glimmerax::Testing::Reply;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A running engine whose requests go to a recording client, with what a token endpoint answers.
class OAuthTest : public testing::Test {
protected:
    static std::string TokenAnswer(const std::string& accessToken, const std::string& refreshToken = "refresh-1")
    {
        Engine::Json answer{
            {"access_token", accessToken}, {"expires_in", 3600}, {"token_type", "Bearer"}, {"scope", "public"}};
        // An empty refresh token leaves the member out altogether, as in an answer that brings
        // none.
        if (!refreshToken.empty())
            answer["refresh_token"] = refreshToken;
        return answer.dump();
    }

    /// No log line holds any of the secrets.
    void ExpectNotLogged(std::initializer_list<std::string_view> secrets) const
    {
        for (const auto& message : session.log)
            for (const auto secret : secrets)
                EXPECT_THAT(message.text, Not(HasSubstr(std::string{secret})));
    }

    template <class T>
    std::exception_ptr FailureOf(const Engine::Task<T>& task)
    {
        // Awaiting the settled task hands the failure back as a value instead of throwing it into
        // the test.
        return session.Await(Engine::Settle(task)).error;
    }

    // Must stay declared before session, which holds its address: members are destroyed in reverse
    // order, so the client outlives the session.
    RecordingHttp http;
    Glimmerax::Platform::HeadlessSession session{{.http = &http}};
};

} // namespace Account::Backend::OAuth
