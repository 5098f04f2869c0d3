#pragma once

#include "profiles/cloudstorage/models.h"

/// Reads what the REST services answer. Member names may have any case; an answer of another shape is a
/// `FormatException`, which quotes nothing of it.
namespace Brimlo::CloudStorage::inline Utilities {

namespace ListResultConverter {
/// The paths are put into lower case, the metadata keys are not.
MetadataListResult Read(std::string_view answer);
} // namespace ListResultConverter

namespace ReadResultConverter {
/// Logs the answer.
ReadResult Read(std::string_view answer);
} // namespace ReadResultConverter

namespace UpdateResultConverter {
UpdateResult Read(std::string_view answer);
}

namespace MetadataResultConverter {
/// Of two keys that differ only in case, the later one holds.
MetadataResult Read(std::string_view answer);
} // namespace MetadataResultConverter

namespace SasResultConverter {
/// Accepts only an http or https address.
SasResult Read(std::string_view answer);
} // namespace SasResultConverter

} // namespace Brimlo::CloudStorage::inline Utilities
