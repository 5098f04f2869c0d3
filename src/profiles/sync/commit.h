#pragma once

#include "profiles/cloudstorage/metadata.h"

#include <limits>
#include <memory>

namespace Brimlo::Synchronization {

/// What comparing the local commit with the remote one says.
enum class Comparison {
    LocalIsNewer = -1,
    Same = 0,
    RemoteIsNewer = 1,
    /// The remote commit is from a version of the program that this one must not read.
    ClientIsOutdated = std::numeric_limits<int>::max(),
};

/// Compares by a measure in which more means newer.
template <class Measure>
Comparison CompareByMeasure(const Measure& local, const Measure& remote)
{
    if (local == remote)
        return Comparison::Same;
    return local > remote ? Comparison::LocalIsNewer : Comparison::RemoteIsNewer;
}

/// One version of a synchronised resource.
class ICommit : public CloudStorage::IMetadataHolder {
public:
    /// The bytes; absent for a remote version that is known only by its metadata.
    virtual const std::optional<std::string>& Data() const = 0;
    /// Always asked of the local commit.
    virtual Comparison CompareTo(const ICommit& remote) const = 0;

    /// The same bytes, and the same metadata in the same order. Throws `ArgumentException` when either has no bytes.
    bool Equals(const ICommit& other) const;
};

using CommitPtr = std::shared_ptr<const ICommit>;

/// A commit that is as new as its "last-modified" says.
class Commit : public ICommit {
public:
    Commit(std::optional<std::string> data, CloudStorage::MetadataMap metadata)
        : m_data(std::move(data)), m_metadata(std::move(metadata))
    {}
    explicit Commit(CloudStorage::MetadataMap metadata) : m_metadata(std::move(metadata)) {}

    const std::optional<std::string>& Data() const override { return m_data; }
    const CloudStorage::MetadataMap& Metadata() const override { return m_metadata; }
    Comparison CompareTo(const ICommit& remote) const override;

private:
    std::optional<std::string> m_data;
    CloudStorage::MetadataMap m_metadata;
};

} // namespace Brimlo::Synchronization
