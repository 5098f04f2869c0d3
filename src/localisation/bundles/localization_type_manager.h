/*
 * Stores localised values by resource type, locale and key, and looks them up along a locale's
 * chain of bases. A type manager keeps one repository per locale: Add and Remove change that of
 * the given locale alone, while Get, ContainsKey and GetKeys walk FallbackChain from that locale
 * on. The interface passes values as std::any, so that managers of different types can be handled
 * alike, and the template behind it does the typed work. OnLocaleSet has to come before the calls
 * without a locale, which use the two locales that it stores.
 */
#pragma once

#include "engine/errors.h"
#include "localisation/bundles/localization_bundle.h"
#include "localisation/locales/locale_manager.h"

#include <any>
#include <list>
#include <map>

namespace Yarv::Glocalization {

/// Holds the loaded values of one resource type. A key is looked for in a locale and then in its base locales.
class ILocalizationTypeManager : public ILocaleHandler {
public:
    virtual std::type_index LocalizationType() const = 0;
    // LocalizationTypeManager leaves this one open, so a manager derived from it has to define it.
    virtual std::type_index LocalizationBundleType() const = 0;
    /// For the user-interface locale. Both throw `ArgumentException` for a missing key.
    virtual std::any GetObject(const std::string& key) const = 0;
    // The any holds exactly the manager's resource type, so the caller must cast to that very
    // type.
    virtual std::any GetObject(const std::string& key, const GlocalePtr& locale) const = 0;
    /// For the content locale.
    virtual bool ContainsKey(const std::string& key) const = 0;
    virtual bool ContainsKey(const std::string& key, const GlocalePtr& locale) const = 0;
    /// Those of the first locale of the chain that has a repository, without those of its bases.
    virtual std::vector<std::string> GetKeys(const GlocalePtr& locale) const = 0;

    /// Stops at a key that the locale already has; the entries before it stay.
    virtual void Add(const ILocalizationBundle& bundle, const GlocalePtr& locale) = 0;
    /// Goes by key, so a bundle that was read anew removes what its first reading added.
    virtual void Remove(const ILocalizationBundle& bundle, const GlocalePtr& locale) = 0;
};

namespace Internal {

/// The values of one type and one locale, in the order of their adding.
template <class T>
class LocalizationRepository {
public:
    LocalizationRepository() = default;
    // The map holds iterators into this object's own list; those of a copy would point into the
    // list of the source.
    LocalizationRepository(const LocalizationRepository&) = delete;
    LocalizationRepository& operator=(const LocalizationRepository&) = delete;

    static std::type_index GetLocalizationType() { return typeid(T); }
    auto begin() const { return m_localizations.begin(); }
    auto end() const { return m_localizations.end(); }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        std::ranges::transform(m_localizations, std::back_inserter(keys), &Localization<T>::key);
        return keys;
    }

    bool ContainsKey(const std::string& key) const { return m_byKey.contains(key); }
    /// Null for a missing key.
    const Localization<T>* GetLocalization(const std::string& key) const
    {
        // The result points into the list and stays valid until that entry is removed, whatever
        // else is added or removed.
        const auto found = m_byKey.find(key);
        return found == m_byKey.end() ? nullptr : &*found->second;
    }
    /// The empty value for a missing key.
    T Get(const std::string& key) const
    {
        const auto* localization = GetLocalization(key);
        // A stored value can itself equal T{}, so ContainsKey or GetLocalization is needed to tell
        // a missing key from an empty value.
        return localization ? localization->resource : T{};
    }

    void Add(const Localization<T>& localization)
    {
        if (ContainsKey(localization.key))
            throw Engine::ArgumentException{"The key " + localization.key + " has already been added"};
        // Copies the entry to the end of the list and files its iterator under the key. List
        // iterators survive later insertions and the erasing of other entries, so the map stays
        // valid.
        m_byKey.emplace(localization.key, m_localizations.insert(m_localizations.end(), localization));
    }
    void Remove(const std::string& key)
    {
        // The node taken out of the map carries the iterator for the list, so both lose the entry
        // together. An unknown key gives an empty node and changes nothing.
        if (const auto entry = m_byKey.extract(key))
            m_localizations.erase(entry.mapped());
    }
    /// Whichever entry has that key.
    void Remove(const Localization<T>& localization) { Remove(localization.key); }

private:
    using Entries = std::list<Localization<T>>;

    // The list and the map hold the same keys: the list keeps the order of adding, the map finds a
    // key without a walk through the list. Any change has to be made to both.
    Entries m_localizations;
    std::map<std::string, typename Entries::const_iterator> m_byKey;
};

} // namespace Internal

namespace Plugin {

template <class T>
class LocalizationTypeManager : public ILocalizationTypeManager {
public:
    using Repository = Internal::LocalizationRepository<T>;

