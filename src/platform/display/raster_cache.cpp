#include "platform/display/raster_cache.h"

#include "platform/display/typesetter.h"

#include <fmt/format.h>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

constexpr qsizetype UnusedBytesBudget = 16 << 20;
/// What an entry costs beside its pixels, so that many tiny ones count too.
constexpr qsizetype EntryOverhead = 4 << 10;

std::string Describe(Color color)
{
    return fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a);
}

} // namespace

RasterCache::Shared RasterCache::Obtain(const Key& key, const std::function<QImage()>& paintUntinted)
{
    auto entry = m_rasters.find(key);
    if (entry == m_rasters.end()) {
        Key untinted = key;
        untinted.tint = NoTint;
        auto raster = std::make_shared<Raster>();
        raster->image = key.tint == NoTint ? paintUntinted() : Tinted(Obtain(untinted, paintUntinted)->image, key.tint);
        entry = m_rasters.emplace(key, std::move(raster)).first;
        m_grown = true;
    }
    entry->second->lastUse = ++m_uses;
    return entry->second;
}

RasterCache::Shared RasterCache::Exact(const Picture& picture, QSize size, QRgb tint)
{
    return Obtain({&picture, {}, tint, size.width(), size.height()}, [&] { return PaintPicture(picture, size); });
}

void RasterCache::Prepare(std::span<const SizedPicture> pictures)
{
    std::vector<SizedPicture> missing;
    for (const auto& wanted : pictures) {
        if (std::ranges::count(missing, wanted.picture, &SizedPicture::picture) == 0 &&
            !NearSize(*wanted.picture, wanted.size))
            missing.push_back(wanted);
    }
    auto images = PaintPictures(missing);
    for (std::size_t i = 0; i < missing.size(); ++i) {
        const auto& [picture, size] = missing[i];
        Obtain({picture, {}, NoTint, size.width(), size.height()}, [&] { return std::move(images[i]); });
    }
}

RasterCache::Shared RasterCache::Near(const Picture& picture, QSize size, QRgb tint)
{
    return Exact(picture, NearSize(picture, size).value_or(size), tint);
}

std::optional<QSize> RasterCache::NearSize(const Picture& picture, QSize size) const
{
    constexpr double MostEnlarged = 1.4;
    std::optional<QSize> best;
    const auto misfit = [&](QSize candidate) {
        return std::abs(candidate.width() - size.width()) + std::abs(candidate.height() - size.height());
    };
    for (auto entry = m_rasters.lower_bound({&picture, {}, NoTint, 0, 0});
         entry != m_rasters.end() && entry->first.picture == &picture && entry->first.details.empty(); ++entry) {
        const QSize candidate{entry->first.width, entry->first.height};
        const bool sharpEnough = (candidate * MostEnlarged).expandedTo(size) == candidate * MostEnlarged;
        if (sharpEnough && (!best || misfit(candidate) < misfit(*best)))
            best = candidate;
    }
    return best;
}

RasterCache::Shared RasterCache::Focused(const FocusedDrawing& drawing, QSize size, QRgb tint)
{
    const auto& [center, radius] = drawing.spot;
    auto details = fmt::format("{} {} {} {} {}", drawing.blurred->path, center.x, center.y, radius.x, radius.y);
    return Obtain({drawing.picture, std::move(details), tint, size.width(), size.height()}, [&] {
        const auto blurred = Obtain({drawing.blurred, "blurred", NoTint, size.width(), size.height()},
                                    [&] { return PaintBlurred(*drawing.blurred, size); });
        return PaintFocused(Exact(*drawing.picture, size, NoTint)->image, blurred->image, drawing.spot);
    });
}

RasterCache::Shared RasterCache::Label(const LabelDrawing& label, std::optional<float> wrapWidth, float pixelsPerUnit,
                                       QRgb tint)
{
    const TextStyle& style = label.style;
    auto details = fmt::format("{} {} {} {} {} {} {} {}", static_cast<int>(style.font), style.size,
                               static_cast<int>(style.alignment), Describe(style.color), Describe(style.outline),
                               wrapWidth.value_or(-1), pixelsPerUnit, label.text);
    return Obtain({nullptr, std::move(details), tint, 0, 0},
                  [&] { return Typesetter::Paint(label, wrapWidth, pixelsPerUnit); });
}

void RasterCache::KeepToBudget()
{
    if (!std::exchange(m_grown, false))
        return;
    std::map<long, decltype(m_rasters)::iterator, std::greater<>> unusedNewestFirst;
    for (auto entry = m_rasters.begin(); entry != m_rasters.end(); ++entry) {
        if (entry->second.use_count() == 1)
            unusedNewestFirst.emplace(entry->second->lastUse, entry);
    }
    qsizetype bytes = 0;
    for (const auto& [use, entry] : unusedNewestFirst) {
        bytes += entry->second->image.sizeInBytes() + EntryOverhead;
        if (bytes > UnusedBytesBudget)
            m_rasters.erase(entry);
    }
}

void RasterCache::DropUnused()
{
    std::erase_if(m_rasters, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace Glimmerax::Platform
