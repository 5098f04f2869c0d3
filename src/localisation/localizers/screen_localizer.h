#pragma once

#include "engine/ui/controls.h"
#include "localisation/localizers/localizer.h"

namespace Yarv::Glocalization {

/// Makes a control of a screen a component, whose members "text", "font" and "sprite" a localizer can write.
class ControlMembers : public Engine::Component {
public:
    explicit ControlMembers(Engine::Control control) : m_control(std::move(control)) {}

    std::string GetText() const { return m_control.GetText("text"); }
    void SetText(const std::string& text) const { m_control.Set("text", text); }
    Font GetFont() const { return {m_control.GetText("font.family")}; }
    void SetFont(const Font& font) const { m_control.Set("font.family", font.family); }
    Sprite GetSprite() const { return Engine::Resources::LoadPicture(m_control.GetText("path")); }
    void SetSprite(Sprite sprite) const { m_control.Set("path", sprite ? sprite->path : std::string{}); }

private:
    Engine::Control m_control;
};

/// Gives the screen's object a localizer for every item whose QML names a `textKey`, `fontKey` or `spriteKey`.
Localizer& LocalizeScreen(const Engine::ControlScreen& screen, LocalizerManager& manager);

} // namespace Yarv::Glocalization
