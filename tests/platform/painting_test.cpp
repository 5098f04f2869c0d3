#include "platform/headless/headless_session.h"

// After the engine's events, whose names Qt's keywords would take.
#include "platform/display/painting.h"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;

const auto PageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));

/// Whether the page that holds that address is mapped.
bool Mapped(const uchar* address)
{
    const std::uintptr_t page = reinterpret_cast<std::uintptr_t>(address) / PageSize * PageSize;
    unsigned char resident = 0;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): mincore wants the address at which the page starts
    return ::mincore(reinterpret_cast<void*>(page), 1, &resident) == 0;
}

TEST(Painting, InMemoryOfItsOwnPaintsAsOnTheHeapAndHandsThatBackWithItsLastCopy)
{
    const HeadlessSession session;
    const Picture& picture = *Resources::LoadPicture("Images/Icon");
    // Its pixels come a cache line after the mapping's start.
    constexpr std::ptrdiff_t Header = 64;
    for (const QSize size : {QSize{300, 300}, QSize{1001, 37}}) {
        QImage image = Painting{picture, size, {}, PixelStore::OwnMapping}.TakeImage();
        EXPECT_EQ(image, PaintPicture(picture, size)) << size.width();
        const uchar* first = image.constBits() - Header;
        const uchar* last = image.constBits() + image.sizeInBytes() - 1;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(first) % PageSize, 0U) << size.width();

        QImage copy = image;
        image = {};
        EXPECT_TRUE(Mapped(first) && Mapped(last)) << size.width();
        copy = {};
        EXPECT_FALSE(Mapped(first) || Mapped(last)) << size.width();
    }
}

} // namespace
} // namespace Glimmerax::Platform
