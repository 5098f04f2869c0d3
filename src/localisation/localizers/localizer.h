#pragma once

#include "engine/audio_source.h"
#include "localisation/localizers/localizer_manager.h"

namespace Yarv::Glocalization {

/// A component that is told before and after the `Localizer` beside it writes.
class ILocalizerCallbackReceiver {
public:
    virtual ~ILocalizerCallbackReceiver() = default;
    virtual void OnBeforeLocalize(const GlocalePtr& locale, Localizer& localizer, LocalizationManager& manager) = 0;
    virtual void OnAfterLocalize(const GlocalePtr& locale, Localizer& localizer, LocalizationManager& manager) = 0;
};

/// Writes localised values into members of the components of its own object, while it is enabled.
class Localizer : public Engine::Component, public ILocalizer {
public:
    explicit Localizer(LocalizerManager& manager, std::vector<LocalizedComponentField> fields = {})
        : m_manager(&manager), m_fields(std::move(fields))
    {}

    void Initialize(LocalizerManager& manager);
    void Initialize() override;
    /// Does nothing for the locale that it already shows, unless forced.
    void Localize(const GlocalePtr& newLocale, LocalizationManager& localizationManager, bool force) override;
    void Localize(ILocalizable& localizable) const { Localize(locale, localizable); }
    void Localize(const GlocalePtr& otherLocale, ILocalizable& localizable) const;

    const std::vector<LocalizedComponentField>& LocalizedFields() const { return m_fields; }
    const LocalizedComponentField& GetField(std::size_t index) const { return m_fields.at(index); }
    /// A component of another object is logged and not added.
    void AddField(Engine::Component& component, std::string fieldName, std::string key = {});
    /// Fields that come after the others, which are given at once the locale that those show, if they show one.
    void AddFields(std::vector<LocalizedComponentField> fields);
    void RemoveField(const Engine::Component& component, const std::string& fieldName);

    /// The locale that the members are in.
    GlocalePtr locale;

protected:
    void Awake() override { m_receivers = Object().GetComponents<ILocalizerCallbackReceiver>(); }
    void OnEnable() override { m_manager->Register(*this); }
    void OnDisable() override { m_manager->Unregister(*this); }

private:
    LocalizerManager* m_manager;
    std::vector<LocalizedComponentField> m_fields;
    std::vector<ILocalizerCallbackReceiver*> m_receivers;
};

/// Lets an audio source play on, in the new language, when the localizer beside it replaces its clip.
class AudioSourceClipLocalizer : public Engine::Component, public ILocalizerCallbackReceiver {
public:
    void OnBeforeLocalize(const GlocalePtr&, Localizer& localizer, LocalizationManager&) override;
    void OnAfterLocalize(const GlocalePtr&, Localizer&, LocalizationManager&) override;

private:
    Engine::Handle<Engine::AudioSource> m_audioSource;
    bool m_initialized = false;
    bool m_wasPlaying = false;
};

} // namespace Yarv::Glocalization
