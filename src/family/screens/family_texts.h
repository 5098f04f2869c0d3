#pragma once

#include "engine/tasks/task.h"
#include "family/family.h"

#include <string>
#include <vector>

namespace Family::Texts {

/// The family string table's text for the key, or the key itself where the table lacks it.
std::string Localize(const std::string& key, const std::vector<std::string>& arguments = {});

/// The alert that something went wrong, in the family's words; ends when it is answered.
Engine::Task<> ShowGenericError();
/// An alert with the family's texts of these keys; ends when it is answered.
Engine::Task<> ShowAlert(std::string title, std::string message);

} // namespace Family::Texts
