#pragma once

#include "engine/ui/controls.h"

namespace Glimmerax::Accessibility {

/// What reads the screens aloud and lets a blind player step through them.
class IScreenReader {
public:
    virtual ~IScreenReader() = default;

    /// Forgets whether accessibility is on, so that the options below and the saved state decide anew.
    virtual void Reinitialize() = 0;
    /// Takes the reader out of the rest of the run.
    virtual void Deactivate() = 0;
    virtual bool IsEnabled() const = 0;
    /// Enabled, and not taken out.
    virtual bool IsActive() const = 0;
    /// Switches accessibility on or off, and says so.
    virtual void EnableAccessibility(bool enable) = 0;
    virtual int SpeechRate() const = 0;
    virtual void SetSpeechRate(int rate) = 0;

    bool useStub = false;
    bool readerEnabled = true;
    /// Remembers between runs whether accessibility is on.
    bool saveEnabledState = true;
    /// Keeps plain touches from the controls, where the reader has gestures of its own.
    bool touchBlockerEnabled = false;
    bool defaultEnabled = false;
};

/// A part of a screen that the reader can enter or leave out as a whole.
class IReaderGroup {
public:
    virtual ~IReaderGroup() = default;
    /// Asks `shouldActivate` again at the next update.
    virtual void RefreshNextUpdate() = 0;
    virtual void DeactivateContainer() = 0;

    /// Without one, the group is active.
    std::function<bool()> shouldActivate;
};

/// On a desktop the speaking is done by the user's own screen reader, to which every control gives its name. This keeps
/// the switches, and puts a change into an alert that such a reader speaks.
class DesktopScreenReader : public Engine::Component, public IScreenReader {
public:
    /// The alert's screen.
    static Engine::ScreenContract Contract();

    void Reinitialize() override { m_enabled.reset(); }
    void Deactivate() override { Object().SetActive(false); }
    bool IsEnabled() const override;
    bool IsActive() const override { return IsEnabled() && !useStub && Object().ActiveInHierarchy(); }
    void EnableAccessibility(bool enable) override;
    int SpeechRate() const override;
    void SetSpeechRate(int rate) override;

private:
    void Announce(std::string text);

    std::optional<bool> m_enabled;
    Engine::Handle<Engine::ControlScreen> m_announcement;
};

/// Hides the labels and buttons inside a control from the desktop's screen reader while the group is not active.
class ControlReaderGroup : public Engine::Component, public IReaderGroup {
public:
    explicit ControlReaderGroup(Engine::Control container) : m_container(std::move(container)) {}

    void RefreshNextUpdate() override { m_refresh = true; }
    void DeactivateContainer() override;

private:
    void Update() override;

    Engine::Control m_container;
    std::vector<Engine::Control> m_hidden;
    bool m_refresh = true;
};

} // namespace Glimmerax::Accessibility
