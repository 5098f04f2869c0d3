#include "platform/headless/headless_session.h"

// After the engine's events, whose names Qt's keywords would take.
#include "platform/display/typesetter.h"
#include "platform/qt_application.h"

#include <gmock/gmock.h>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;

// Outlines are kept from one label to the next: a label painted again, after others in the other face and at other
// sizes that share its letters, looks as it did the first time.
TEST(Typesetter, PaintsALabelAsItsFirstTimeAfterOthersThatShareItsLetters)
{
    const HeadlessSession session;
    EnsureQt();
    const auto paint = [](Font font, float size, float pixelsPerUnit) {
        return Typesetter::Paint({"Agx = 3", {.font = font, .size = size}}, std::nullopt, pixelsPerUnit);
    };
    const QImage title = paint(Font::Title, 40, 1);
    const QImage body = paint(Font::Body, 40, 1);
    paint(Font::Body, 12, 2.5f);
    paint(Font::Title, 90, 0.5f);

    EXPECT_EQ(paint(Font::Title, 40, 1), title);
    EXPECT_EQ(paint(Font::Body, 40, 1), body);
    EXPECT_NE(title, body);
}

} // namespace
} // namespace Glimmerax::Platform