    void OnLocaleSet(const GlocalePtr& locale, const GlocalePtr& localeUI) override
    {
        // Gives the user-interface locale a repository even if nothing has been added for it, so
        // GetRepository() is not null afterwards. GetKeys for that locale then stops at it, even
        // while it is empty.
        ObtainRepository(localeUI);
        m_locale = locale;
        m_localeUI = localeUI;
    }

    T Get(const std::string& key) const { return Get(key, m_localeUI); }
    T Get(const std::string& key, const GlocalePtr& locale) const
    {
        // Looks for the repository that has the key, not for a usable value, so a stored null
        // picture or empty text counts as found and does not fall through to a base locale.
        if (const Repository* holder = FindHolder(key, locale))
            return holder->Get(key);
        throw Engine::ArgumentException{"The key " + key + " was not found for locale " +
                                        (locale ? locale->Name() : "") + "."};
    }

    std::type_index LocalizationType() const final { return typeid(T); }
    std::any GetObject(const std::string& key) const override { return Get(key); }
    std::any GetObject(const std::string& key, const GlocalePtr& locale) const override { return Get(key, locale); }
    // Asks about the content locale, whereas Get(key) reads for the user-interface one. When the
    // two differ, the answer here says nothing about whether Get(key) will throw.
    bool ContainsKey(const std::string& key) const override { return ContainsKey(key, m_locale); }
    bool ContainsKey(const std::string& key, const GlocalePtr& locale) const override
    {
        return FindHolder(key, locale) != nullptr;
    }

    std::vector<std::string> GetKeys(const GlocalePtr& locale) const final
    {
        for (const auto& link : FallbackChain(locale)) {
            if (const Repository* repository = GetRepository(link))
                return repository->Keys();
        }
        throw Engine::ArgumentException{Engine::NameOf(typeid(*this)) + "Impossible to get keys" +
                                        NoRepository(locale)};
    }

    void Add(const ILocalizationBundle& bundle, const GlocalePtr& locale) override
    {
        // Creates the repository on first use, and so even for a bundle without entries.
        Repository& repository = ObtainRepository(locale);
        for (const auto& localization : EntriesOf(bundle))
            repository.Add(localization);
    }

    void Remove(const ILocalizationBundle& bundle, const GlocalePtr& locale) override
    {
        // Checked before the loop, because ObtainRepository would otherwise create a repository
        // for a locale that had none. Keys that the repository lacks are passed over.
        if (!GetRepository(locale))
            throw Engine::ArgumentException{"Impossible to remove Localization Bundle " + bundle.Name() +
                                            NoRepository(locale)};
        for (const auto& localization : EntriesOf(bundle))
            ObtainRepository(locale).Remove(localization);
    }

    const Repository* GetRepository() const { return GetRepository(m_localeUI); }
    const Repository* GetRepository(const GlocalePtr& locale) const
    {
        // Uses find because operator[] would insert a repository, and so cannot be used on a const
        // map.
        const auto found = m_repositories.find(locale);
        return found == m_repositories.end() ? nullptr : &found->second;
    }
    // The reference stays valid when repositories for other locales are added, as a map does not
    // move its elements.
    Repository& ObtainRepository(const GlocalePtr& locale) { return m_repositories[locale]; }

private:
    static std::string NoRepository(const GlocalePtr& locale)
    {
        return ": no repository found for " + (locale ? locale->CultureName() : "") + " locale";
    }

    static const std::vector<Localization<T>>& EntriesOf(const ILocalizationBundle& bundle)
    {
        // Accepts a LocalizationBundle of this very T or a class derived from it; a bundle for
        // another resource type throws below.
        if (const auto* typed = dynamic_cast<const LocalizationBundle<T>*>(&bundle))
            return typed->localizations;
        throw Engine::InvalidCastException{"The bundle " + bundle.Name() + " holds no " + ResourceTypeName(typeid(T))};
    }

    const Repository* FindHolder(const std::string& key, const GlocalePtr& locale) const
    {
        // With "title" stored only for "en", the base of "en-GB", a search from "en-GB" passes
        // over that locale's repository and returns the one of "en". Locales without a repository
        // are skipped.
        for (const auto& link : FallbackChain(locale)) {
            if (const Repository* repository = GetRepository(link); repository && repository->ContainsKey(key))
                return repository;
        }
        return nullptr;
    }

    GlocalePtr m_locale;
    GlocalePtr m_localeUI;
    // Keyed by the pointer, not by the name: two locale objects of the same name have separate
    // repositories.
    std::map<GlocalePtr, Repository> m_repositories;
};

} // namespace Plugin
} // namespace Yarv::Glocalization
