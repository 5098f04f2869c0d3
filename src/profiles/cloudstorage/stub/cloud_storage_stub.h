#pragma once

#include "profiles/cloudstorage/metadata.h"

#include <memory>

namespace Brimlo::CloudStorage {

/// The blobs of all users, in memory and in the order in which they came. Several stub services can share them.
class ICloudStorageStub {
public:
    struct Resource {
        /// Stands for the owner.
        std::string authToken;
        std::string path;
        std::string data;
        MetadataMap metadata;
        std::string identifier;
    };
    using ResourcePtr = std::shared_ptr<Resource>;

    virtual ~ICloudStorageStub() = default;
    virtual const std::vector<ResourcePtr>& All() const = 0;
    virtual void Add(ResourcePtr resource) = 0;
    virtual void Remove(const ResourcePtr& resource) = 0;

    bool Contains(const std::string& path, const std::string& authToken) const
    {
        return Get(path, authToken) != nullptr;
    }
    std::vector<ResourcePtr> GetResources(const std::string& authToken) const;
    /// The first at that path, whoever owns it; null when there is none.
    ResourcePtr Get(const std::string& path) const;
    ResourcePtr Get(const std::string& path, const std::string& authToken) const;
};

class CloudStorageStub : public ICloudStorageStub {
public:
    explicit CloudStorageStub(std::vector<Resource> resources = {});

    const std::vector<ResourcePtr>& All() const override { return m_resources; }
    void Add(ResourcePtr resource) override { m_resources.push_back(std::move(resource)); }
    void Remove(const ResourcePtr& resource) override { std::erase(m_resources, ResourcePtr{resource}); }

private:
    std::vector<ResourcePtr> m_resources;
};

/// A store that is kept in settings starts with the records that it is given.
using CloudStorageScriptableStub = CloudStorageStub;

} // namespace Brimlo::CloudStorage
