/*
 * Walks through an authorization server's sign-in pages as a simple browser would, without running
 * scripts. Submit opens the first page, goes on to the sign-up page if asked, posts the form, and
 * returns the address with which the server sends the user back to the program. Follow takes it
 * through redirects, and each request goes through Send, which keeps cookies in m_cookies from one
 * to the next.
 */
#include "tests/support/plain_browser.h"

#include <fmt/format.h>

#include <regex>
#include <stdexcept>

namespace Glimmerax::Testing {

using Engine::HttpRequest;
using Engine::HttpResponse;

namespace {

/// The address that a link or a redirect names, seen from the page at `base`.
std::string Resolve(const std::string& target, const std::string& base)
{
    if (target.starts_with("http://") || target.starts_with("https://"))
        return target;
    const auto origin = base.substr(0, base.find('/', base.find("//") + 2));
    return origin + (target.starts_with("/") ? "" : "/") + target;
}

// Addresses in the page's attributes have their ampersands escaped: "/p?a=1&#38;b=2" becomes
// "/p?a=1&b=2".
std::string Unescape(std::string text)
{
    for (std::size_t at; (at = text.find("&#38;")) != std::string::npos;)
        text.replace(at, 5, "&");
    return text;
}

} // namespace

HttpResponse PlainBrowser::Send(HttpRequest request)
{
    std::string cookies;
    // Two cookies are joined as "a=1; b=2", the form that a single Cookie header takes.
    for (const auto& [name, value] : m_cookies)
        cookies += fmt::format("{}{}={}", cookies.empty() ? "" : "; ", name, value);
    if (!cookies.empty())
        request.headers.emplace_back("Cookie", cookies);
    request.timeout = 10;
    const auto answer = m_session.Network().Send(std::move(request));
    if (!StepInRealTime(m_session, [&] { return answer.IsDone(); }, 20, 0.001))
        throw std::runtime_error{"The page did not come"};
    HttpResponse response = answer.Result();
    for (const auto& [name, value] : response.headers) {
        if (name != "set-cookie")
            continue;
        std::size_t start = 0;
        // One field may hold several cookies, one to a line. "a=1; Path=/\nb=2" stores a=1 and
        // then b=2: the attributes behind the first semicolon are dropped, and a later cookie
        // replaces an earlier one of the same name.
        for (std::size_t end; start < value.size(); start = end + 1) {
            end = std::min(value.find('\n', start), value.size());
            const auto pair = value.substr(start, value.find(';', start) - start);
            const auto split = pair.find('=');
            m_cookies[pair.substr(0, split)] = pair.substr(split + 1);
        }
    }
    return response;
}

std::pair<HttpResponse, std::string> PlainBrowser::Follow(HttpRequest request, const std::string& stopAt)
{
    std::string at = request.url;
    HttpResponse response = Send(std::move(request));
    while (response.status >= 300 && response.status < 400) {
        // Each redirect is resolved against the page that sent it, not against the first address.
        at = Resolve(Engine::FindField(response.headers, "location").value_or(""), at);
        // Checked before sending: the address belongs to the program under test, and the caller
        // wants the address itself, not a page from it.
        if (at.starts_with(stopAt))
            return {response, at};
        // A fresh request with the address alone, so a posted form is not sent again to the
        // redirect's target.
        response = Send({.url = at});
    }
    return {response, at};
}

std::string PlainBrowser::SignIn(const std::string& authorizationUrl, const std::string& redirectUri,
                                 const std::string& username, const std::string& password)
{
    return Submit(authorizationUrl, redirectUri, username, password, false);
}

std::string PlainBrowser::SignUp(const std::string& authorizationUrl, const std::string& redirectUri,
                                 const std::string& username, const std::string& password)
{
    return Submit(authorizationUrl, redirectUri, username, password, true);
}

std::string PlainBrowser::Submit(const std::string& authorizationUrl, const std::string& redirectUri,
                                 const std::string& username, const std::string& password, bool signUp)
{
    // The address after all redirects is kept beside the page, because the links and the form in
    // it are relative to that address.
    auto [page, at] = Follow({.url = authorizationUrl}, redirectUri);
    std::smatch link;
    if (signUp) {
        // The pattern needs id directly before href, so a change to the page's markup has to be
        // matched here.
        if (!std::regex_search(page.body, link, std::regex{R"re(<a id="sign-up" href="([^"]+)")re"}))
            throw std::runtime_error{fmt::format("No link to the sign-up page: {} {}", page.status, page.body)};
        // The match points into the old page's text. Its address is copied out before the
        // assignment replaces that page.
        std::tie(page, at) = Follow({.url = Resolve(Unescape(link[1]), at)}, redirectUri);
    }
    std::smatch action;
    // Here method must come directly before action, while other attributes may precede them.
    if (!std::regex_search(page.body, action, std::regex{R"re(<form[^>]* method="post" action="([^"]+)")re"}))
        throw std::runtime_error{fmt::format("No sign-in page: {} {}", page.status, page.body)};
    HttpRequest post{.method = "POST", .url = Resolve(Unescape(action[1]), at)};
    post.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    post.body = Engine::EncodeForm({{"username", username}, {"password", password}});
    const auto [end, redirect] = Follow(std::move(post), redirectUri);
    // Follow also stops at an ordinary page, for instance when the server shows the form again
    // instead of redirecting. The address then lacks the program's prefix, and the page goes into
    // the error.
    if (!redirect.starts_with(redirectUri))
        throw std::runtime_error{fmt::format("The sign-in did not end at the program: {} {}", end.status, end.body)};
    return redirect;
}

} // namespace Glimmerax::Testing
