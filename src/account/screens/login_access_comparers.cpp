/*
 * Compares tokens and saved sign-in states by value and gives them matching hash codes. The
 * session comparer hands the token part to the token comparer and adds the user to it. Both work
 * on what they are given and keep no state.
 */
#include "account/screens/login_access_comparers.h"

#include "account/backend/user_info.h"

#include <functional>

namespace Account::Login::Utilities {

using Backend::OAuth::AuthorizationToken;

namespace {

/// Multiplies and mixes in wrapping 32-bit arithmetic, as hash codes do.
std::int32_t Combine(std::int32_t hash, std::uint64_t value)
{
    // The product is taken in unsigned arithmetic, since overflow of a signed integer is
    // undefined. Only the low 32 bits of the value count. Hash 1 with value 2 gives 397 ^ 2 = 399.
    constexpr std::uint32_t Multiplier = 397;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(hash) * Multiplier) ^
                                     static_cast<std::uint32_t>(value));
}

std::uint64_t HashOf(const std::string& text)
{
    // `std::hash` promises equal results only within one run of the program, so these codes must
    // not be stored.
    return std::hash<std::string>{}(text);
}

const Backend::UserInfoBase* AsRecord(const LoginAccess::UserInfoPtr& user)
{
    return dynamic_cast<const Backend::UserInfoBase*>(user.get());
}

} // namespace

bool AuthorizationTokenEqualityComparer::Equals(const AuthorizationToken* x, const AuthorizationToken* y)
{
    // The same address settles two nulls as well, so after the next test both pointers can be
    // read.
    if (x == y)
        return true;
    if (!x || !y)
        return false;
    return x->AccessToken() == y->AccessToken() && x->ExpiresIn() == y->ExpiresIn() && x->IssuedAt() == y->IssuedAt() &&
           x->RefreshToken() == y->RefreshToken() && x->Scope() == y->Scope() && x->TokenType() == y->TokenType();
}

std::int32_t AuthorizationTokenEqualityComparer::GetHashCode(const AuthorizationToken& token)
{
    auto hash = static_cast<std::int32_t>(HashOf(token.AccessToken().Reveal()));
    hash = Combine(hash, static_cast<std::uint64_t>(token.ExpiresIn()));
    hash = Combine(hash, std::hash<Backend::OAuth::LocalTicks>{}(token.IssuedAt()));
    hash = Combine(hash, HashOf(token.RefreshToken().Reveal()));
    // The scope's words are folded into a hash of their own, in their order, and that hash then
    // enters the token's as one value.
    std::int32_t scope = 0;
    for (const auto& word : token.Scope())
        scope = Combine(scope, HashOf(word));
    hash = Combine(hash, static_cast<std::uint32_t>(scope));
    return Combine(hash, HashOf(token.TokenType()));
}

bool LoginAccessSaveEqualityComparer::Equals(const LoginAccess::LoginAccessState* x,
                                             const LoginAccess::LoginAccessState* y)
{
    if (x == y)
        return true;
    if (!x || !y)
        return false;
    const auto* userX = AsRecord(x->userInfo);
    const auto* userY = AsRecord(y->userInfo);
    // Two states without a user agree. A user that is not a `UserInfoBase` gives null from
    // `AsRecord`, and so matches no other state.
    const bool sameUser = (!x->userInfo && !y->userInfo) || (userX && userY && userX->Equals(*userY));
    return sameUser &&
           AuthorizationTokenEqualityComparer::Equals(x->token ? &*x->token : nullptr, y->token ? &*y->token : nullptr);
}

std::int32_t LoginAccessSaveEqualityComparer::GetHashCode(const LoginAccess::LoginAccessState& save)
{
    // A missing token or user counts as 0, so a state that lacks either can still be hashed. Of
    // the user only the id enters.
    const std::int32_t token = save.token ? AuthorizationTokenEqualityComparer::GetHashCode(*save.token) : 0;
    const std::uint64_t user = save.userInfo ? HashOf(save.userInfo->Id()) : 0;
    return Combine(token, user);
}

} // namespace Account::Login::Utilities
