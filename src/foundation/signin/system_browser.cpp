#include "foundation/signin/system_browser.h"

#include "engine/io/http.h"
#include "foundation/signin/sign_in_exception.h"

namespace Glimmerax::SignIn {

void SystemBrowser::OpenURL(const std::string& url, bool /*autoClose*/, bool /*fullscreen*/)
{
    // Anything else could be a file to run, or an option to the browser command.
    if (!Engine::IsHttpUrl(url))
        throw Engine::ArgumentException{"The browser opens web addresses only"};
    if (m_settings.command.empty()) {
        Engine::Device().OpenUrl(url);
        return;
    }
    std::vector<std::string> arguments{m_settings.command.begin() + 1, m_settings.command.end()};
    arguments.push_back(url);
    try {
        Engine::Device().StartProgram(m_settings.command.front(), arguments);
    } catch (const Engine::IOException&) {
        throw SignInException{SignInFailure::BrowserUnavailable,
                              "Cannot start the browser command " + m_settings.command.front(),
                              std::current_exception()};
    }
}

} // namespace Glimmerax::SignIn
