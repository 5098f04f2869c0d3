/*
 * Checks the comparers that decide whether two sign-in tokens, and two saved sessions built on
 * them, count as the same. The token test compares a base token with variants that change a field
 * or two, and the session test pairs such tokens with users. Where two separate values must be
 * equal, their hash codes must agree as well; unequal values carry no demand on their hashes.
 */
#include "account/backend/user_info.h"
#include "account/screens/login_access_comparers.h"

#include <gmock/gmock.h>

namespace Account::Login::Utilities {
namespace {

using Backend::OAuth::AuthorizationToken;

AuthorizationToken Token(const Engine::Json& changes = Engine::Json::object())
{
    Engine::Json json = {{"access_token", "a1"},      {"expires_in", 3600},     {"refresh_token", "r1"},
                         {"scope", "openid profile"}, {"token_type", "Bearer"}, {"id_token", "i1"},
                         {"device_secret", "d1"}};
    json.update(changes);
    auto token = AuthorizationToken::FromJson(json);
    // The issue time is set apart from the JSON and stays at 1000 unless a case gives issued, so
    // two tokens differ only where the case says.
    token.SetIssuedAt(changes.value("issued", 1000));
    return token;
}

TEST(LoginAccessComparers, TokensAreTheSameGrantUnlessWhatTheServerReadsDiffers)
{
    const auto base = Token();
    // Scope and token type count as plain text: the same two scopes in another order, or bearer
    // with a small b, make another grant.
    const struct {
        Engine::Json changes;
        bool equal;
    } cases[] = {
        {{{"id_token", "i2"}, {"device_secret", "d2"}}, true},
        {{{"access_token", "a2"}}, false},
        {{{"refresh_token", "r2"}}, false},
        {{{"expires_in", 60}}, false},
        {{{"scope", "profile openid"}}, false},
        {{{"token_type", "bearer"}}, false},
        {{{"issued", 2000}}, false},
    };
    for (const auto& c : cases) {
        const auto other = Token(c.changes);
        EXPECT_EQ(AuthorizationTokenEqualityComparer::Equals(&base, &other), c.equal) << c.changes.dump();
        if (c.equal)
            EXPECT_EQ(AuthorizationTokenEqualityComparer::GetHashCode(base),
                      AuthorizationTokenEqualityComparer::GetHashCode(other));
    }
    EXPECT_TRUE(AuthorizationTokenEqualityComparer::Equals(nullptr, nullptr));
    EXPECT_FALSE(AuthorizationTokenEqualityComparer::Equals(&base, nullptr));
}

TEST(LoginAccessComparers, SavedSessionsAreTheSameForTheSameGrantAndTheSameUser)
{
    const auto sam = std::make_shared<Backend::UserStudentInfo>("s-1", "sam");
    const LoginAccess::LoginAccessState save{Token(), sam};
    // A new id token and a separate user object with the same content must not matter, so users
    // cannot be compared by address.
    const LoginAccess::LoginAccessState renewed{Token({{"id_token", "i9"}}),
                                                std::make_shared<Backend::UserStudentInfo>("s-1", "sam")};
    const LoginAccess::LoginAccessState otherUser{Token(), std::make_shared<Backend::UserStudentInfo>("s-2", "bo")};
    // Shares the id s-1 with sam, so an equal id alone must not make two users the same.
    const LoginAccess::LoginAccessState teacher{Token(),
                                                std::make_shared<Backend::UserTeacherInfo>("s-1", "Sam", "Reed", "")};
    const LoginAccess::LoginAccessState nobody{Token(), nullptr};
    const LoginAccess::LoginAccessState noToken{std::nullopt, sam};

    EXPECT_TRUE(LoginAccessSaveEqualityComparer::Equals(&save, &renewed));
    EXPECT_EQ(LoginAccessSaveEqualityComparer::GetHashCode(save),
              LoginAccessSaveEqualityComparer::GetHashCode(renewed));
    for (const auto* different : {&otherUser, &teacher, &nobody, &noToken})
        EXPECT_FALSE(LoginAccessSaveEqualityComparer::Equals(&save, different));
    EXPECT_TRUE(LoginAccessSaveEqualityComparer::Equals(&nobody, &nobody));
    EXPECT_FALSE(LoginAccessSaveEqualityComparer::Equals(&save, nullptr));
}

} // namespace
} // namespace Account::Login::Utilities
