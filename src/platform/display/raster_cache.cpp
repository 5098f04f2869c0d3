/*
 * Finds or paints images by key: the picture's address, further details, tint and size. Tinted
 * images are derived from untinted ones, which are cached too. Paintings done in the background
 * wait in a map of their own, and become ordinary rasters once they are collected, awaited or
 * needed at their exact size. Turned copies have a separate store, packed and with its own budget.
 * One running count of uses dates all of them, and so decides what goes first when a budget is
 * exceeded.
 */
#include "platform/display/raster_cache.h"

#include "platform/display/typesetter.h"

#include <fmt/format.h>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

constexpr qsizetype UnusedBytesBudget = 16 << 20;
/// Enough for the turns, packed, of a large picture that repeats itself after a fifth of a turn, on a large window.
constexpr qsizetype TurnsBytesBudget = 16 << 20;
/// How many of the latest turns are remembered, to tell whether one has come back.
constexpr std::size_t RecentTurns = 128;
// Turns whose fractions round to the same step share a key: 0.5 and 0.505 both give 32.
constexpr int FractionSteps = 64;
/// What an entry costs beside its pixels, so that many tiny ones count too.
constexpr qsizetype EntryOverhead = 4 << 10;

std::string Describe(Color color)
{
    return fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a);
}

/// What a turned copy of the image needs to know of it, found where the raster does not know it yet.
void MeasureForTurns(const QImage& image, Raster& raster)
{
    // Each answer is sought only where it is missing, as the thread that painted the picture may
    // have found it already.
    if (!raster.reach)
        raster.reach = Reach(image);
    if (!raster.sameAfterHalfTurn)
        raster.sameAfterHalfTurn = SameAfterHalfTurn(image);
    // The optional tells whether the question was asked, and the pointer inside it what the answer
    // was. A null pointer thus records an image of several colours, which is not examined again.
    if (!raster.opacities) {
        auto opacities = OneColour(image);
        raster.opacities = opacities ? std::make_shared<const Opacities>(std::move(*opacities)) : nullptr;
    }
}

} // namespace

RasterCache::Shared RasterCache::Obtain(const Key& key, const std::function<QImage()>& paintUntinted)
{
    auto entry = m_rasters.find(key);
    if (entry == m_rasters.end()) {
        Key untinted = key;
        untinted.tint = NoTint;
        auto raster = std::make_shared<Raster>();
        // A tint is applied to the cached untinted image, so a second tint of the same picture
        // costs no second painting. The recursion is one step deep, since the inner key has no
        // tint.
        raster->image = key.tint == NoTint ? paintUntinted() : Tinted(Obtain(untinted, paintUntinted)->image, key.tint);
        // Added only after the painting has succeeded, so that an exception leaves no entry
        // without an image.
        entry = m_rasters.emplace(key, std::move(raster)).first;
        m_grown = true;
    }
    entry->second->lastUse = ++m_uses;
    return entry->second;
}

RasterCache::Shared RasterCache::Exact(const Picture& picture, QSize size, QRgb tint)
{
    // The same size may be under way in the background. It is then waited for instead of being
    // painted twice; the lookup ignores the tint because background paintings have none.
    if (const auto painting = m_paintings.find({&picture, {}, NoTint, size.width(), size.height()});
        painting != m_paintings.end())
        TakeIn(painting);
    return Obtain({&picture, {}, tint, size.width(), size.height()}, [&] { return PaintPicture(picture, size); });
}

bool RasterCache::Prepare(const Picture& picture, QSize size, Shown shown)
{
    if (NearSize(picture, size))
        return true;
    // A painting under way at another size will do if it is sharp enough for this one, so a
    // picture that changes its size a little each frame does not start a painting each time.
    if (!BestSize(m_paintings, picture, size, Fit::SharpEnough))
        PaintInBackground(picture, size, shown);
    return false;
}

void RasterCache::PaintInBackground(const Picture& picture, QSize size, Shown shown)
{
    const Key key{&picture, {}, NoTint, size.width(), size.height()};
    // A painting begun for an upright picture gains no measures from a later request for a turned
    // one; `Turned` then finds them itself.
    if (m_paintings.contains(key))
        return;
    InFlight inFlight;
    Painting::WhenPainted measure;
    if (shown == Shown::Turned) {
        // The painting's thread writes into a raster of its own, shared with the entry, and the
        // cache copies the results only when it takes the picture in.
        inFlight.measures = std::make_shared<Raster>();
        measure = [measures = inFlight.measures](const QImage& image) { MeasureForTurns(image, *measures); };
    }
    inFlight.painting = std::make_unique<Painting>(picture, size, std::move(measure));
    m_paintings.emplace(key, std::move(inFlight));
}

void RasterCache::Collect()
{
    // With a deadline long past, nothing is waited for, and only finished paintings are taken in.
    AwaitPaintings(Painting::Deadline::min());
}

