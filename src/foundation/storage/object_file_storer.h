#pragma once

#include "engine/errors.h"
#include "engine/tasks/task.h"
#include "foundation/storage/serializors.h"

#include <filesystem>
#include <optional>

namespace Yarv::Persistence {

using DirectoryNotFoundException = Engine::NamedException<"DirectoryNotFoundException", Engine::FileNotFoundException>;

/// The file behind an object store.
class IObjectFileStorer {
public:
    using ContentCallback = std::function<void(const std::string& content)>;

    virtual ~IObjectFileStorer() = default;
    virtual void SaveObject(const DataPersistenceObjectModel& model, const ContentCallback& contentCallback = {}) = 0;
    /// Serialises the model now and has it written by the engine's writer. The callback comes once it is written.
    virtual Engine::Task<> SaveObjectInBackground(const DataPersistenceObjectModel& model,
                                                  ContentCallback contentCallback = {}) = 0;
    virtual DataPersistenceObjectModel LoadObject() = 0;
    /// Copies the file as a damaged one is copied; a missing file is no fault.
    virtual void KeepCopyOfFile() = 0;
    virtual std::string ToString() const = 0;
};

/// Keeps a model in one file, which a save replaces wholly or not at all. A file that cannot be read is never lost:
/// it is copied to its name plus ".damaged" (then ".damaged2", ...), and no save succeeds until it has been.
class ObjectFileStorer : public IObjectFileStorer {
public:
    /// The serialiser must outlive the storer. Streaming needs a `JsonSerializor`; it never indents, and calls no
    /// content callback.
    ObjectFileStorer(const ISerializor& serializer, std::filesystem::path path, bool enableStreaming = false);
    ObjectFileStorer(const ISerializor&&, std::filesystem::path, bool = false) = delete;

    const std::filesystem::path& GetPath(bool createIfNecessary) const;

    void SaveObject(const DataPersistenceObjectModel& model, const ContentCallback& contentCallback = {}) override;
    Engine::Task<> SaveObjectInBackground(const DataPersistenceObjectModel& model,
                                          ContentCallback contentCallback = {}) override;
    /// An empty file is an `InvalidOperationException`, a missing one a `FileNotFoundException`.
    DataPersistenceObjectModel LoadObject() override;
    void KeepCopyOfFile() override;
    std::string ToString() const override { return "ObjectFileStorer: " + m_path.string(); }

private:
    std::string Serialize(const DataPersistenceObjectModel& model) const;
    std::string ReadFile() const;
    void KeepDamagedText();

    const ISerializor& m_serializer;
    std::filesystem::path m_path;
    const JsonSerializor* m_streamingSerializer = nullptr;
    /// What the file held when it could not be read, until that has been copied.
    std::optional<std::string> m_damagedText;
};

/// Makes an id from outside safe inside a file name: separators, control characters and "%" are percent-encoded.
std::string EscapeForFileName(std::string_view id);

} // namespace Yarv::Persistence
