#pragma once
// The way back that the random users of both hosts walk now and then: from whatever screen of the game to its title
// page, as a person finds it, with the back key, the back buttons and a dialog's answer.

#include "engine/scenes/scene_manager.h"
#include "engine/screen.h"
#include "engine/ui/controls.h"
#include "platform/headless/headless_session.h"
#include "tests/support/newest_dialog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Hosts {

/// The buttons of the open dialogs that a person may press now: every button of the theme has `autoRepeat`.
inline std::vector<Glimmerax::Engine::Control> ButtonsOfDialogs()
{
    using Glimmerax::Engine::Control;
    std::vector<Control> buttons;
    for (const auto* dialog : Glimmerax::Testing::OpenDialogs()) {
        for (const Control& button :
             dialog->Object().GetComponent<Glimmerax::Engine::ControlScreen>()->Root().FindAllWith("autoRepeat")) {
            if (button.Visible() && button.Interactable())
                buttons.push_back(button);
        }
    }
    return buttons;
}

/// A random user on its way through the game's screens, with its own hands: how it presses a button (counting its
/// presses, minding what a press destroys) and how it lets game time go by while the services answer in real time.
class WayBack {
public:
    using Press = std::function<void(const Glimmerax::Engine::Control&)>;
    using Wait = std::function<void(double seconds)>;

    WayBack(Glimmerax::Platform::HeadlessSession& session, Press press, Wait wait)
        : m_session(session), m_press(std::move(press)), m_wait(std::move(wait))
    {}

    /// While `away` holds, answers a dialog that is up, else presses the back key, and when that leaves the screen
    /// where it is, taps the back button or, on a screen without one (a victory's), its middle. Gives whether `away`
    /// no longer holds after a bounded number of tries, or the program was asked to quit on the way.
    bool ToTheTitlePage(const std::function<bool()>& away)
    {
        using namespace Glimmerax;
        for (int attempt = 0; attempt < Attempts && away() && !Quitting(); ++attempt) {
            const std::string from = Engine::Scenes().Active().Name();
            const auto movesOn = [&] { return Until([&] { return Engine::Scenes().Active().Name() != from; }, 4); };
            if (const auto buttons = ButtonsOfDialogs(); !buttons.empty()) {
                m_press(buttons.front());
            } else {
                m_session.TapKey(Engine::Key::Escape);
                if (movesOn())
                    continue;
                const Engine::DrawItem* back = m_session.FindPicture("Images/Buttons/Back");
                m_session.Tap(back ? back->rect.Center() : Engine::Screen::Bounds().Center());
            }
            (void)movesOn();
            m_wait(1);
        }
        return !away() || Quitting();
    }

    /// Lets game time go by until the condition holds, for so many seconds at most; gives whether it holds.
    bool Until(const std::function<bool()>& holds, double seconds)
    {
        const double until = m_session.clock.elapsed + seconds;
        while (!holds()) {
            if (m_session.clock.elapsed >= until || Quitting())
                return false;
            m_wait(Step);
        }
        return true;
    }

    bool Quitting() const { return m_session.GetRuntime().quitRequested; }

private:
    /// More than the deepest screen of the game lies below its title page, with a dialog on each.
    static constexpr int Attempts = 12;
    static constexpr double Step = 0.1;

    Glimmerax::Platform::HeadlessSession& m_session;
    Press m_press;
    Wait m_wait;
};

} // namespace Hosts
