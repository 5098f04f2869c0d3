/*
 * Finds resources by path, by owner token or by both. The lookups read the list through All(), so
 * a subclass supplies the storage and inherits the searches; of several matches the earliest in
 * the list wins.
 */
#include "profiles/cloudstorage/stub/cloud_storage_stub.h"

namespace Brimlo::CloudStorage {

namespace {

using ResourcePtr = ICloudStorageStub::ResourcePtr;

ResourcePtr FirstAt(const std::vector<ResourcePtr>& resources, const std::string& path)
{
    const auto found = std::ranges::find(resources, path, &ICloudStorageStub::Resource::path);
    return found == resources.end() ? nullptr : *found;
}

} // namespace

std::vector<ResourcePtr> ICloudStorageStub::GetResources(const std::string& authToken) const
{
    auto owned = All();
    // The list was copied, so erasing here leaves the store alone. The pointers are shared,
    // though: a change to a returned resource reaches it.
    std::erase_if(owned, [&](const ResourcePtr& resource) { return resource->authToken != authToken; });
    return owned;
}

ResourcePtr ICloudStorageStub::Get(const std::string& path) const
{
    return FirstAt(All(), path);
}

ResourcePtr ICloudStorageStub::Get(const std::string& path, const std::string& authToken) const
{
    return FirstAt(GetResources(authToken), path);
}

CloudStorageStub::CloudStorageStub(std::vector<Resource> resources)
{
    for (Resource& resource : resources)
        m_resources.push_back(std::make_shared<Resource>(std::move(resource)));
}

} // namespace Brimlo::CloudStorage
