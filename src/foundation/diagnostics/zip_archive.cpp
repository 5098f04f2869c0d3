#include "foundation/diagnostics/zip_archive.h"

#include "engine/errors.h"

#include <zip.h>

#include <memory>

namespace Glimmerax::Diagnostics {

namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

void Require(bool succeeded, const std::string& step)
{
    if (!succeeded)
        throw Engine::IOException{"Cannot " + step + " the zip archive"};
}

/// The library writes nothing for an archive without entries, where readers expect the closing record alone.
std::string EmptyArchive()
{
    constexpr std::size_t ClosingRecordSize = 22;
    std::string record = "PK\x05\x06";
    record.resize(ClosingRecordSize);
    return record;
}

void AddEntry(zip_t& archive, const ZipEntry& entry)
{
    Source content{zip_source_buffer(&archive, entry.content.data(), entry.content.size(), 0), zip_source_free};
    Require(content && zip_file_add(&archive, entry.name.c_str(), content.get(), ZIP_FL_ENC_GUESS) >= 0, "add to");
    // The archive owns it now.
    std::ignore = content.release();
}

std::string ReadAll(zip_source_t& source)
{
    zip_stat_t facts{};
    Require(zip_source_stat(&source, &facts) == 0 && zip_source_open(&source) == 0, "open");
    std::string bytes(facts.size, '\0');
    const auto count = zip_source_read(&source, bytes.data(), bytes.size());
    zip_source_close(&source);
    Require(std::cmp_equal(count, bytes.size()), "read");
    return bytes;
}

} // namespace

std::string CreateZipArchive(const std::vector<ZipEntry>& entries)
{
    if (entries.empty())
        return EmptyArchive();

    const Source memory{zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free};
    Require(memory != nullptr, "create");
    Archive archive{zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr), zip_discard};
    Require(archive != nullptr, "create");
    // The archive has taken over one reference to the memory; this one is for reading it afterwards.
    zip_source_keep(memory.get());

    for (const ZipEntry& entry : entries)
        AddEntry(*archive, entry);
    Require(zip_close(archive.get()) == 0, "write");
    std::ignore = archive.release();
    return ReadAll(*memory);
}

} // namespace Glimmerax::Diagnostics
