/*
 * Fills members of components with values for a locale and lets neighbouring components act before
 * and after. Localize runs the receivers, has the manager write each field, then runs the
 * receivers again. The audio receiver at the end relies on that order to carry a playing state
 * across the change of clip.
 */
#include "localisation/localizers/localizer.h"

#include "engine/log.h"
#include "foundation/core/type_names.h"

namespace Yarv::Glocalization {

void Localizer::Initialize(LocalizerManager& manager)
{
    // OnDisable unregisters through m_manager, so it must run before the pointer changes, or the
    // old manager would keep this localizer in its list.
    if (IsRunning())
        OnDisable();
    m_manager = &manager;
    Initialize();
    if (IsRunning())
        OnEnable();
}

void Localizer::Initialize()
{
    for (auto& field : m_fields)
        field.Initialize();
}

void Localizer::Localize(const GlocalePtr& newLocale, LocalizationManager& localizationManager, bool force)
{
    // The locale is stored before the receivers run, so they already read the new one from the
    // localizer.
    if (std::exchange(locale, newLocale) == newLocale && !force)
        return;
    for (auto* receiver : m_receivers)
        receiver->OnBeforeLocalize(newLocale, *this, localizationManager);
    for (const auto& field : m_fields)
        m_manager->Localize(newLocale, field);
    for (auto* receiver : m_receivers)
        receiver->OnAfterLocalize(newLocale, *this, localizationManager);
}

void Localizer::Localize(const GlocalePtr& otherLocale, ILocalizable& localizable) const
{
    LocalizerManager::Initialize(localizable);
    m_manager->Localize(otherLocale, localizable);
}

void Localizer::AddField(Engine::Component& component, std::string fieldName, std::string key)
{
    if (&component.Object() != &Object()) {
        Engine::Log::Error("The component " + Core::ShortNameOf(typeid(component)) +
                           " is not contained by the same game object " + Object().Name() +
                           " as Localizable component");
        return;
    }
    LocalizedComponentField field{component, std::move(fieldName), std::move(key)};
    field.Initialize();
    m_fields.push_back(std::move(field));
}

void Localizer::AddFields(std::vector<LocalizedComponentField> fields)
{
    for (auto& field : fields) {
        field.Initialize();
        // While no locale is shown the field waits for the next Localize. Receivers are not called
        // for fields written here.
        if (locale)
            m_manager->Localize(locale, field);
        m_fields.push_back(std::move(field));
    }
}

void Localizer::RemoveField(const Engine::Component& component, const std::string& fieldName)
{
    const auto found = std::ranges::find_if(m_fields, [&](const LocalizedComponentField& field) {
        return field.Container() == &component && field.Name() == fieldName;
    });
    if (found != m_fields.end())
        m_fields.erase(found);
}

void AudioSourceClipLocalizer::OnBeforeLocalize(const GlocalePtr&, Localizer& localizer, LocalizationManager&)
{
    // The search happens on the first call only, and its outcome is kept even if no clip field was
    // found.
    if (!std::exchange(m_initialized, true)) {
        const auto& fields = localizer.LocalizedFields();
        const auto clip = std::ranges::find_if(fields, [](const LocalizedComponentField& field) {
            return field.FieldType() && field.FieldType()->id == typeid(AudioClip);
        });
        if (clip != fields.end())
            m_audioSource = dynamic_cast<Engine::AudioSource*>(clip->Container());
    }
    // Must be read before the clip is replaced. A silent source with playOnEnable also counts, so
    // OnAfterLocalize starts it.
    m_wasPlaying = m_audioSource && (m_audioSource->IsPlaying() || m_audioSource->playOnEnable);
}

void AudioSourceClipLocalizer::OnAfterLocalize(const GlocalePtr&, Localizer&, LocalizationManager&)
{
    if (m_audioSource && m_wasPlaying && !m_audioSource->IsPlaying())
        m_audioSource->Play();
}

} // namespace Yarv::Glocalization
