/*
 * Pushes the user-interface locale into registered localizers and localizable objects. A locale
 * change, the first Initialize and a registration all lead to the same writing step, which asks
 * the localization manager for a value by type, key and locale. Nothing is written until both
 * Initialize has run and a locale is known, and these two may come in either order. Hooks for
 * component types are kept in a separate list and matched by type.
 */
#include "localisation/localizers/localizer_manager.h"

namespace Yarv::Glocalization {

namespace {

/// Localising can enable and disable localizers, so this skips those that left and those that came meanwhile.
template <class T>
void ForEachStillRegistered(const std::vector<T*>& registered, auto visit)
{
    // The loop runs over a copy, so visit may change the real list, while the lookup uses the real
    // one. With A, B and C registered, if visiting A removes B and adds D, only A and C are
    // visited; D was handled by its own Register.
    for (T* entry : std::vector{registered}) {
        if (std::ranges::find(registered, entry) != registered.end())
            visit(*entry);
    }
}

} // namespace

void LocalizerManager::OnLocaleSet(const GlocalePtr&, const GlocalePtr& localeUI)
{
    // The locale is stored even before Initialize, which then updates with it. Setting the same
    // one again writes nothing.
    if (std::exchange(m_localeUI, localeUI) != localeUI)
        UpdateAll();
}

void LocalizerManager::Initialize()
{
    if (!std::exchange(m_initialized, true))
        UpdateAll();
}

void LocalizerManager::UpdateAll()
{
    if (!IsReady())
        return;
    UpdateLocalizers(m_localeUI);
    UpdateLocalizables(m_localeUI);
}

void LocalizerManager::Register(ILocalizer& localizer)
{
    if (auto* localizable = dynamic_cast<ILocalizable*>(&localizer)) {
        Register(*localizable);
        return;
    }
    // Initialising comes before any writing, because Localize passes an empty std::any to a member
    // that is not initialised.
    localizer.Initialize();
    m_localizers.push_back(&localizer);
    if (IsReady())
        UpdateLocalizer(m_localeUI, localizer, false);
}

void LocalizerManager::Unregister(ILocalizer& localizer)
{
    // Makes the same choice as Register, so that the entry is looked for in the list that holds
    // it.
    if (auto* localizable = dynamic_cast<ILocalizable*>(&localizer))
        Unregister(*localizable);
    else
        std::erase(m_localizers, &localizer);
}

void LocalizerManager::Register(ILocalizable& localizable)
{
    m_localizables.push_back(&localizable);
    Initialize(localizable);
    if (IsReady())
        Localize(localizable);
}

void LocalizerManager::Unregister(IComponentLocalizer& localizer)
{
    if (const auto found = std::ranges::find(m_componentLocalizers, &localizer); found != m_componentLocalizers.end())
        m_componentLocalizers.erase(found);
}

void LocalizerManager::UpdateLocalizers(const GlocalePtr& locale)
{
    ForEachStillRegistered(m_localizers, [&](ILocalizer& localizer) { UpdateLocalizer(locale, localizer, false); });
}

void LocalizerManager::UpdateLocalizer(const GlocalePtr& locale, ILocalizer& localizer, bool force)
{
    localizer.Localize(locale, m_localizationManager, force);
}

void LocalizerManager::UpdateLocalizables(const GlocalePtr& locale)
{
    ForEachStillRegistered(m_localizables, [&](ILocalizable& localizable) {
        Localize(locale, localizable);
        if (auto* localizer = dynamic_cast<ILocalizer*>(&localizable))
            UpdateLocalizer(locale, *localizer, false);
    });
}

void LocalizerManager::Initialize(ILocalizable& localizable)
{
    for (auto& field : localizable.LocalizedFields())
        field.InitializeHierarchy(localizable);
}

void LocalizerManager::Localize(const GlocalePtr& locale, ILocalizable& localizable) const
{
    for (const auto& field : localizable.LocalizedFields())
        Localize(locale, field);
}

void LocalizerManager::Localize(const GlocalePtr& locale, const LocalizedMember& member) const
{
    // Nested objects come back here through their own LocalizedFields, until plain members are
    // reached and written.
    if (member.LocalizableMode() == LocalizableType::Custom || member.IsEnumerable()) {
        for (auto* nested : member.NestedLocalizables())
            Localize(locale, *nested);
    } else {
        member.SetValue(member.IsInitialized() ? GetObject(member.FieldType()->id, member.Key(), locale) : std::any{});
    }
}

std::any LocalizerManager::GetObject(std::type_index type, const std::string& key, const GlocalePtr& locale) const
{
    return m_localizationManager.GetObject(type, key, locale);
}

std::vector<IComponentLocalizer*> LocalizerManager::LocalizersOf(const Engine::Component& component) const
{
    auto matching = m_componentLocalizers;
    // This compares the component's dynamic type, so a hook for a base class does not run for a
    // derived one. Filtering a copy also lets a hook register or unregister hooks while the
    // callers loop over the result.
    std::erase_if(matching, [&](const auto* localizer) { return localizer->ComponentType() != typeid(component); });
    return matching;
}

void LocalizerManager::BeforeLocalize(Localizer& localizer, Engine::Component& component) const
{
    for (auto* hook : LocalizersOf(component))
        hook->BeforeLocalize(localizer, component);
}

void LocalizerManager::AfterLocalize(Localizer& localizer, Engine::Component& component) const
{
    for (auto* hook : LocalizersOf(component))
        hook->AfterLocalize(localizer, component);
}

} // namespace Yarv::Glocalization
