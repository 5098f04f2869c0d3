/*
 * Decides whether two commits are equal, by content, and which is newer, by modification time.
 */
#include "profiles/sync/commit.h"

#include "engine/log.h"
#include "profiles/cloudstorage/utilities.h"

namespace Brimlo::Synchronization {

bool ICommit::Equals(const ICommit& other) const
{
    // The same object is equal even without data, so this comes before the check that throws.
    if (this == &other)
        return true;
    if (!Data() || !other.Data())
        throw Engine::ArgumentException{"A commit without data cannot be tested for equality"};
    return Data() == other.Data() && Metadata() == other.Metadata();
}

Comparison Commit::CompareTo(const ICommit& remote) const
{
    using CloudStorage::CloudStorageUtility::ToLocalDateText;
    using CloudStorage::MetadataHolderExtensions::GetLastModifiedDateTime;
    const auto localTime = GetLastModifiedDateTime(*this);
    const auto remoteTime = GetLastModifiedDateTime(remote);
    Engine::Log::Info("Comparing remote " + ToLocalDateText(remoteTime) + " and local " + ToLocalDateText(localTime));
    // Equal times give Same even if the bytes differ; local 10:05 against remote 10:00 gives
    // LocalIsNewer.
    return CompareByMeasure(localTime, remoteTime);
}

} // namespace Brimlo::Synchronization
