#pragma once

#include "engine/event.h"
#include "engine/json.h"
#include "family/localisation/project_locale_filter.h"

#include <memory>
#include <optional>
#include <vector>

namespace Family::Localization {

/// The family host's texts that code builds: one string table, in the language that the family chose, or else the
/// device's, or else English.
class LocalizationProvider {
public:
    /// The languages of the family's string tables.
    static const std::vector<std::string>& TableLocales();
    static constexpr const char* SavedLocaleKey = "saved-locale";

    LocalizationProvider(std::string tableReference, std::shared_ptr<ProjectLocaleFilter> filter)
        : m_tableReference(std::move(tableReference)), m_filter(std::move(filter))
    {}

    /// Loads the table of the chosen locale. A missing or damaged table is logged and leaves every key missing.
    void Initialize();
    /// Nothing for a key that the table lacks. A text whose translation marks where its lines may break, with
    /// zero-width spaces, breaks there alone: see `Yarv::Glocalization::KeepPhrasesWhole`.
    std::optional<std::string> LocalizeText(const std::string& key) const;
    const std::string& Locale() const { return m_locale; }
    /// The table's locale for a culture such as "nb-NO": the same code, its language, or another of its language.
    /// Nothing when none of the offered tables fits.
    std::optional<std::string> LocaleFor(const std::string& culture) const;
    /// After each change of locale, once its table is loaded.
    const Engine::Event<>& OnLocaleChanged() const { return m_localeChanged; }
    void SetLocale(const std::string& code);

private:
    bool Offered(const std::string& code) const;
    void Load();

    std::string m_tableReference;
    std::shared_ptr<ProjectLocaleFilter> m_filter;
    std::string m_locale = "en";
    Engine::Json m_table = Engine::Json::object();
    Engine::Event<> m_localeChanged;
};

} // namespace Family::Localization
