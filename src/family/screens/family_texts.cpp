/*
 * Looks up the family's texts and shows alerts with them, and copes with a missing family manager.
 */
#include "family/screens/family_texts.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"

namespace Family::Texts {

using namespace Engine;
namespace Dialogs = Brimlo::Family::UserDialogSystem;

std::string Localize(const std::string& key, const std::vector<std::string>& arguments)
{
    const auto* manager = BrimloFamilyManager::Instance;
    return (manager ? manager->LocalizeText(key, arguments) : std::nullopt).value_or(key);
}

// Title and message are shown as given, so a caller localises them first, as ShowGenericError
// does.
Task<> ShowAlert(std::string title, std::string message)
{
    auto* manager = BrimloFamilyManager::Instance;
    // Without dialogs the message goes to the log and the task ends at once.
    if (!manager || !manager->UserDialogManager) {
        Log::Error("No dialogs to tell: " + message);
        co_return;
    }
    const auto answered = co_await Settle(
        Dialogs::UserChoiceDialogExtension::RequestAlert(*manager->UserDialogManager, title, message, Localize("ok")));
    // A cancelled alert is no error.
    if (answered.error && !answered.Canceled())
        Log::Exception(answered.error);
}

Task<> ShowGenericError()
{
    co_await ShowAlert(Localize("generic_error_unexpected_title"), Localize("generic_error_unexpected_message"));
}

} // namespace Family::Texts
