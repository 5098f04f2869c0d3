/*
 * Moves a model between memory and one file: a save serialises it and replaces the file, a load
 * reads the text and deserialises it. Both sides share the text of a file that failed to
 * deserialise, which is held until a copy of it exists. Each save therefore works in a fixed
 * order: copy the damaged text, serialise, and only then replace the file.
 */
#include "foundation/storage/object_file_storer.h"

#include "engine/io/file_writer.h"
#include "engine/log.h"

#include <fmt/format.h>

#include <sstream>

namespace Yarv::Persistence {

using Engine::Files;

namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle before the write is done.
Engine::Task<> CallBackOnceWritten(Engine::Task<> written, std::string text,
                                   IObjectFileStorer::ContentCallback contentCallback)
{
    co_await written;
    contentCallback(text);
}

} // namespace

ObjectFileStorer::ObjectFileStorer(const ISerializor& serializer, std::filesystem::path path, bool enableStreaming)
    : m_serializer(serializer), m_path(std::move(path))
{
    if (!enableStreaming)
        return;
    // The pointer form of the cast gives null for another class, so the program's own exception
    // can be thrown below.
    m_streamingSerializer = dynamic_cast<const JsonSerializor*>(&serializer);
    if (!m_streamingSerializer)
        throw Engine::InvalidOperationException{"enabledStreaming is only possible on JsonSerializor for now"};
}

const std::filesystem::path& ObjectFileStorer::GetPath(bool createIfNecessary) const
{
    // A bare file name has no parent path, and so no folder to create.
    if (createIfNecessary && m_path.has_parent_path())
        Files().CreateFolder(m_path.parent_path());
    return m_path;
}

void ObjectFileStorer::SaveObject(const DataPersistenceObjectModel& model, const ContentCallback& contentCallback)
{
    // An exception from here ends the save before the damaged file is overwritten.
    KeepDamagedText();
    const std::string text = Serialize(model);
    Engine::ReplaceFile(Files(), m_path, text);
    if (contentCallback && !m_streamingSerializer)
        contentCallback(text);
}

Engine::Task<> ObjectFileStorer::SaveObjectInBackground(const DataPersistenceObjectModel& model,
                                                        ContentCallback contentCallback)
{
    KeepDamagedText();
    std::string text = Serialize(model);
    // The text is not moved, since the callback may still need it below.
    auto written = Engine::Writer().Replace(m_path, text);
    if (!contentCallback || m_streamingSerializer)
        return written;
    return CallBackOnceWritten(std::move(written), std::move(text), std::move(contentCallback));
}

std::string ObjectFileStorer::Serialize(const DataPersistenceObjectModel& model) const
{
    if (m_streamingSerializer) {
        std::ostringstream writer;
        m_streamingSerializer->Serialize(model, writer);
        return std::move(writer).str();
    }
    std::string text = m_serializer.Serialize(model);
    // An empty text would replace a good file with one that `LoadObject` refuses.
    if (text.empty())
        throw Engine::IOException{"null or empty serialized string ."};
    return text;
}

DataPersistenceObjectModel ObjectFileStorer::LoadObject()
{
    std::string text = ReadFile();
    if (text.empty())
        throw Engine::InvalidOperationException{"null or empty file  under " + m_path.string()};
    try {
        return m_serializer.Deserialize<DataPersistenceObjectModel>(text);
    } catch (const std::exception&) {
        // Set before the copy is tried, so that if copying fails the text is still there for the
        // next save to try again.
        m_damagedText = std::move(text);
        Engine::Log::Guarded([this] { KeepDamagedText(); });
        throw;
    }
}

void ObjectFileStorer::KeepCopyOfFile()
{
    if (!Files().Exists(m_path))
        return;
    // Takes the same route as a damaged file, so a copy that fails here also holds back the next
    // save.
    m_damagedText = ReadFile();
    KeepDamagedText();
}

std::string ObjectFileStorer::ReadFile() const
{
    try {
        return Files().Read(m_path);
    } catch (const Engine::FileNotFoundException& error) {
        // The more exact error derives from `FileNotFoundException`, so a caller that catches that
        // one gets both cases.
        if (m_path.has_parent_path() && !Files().Exists(m_path.parent_path()))
            throw DirectoryNotFoundException{error.Message()};
        throw;
    }
}

void ObjectFileStorer::KeepDamagedText()
{
    // A free name takes the text, and a name that already holds the same text counts as its copy,
    // so loading one broken file repeatedly does not pile up copies. A name with other text is
    // passed over: if "a.json.damaged" differs, "a.json.damaged2" is tried next.
    for (int number = 1; m_damagedText; ++number) {
        const std::string copy = m_path.string() + ".damaged" + (number > 1 ? std::to_string(number) : "");
        if (!Files().Exists(copy))
            Engine::ReplaceFile(Files(), copy, *m_damagedText);
        else if (Files().Read(copy) != *m_damagedText)
            continue;
        m_damagedText.reset();
    }
}

// "a/b%" becomes "a%2Fb%25". Encoding "%" itself keeps two different ids from giving the same
// name.
std::string EscapeForFileName(std::string_view id)
{
    constexpr unsigned char Delete = 0x7f;
    std::string name;
    for (const char character : id) {
        // Where `char` is signed, the bytes of non-ASCII characters are negative and would pass
        // for control characters below.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < ' ' || byte == Delete || character == '/' || character == '\\' || character == '%')
            name += fmt::format("%{:02X}", byte);
        else
            name += character;
    }
    return name;
}

} // namespace Yarv::Persistence
