/*
 * Tests the pieces of a browser sign-in with PKCE: making the verifier, challenge and state,
 * building the address that opens the sign-in page, and reading the redirect that comes back.
 * CryptoRandom supplies the draws, Base64Url writes the hash as text that fits into an address,
 * and SecretText keeps codes and states from being printed. The random parts are checked by their
 * properties over many draws, the rest against fixed tables.
 */
#include "foundation/signin/base64_url.h"
#include "foundation/signin/pkce.h"
#include "foundation/signin/redirect.h"
#include "tests/foundation/fixture.h"

#include <set>
#include <sstream>

namespace Glimmerax::Testing {
namespace {

using namespace SignIn;

using SignInCodes = FoundationTest;

TEST_F(SignInCodes, TheChallengeIsTheOneOfTheStandardsExample)
{
    // RFC 7636, appendix B.
    EXPECT_EQ(Pkce::ChallengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST_F(SignInCodes, VerifiersAreNewEachTimeAndMadeOfTheAllowedCharacters)
{
    CryptoRandom random;
    std::set<std::string> verifiers;
    std::set<char> used;
    // Many draws are needed: one verifier can't show that no character is missing or that values
    // don't repeat.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto codes = Pkce::Create(random);
        const std::string& verifier = codes.verifier.Reveal();
        ASSERT_EQ(verifier.size(), 43u);
        EXPECT_EQ(verifier.find_first_not_of(Pkce::VerifierCharacters), std::string::npos) << verifier;
        EXPECT_EQ(codes.challenge, Pkce::ChallengeOf(verifier));
        // A SHA-256 hash has 256 bits, and at 6 bits per character that takes 43 characters once
        // the padding is dropped.
        EXPECT_EQ(codes.challenge.size(), 43u);
        EXPECT_EQ(codes.challenge.find_first_of("=+/"), std::string::npos);
        EXPECT_EQ(codes.method, "S256");
        verifiers.insert(verifier);
        used.insert(verifier.begin(), verifier.end());
    }
    EXPECT_EQ(verifiers.size(), 200u);
    // 8600 draws leave none of the 66 characters out, unless the draw is skewed.
    EXPECT_EQ(used.size(), Pkce::VerifierCharacters.size());
}

TEST_F(SignInCodes, StatesAreDecimalNumbersBelowTheBound)
{
    CryptoRandom random;
    std::set<std::string> states;
    for (int attempt = 0; attempt < 50; ++attempt) {
        const std::string state = Pkce::NewState(random).Reveal();
        ASSERT_FALSE(state.empty());
        EXPECT_EQ(state.find_first_not_of("0123456789"), std::string::npos);
        // The number is written without leading zeros, so a zero in front is allowed only when it
        // is the whole text.
        EXPECT_TRUE(state == "0" || state.front() != '0') << state;
        // The bound itself is excluded.
        EXPECT_LT(std::stoll(state), 2147483647);
        states.insert(state);
    }
    // Repeats among 50 draws from about two billion values are very unlikely, and the margin keeps
    // a rare one from failing the test.
    EXPECT_GT(states.size(), 45u);
}

TEST_F(SignInCodes, RandomRangesAreCheckedAndKept)
{
    CryptoRandom random;
    // An empty range gives its lower bound instead of an error.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_THAT([&] { random.Next(-1); }, ThrowsMessage<ArgumentOutOfRangeException>(HasSubstr("maxValue")));
    EXPECT_THAT([&] { random.Next(3, 2); }, ThrowsMessage<ArgumentOutOfRangeException>(HasSubstr("minValue")));
    for (int draw = 0; draw < 500; ++draw) {
        // The lower bound can be drawn and the upper one can't, so the results run from -3 to 3.
        const int value = random.Next(-3, 4);
        EXPECT_TRUE(value >= -3 && value < 4) << value;
        EXPECT_GE(random.Next(), 0);
        const double fraction = random.NextDouble();
        EXPECT_TRUE(fraction >= 0 && fraction < 1) << fraction;
    }
    // The width of this range, 4294967295, doesn't fit into an int, so it has to be computed in a
    // wider type.
    EXPECT_LT(random.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
}

TEST_F(SignInCodes, Base64UrlHasNoPaddingAndNoPlusOrSlash)
{
    // These three bytes split into the 6-bit values 62, 63, 62, 63, the two for which the
    // alphabets differ: plus and slash in the standard one, minus and underscore here.
    const std::string bytes{"\xfb\xff\xbf", 3};
    EXPECT_EQ(Base64Url::Encode(bytes), "-_-_");
    EXPECT_EQ(Base64Url::Encode("\xfb"), "-w");
    // Restores the standard letters and pads with equals signs to a multiple of four.
    EXPECT_EQ(Base64Url::ToBase64("-w"), "+w==");
    EXPECT_EQ(Base64Url::Decode("-_-_"), bytes);
    // Text in the standard alphabet or with padding is refused, not quietly accepted.
    EXPECT_EQ(Base64Url::Decode("+w=="), std::nullopt);
}

TEST_F(SignInCodes, SecretsPrintAsStars)
{
    const SecretText code{"c0de-value"};
    std::ostringstream printed;
    printed << code;
    // Always three stars, so the output doesn't give away the length either.
    EXPECT_EQ(printed.str(), "***");
    EXPECT_EQ(fmt::format("code {}", code), "code ***");
    EXPECT_TRUE(code.Matches("c0de-value"));
    EXPECT_FALSE(code.Matches("c0de-valuE"));
    // The whole text has to agree; a matching beginning is not enough.
    EXPECT_FALSE(code.Matches("c0de"));
}

TEST_F(SignInCodes, TheAuthorizationAddressCarriesTheChallengeAndTheState)
{
    // Only the challenge may appear in the address. The verifier "v" stays with the program.
    const Pkce::CodeVerifier codes{SecretText{"v"}, "CH"};
    const SecretText state{"42"};
    // An endpoint that already has a query is continued with & instead of a second question mark.
    // An empty redirect or scope list leaves its parameter out, and scopes are joined by an
    // encoded space, so "a b" and "c" become a%20b%20c.
    const struct {
        const char* endpoint;
        const char* redirect;
        std::vector<std::string> scopes;
        const char* url;
    } cases[] = {
        {"https://id.test/auth",
         "http://127.0.0.1:5/cb",
         {"public"},
         "https://id.test/auth?response_type=code&client_id=app&code_challenge=CH&code_challenge_method=S256&state=42"
         "&redirect_uri=http://127.0.0.1:5/cb&scope=public"},
        {"https://id.test/auth?tenant=1",
         "",
         {},
         "https://id.test/auth?tenant=1&response_type=code&client_id=app&code_challenge=CH&code_challenge_method=S256"
         "&state=42"},
        {"https://id.test/auth",
         "app://cb?x=1&y",
         {"a b", "c"},
         "https://id.test/auth?response_type=code&client_id=app&code_challenge=CH&code_challenge_method=S256&state=42"
         "&redirect_uri=app://cb?x=1&y&scope=a%20b%20c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pkce::BuildAuthorizationUrl(c.endpoint, "app", codes, state, c.redirect, c.scopes), c.url);
}

TEST(RedirectQueries, AreParsedByNameAndDecoded)
{
    // Names have to match exactly, including their case: session_state is not taken for state, nor
    // error_code for error, and Code is not a code. A repeated code or state makes the query
    // ambiguous and is refused. A missing state is read as empty.
    const struct {
        const char* query;
        // Null means that the query must be refused, while an empty text means it is accepted
        // without a code, as when the service reports an error.
        const char* code;
        const char* state;
        const char* error;
    } cases[] = {
        {"code=abc&state=123", "abc", "123", ""},
        {"state=7&code=abc", "abc", "7", ""},
        {"session_state=9&code=a%2Fb%3D&state=5", "a/b=", "5", ""},
        {"error_code=77&error=access_denied&state=5&error_description=Not+now%21", "", "5", "access_denied"},
        {"code=abc", "abc", "", ""},
        {"&&code=abc&&state=1&", "abc", "1", ""},
        {"x=code&Code=abc&state=1", nullptr, nullptr, nullptr},
        {"CODE=abc&state=1", nullptr, nullptr, nullptr},
        {"code=&state=1", nullptr, nullptr, nullptr},
        {"code=a&code=b&state=1", nullptr, nullptr, nullptr},
        {"code=a&state=1&state=2", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto redirect = ReadRedirectQuery(c.query);
        if (!c.code) {
            EXPECT_FALSE(redirect.has_value()) << c.query;
            continue;
        }
        // Stops the test here on failure, because the lines below read through the optional.
        ASSERT_TRUE(redirect) << c.query;
        EXPECT_EQ(redirect->code.Reveal(), c.code) << c.query;
        EXPECT_EQ(redirect->state.Reveal(), c.state) << c.query;
        EXPECT_EQ(redirect->error, c.error) << c.query;
    }
    // In a query a plus stands for a space, and %21 is an exclamation mark.
    EXPECT_EQ(ReadRedirectQuery("error=access_denied&error_description=Not+now%21")->errorDescription, "Not now!");
}

TEST(RedirectQueries, AreFoundInTheAddressBeforeItsFragment)
{
    // The fragment is cut off first, so the second code after the # is never seen.
    EXPECT_EQ(QueryOf("app://oauth/callback?code=a&state=1#code=b"), "code=a&state=1");
    // A piece of the path that looks like a parameter is not a query; only what follows a question
    // mark counts.
    EXPECT_EQ(QueryOf("app://oauth/code=callback"), "");
    EXPECT_EQ(WithoutQuery("http://127.0.0.1:5/cb?code=a#x"), "http://127.0.0.1:5/cb");
}

} // namespace
} // namespace Glimmerax::Testing