void RasterCache::AwaitPaintings(Painting::Deadline deadline)
{
    // Taking a painting in erases its entry, so the loop goes on from the iterator that `TakeIn`
    // returns.
    for (auto entry = m_paintings.begin(); entry != m_paintings.end();)
        entry = entry->second.painting->AwaitUntil(deadline) ? TakeIn(entry) : std::next(entry);
}

RasterCache::PaintingEntry RasterCache::TakeIn(PaintingEntry painting)
{
    auto raster = std::make_shared<Raster>(Raster{painting->second.painting->TakeImage()});
    if (const auto& measures = painting->second.measures) {
        raster->reach = measures->reach;
        raster->sameAfterHalfTurn = measures->sameAfterHalfTurn;
        raster->opacities = measures->opacities;
    }
    raster->lastUse = ++m_uses;
    m_rasters.insert_or_assign(painting->first, std::move(raster));
    m_grown = true;
    // Erased last, as the key and the measures above are read from this entry.
    return m_paintings.erase(painting);
}

RasterCache::Shared RasterCache::Near(const Picture& picture, QSize size, QRgb tint, Shown shown)
{
    // When `Prepare` returns true a near size exists, so it can be dereferenced. When it returns
    // false, a sharp enough painting is certainly under way, which the last line relies on.
    if (Prepare(picture, size, shown))
        return Exact(picture, *NearSize(picture, size), tint);
    if (const auto lent = BestSize(m_rasters, picture, size, Fit::Any))
        return Exact(picture, *lent, tint);
    // A picture that has never been painted has nothing to lend, and waits for its painting.
    return Exact(picture, *BestSize(m_paintings, picture, size, Fit::SharpEnough), tint);
}

RasterCache::Shared RasterCache::Sharpest(const Picture& picture, QSize size, QRgb tint, Shown shown)
{
    if (m_rasters.contains({&picture, {}, NoTint, size.width(), size.height()}))
        return Exact(picture, size, tint);
    // `Near` then finds this painting under way and starts no other. Until it is taken in, a
    // raster of another size is shown if there is one.
    PaintInBackground(picture, size, shown);
    return Near(picture, size, tint, shown);
}

std::optional<QSize> RasterCache::NearSize(const Picture& picture, QSize size) const
{
    return BestSize(m_rasters, picture, size, Fit::SharpEnough);
}

template <typename Entries>
std::optional<QSize> RasterCache::BestSize(const Entries& entries, const Picture& picture, QSize size, Fit fit)
{
    constexpr double MostEnlarged = 1.4;
    std::optional<QSize> best;
    const auto misfit = [&](QSize candidate) {
        return std::abs(candidate.width() - size.width()) + std::abs(candidate.height() - size.height());
    };
    // Keys sort by picture, details, tint and size. `NoTint` is the highest tint, so starting
    // there skips the tinted copies, and the walk ends at the first entry with another picture or
    // with details.
    for (auto entry = entries.lower_bound({&picture, {}, NoTint, 0, 0});
         entry != entries.end() && entry->first.picture == &picture && entry->first.details.empty(); ++entry) {
        const QSize candidate{entry->first.width, entry->first.height};
        // Enlarging by up to 1.4 is accepted in both directions: 100 by 50 serves 140 by 70, but
        // not 141 by 70. A larger candidate passes however much it must shrink.
        const bool sharp = (candidate * MostEnlarged).expandedTo(size) == candidate * MostEnlarged;
        // Of two equally near sizes the first, narrower one stays: for 100 by 100, 90 by 100 is
        // kept over 110 by 100.
        if ((sharp || fit == Fit::Any) && (!best || misfit(candidate) < misfit(*best)))
            best = candidate;
    }
    return best;
}

RasterCache::Shared RasterCache::Focused(const FocusedDrawing& drawing, QSize size, QRgb tint)
{
    const auto& [center, radius] = drawing.spot;
    auto details = fmt::format("{} {} {} {} {}", drawing.blurred->path, center.x, center.y, radius.x, radius.y);
    return Obtain({drawing.picture, std::move(details), tint, size.width(), size.height()}, [&] {
        // The blurred picture has an entry of its own without the spot, so that a spot that moves
        // repaints only the focused image.
        const auto blurred = Obtain({drawing.blurred, "blurred", NoTint, size.width(), size.height()},
                                    [&] { return PaintBlurred(*drawing.blurred, size); });
        return PaintFocused(Exact(*drawing.picture, size, NoTint)->image, blurred->image, drawing.spot);
    });
}

RasterCache::Shared RasterCache::Label(const LabelDrawing& label, std::optional<float> wrapWidth, float pixelsPerUnit,
                                       QRgb tint)
{
    const TextStyle& style = label.style;
    // The text comes last, so that spaces in it cannot be confused with the fields before it. The
    // key's size stays zero, as these details already settle it.
    auto details = fmt::format("{} {} {} {} {} {} {} {}", static_cast<int>(style.font), style.size,
                               static_cast<int>(style.alignment), Describe(style.color), Describe(style.outline),
                               wrapWidth.value_or(-1), pixelsPerUnit, label.text);
    return Obtain({nullptr, std::move(details), tint, 0, 0},
                  [&] { return Typesetter::Paint(label, wrapWidth, pixelsPerUnit); });
}

