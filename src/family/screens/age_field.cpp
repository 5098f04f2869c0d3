/*
 * Tints the age field by whether the typed number is allowed.
 */
#include "family/screens/age_field.h"

#include "foundation/text/plain_text.h"

namespace Family::AgeField {

namespace {
constexpr const char* ValidTint = "#ffffff";
constexpr const char* InvalidTint = "#ffb1a8";
} // namespace

void ShowValidity(const Engine::Control& background, std::string_view input, int minAge, int maxAge)
{
    const auto age = Glimmerax::PlainText::ParseInteger(input);
    if (!age)
        return;
    // Both limits are allowed: from 3 to 12, the 12 is white and 13 red.
    background.Set("color", *age >= minAge && *age <= maxAge ? ValidTint : InvalidTint);
}

} // namespace Family::AgeField