TurnedRaster RasterCache::Turned(const Shared& raster, QSize size, float degrees, QPointF fraction, QRect within,
                                 const Shared& backdrop, QPoint backdropPlace, Kept kept)
{
    const TurnKey key{raster.get(),
                      size.width(),
                      size.height(),
                      degrees,
                      qRound(fraction.x() * FractionSteps),
                      qRound(fraction.y() * FractionSteps),
                      within.left(),
                      within.top(),
                      within.right(),
                      within.bottom(),
                      backdrop.get(),
                      backdropPlace.x(),
                      backdropPlace.y()};
    if (const auto found = m_turns.find(key); found != m_turns.end()) {
        Turn& turn = found->second;
        turn.lastUse = ++m_uses;
        if (kept == Kept::Packed)
            return {.packed = turn.packed, .offset = turn.offset};
        // While something still shows the unpacked copy it is shared; otherwise the turn is
        // unpacked again.
        auto shown = turn.shown.lock();
        if (!shown) {
            shown = std::make_shared<Raster>(Raster{turn.packed->Unpacked()});
            turn.shown = shown;
        }
        shown->lastUse = m_uses;
        return {.raster = shown, .offset = turn.offset};
    }

    const QImage& image = raster->image;
    // The reach below grows with the larger of the two scales: 50 pixels in an image of 100 by
    // 100, shown at 200 by 150, become 50 * 2 + 1 = 101.
    MeasureForTurns(image, *raster);
    // Sampled plainly, a pixel may come from half a pixel farther out.
    const float reach = *raster->reach * std::max(static_cast<float>(size.width()) / image.width(),
                                                  static_cast<float>(size.height()) / image.height()) +
                        1;
    TurnedRaster turned;
    turned.raster = std::make_shared<Raster>();
    turned.raster->image = PaintTurned(
        image, size, degrees, fraction, reach, within, *raster->sameAfterHalfTurn ? Symmetry::HalfTurn : Symmetry::None,
        raster->opacities->get(), {backdrop ? &backdrop->image : nullptr, backdropPlace}, turned.offset);
    turned.raster->lastUse = ++m_uses;

    // The first painting of a turn only leaves its key among the recent ones; a second while it is
    // still there stores the turn. Either way the caller gets a raster, even if it asked for a
    // packed turn.
    if (std::ranges::find(m_recentTurns, key) != m_recentTurns.end()) {
        m_turns.emplace(key, Turn{raster, backdrop, std::make_shared<const PackedImage>(turned.raster->image),
                                  turned.offset, turned.raster, m_uses});
        KeepTurnsToBudget();
    }
    // These keys keep no raster alive. If a new raster takes an old address, the worst outcome is
    // a turn stored sooner than need be, since it was painted from the right image.
    m_recentTurns.push_back(key);
    if (m_recentTurns.size() > RecentTurns)
        m_recentTurns.pop_front();
    return turned;
}

void RasterCache::KeepTurnsToBudget()
{
    qsizetype bytes = 0;
    for (const auto& [key, turn] : m_turns)
        bytes += turn.packed->Bytes() + EntryOverhead;
    // The turn just added has the latest use and so goes last, though it goes too if it exceeds
    // the budget alone.
    while (bytes > TurnsBytesBudget) {
        const auto oldest =
            std::ranges::min_element(m_turns, {}, [](const auto& entry) { return entry.second.lastUse; });
        bytes -= oldest->second.packed->Bytes() + EntryOverhead;
        m_turns.erase(oldest);
    }
}

void RasterCache::KeepToBudget()
{
    // Nothing is swept unless a raster was added since the last call.
    if (!std::exchange(m_grown, false))
        return;
    std::map<long, decltype(m_rasters)::iterator, std::greater<>> unusedNewestFirst;
    for (auto entry = m_rasters.begin(); entry != m_rasters.end(); ++entry) {
        // A count of one means that only the cache holds the raster. Sources and backdrops of kept
        // turns have more owners, and stay.
        if (entry->second.use_count() == 1)
            unusedNewestFirst.emplace(entry->second->lastUse, entry);
    }
    qsizetype bytes = 0;
    for (const auto& [use, entry] : unusedNewestFirst) {
        bytes += entry->second->image.sizeInBytes() + EntryOverhead;
        // Dropped rasters still count, so everything older than the first one over the budget goes
        // as well: of 10, 8 and 1 MiB, newest first, only the 10 remain.
        if (bytes > UnusedBytesBudget)
            m_rasters.erase(entry);
    }
}

void RasterCache::DropUnused()
{
    // A turn shown packed is held by what shows it.
    std::erase_if(m_turns, [](const auto& entry) {
        return entry.second.shown.expired() && entry.second.packed.use_count() == 1;
    });
    m_recentTurns.clear();
    // Comes after the turns, which hold their sources; a raster used only by a dropped turn is now
    // free to go.
    std::erase_if(m_rasters, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace Glimmerax::Platform
