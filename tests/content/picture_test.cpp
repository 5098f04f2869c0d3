/*
 * Checks the SVG pictures of the assets folder against what the sources, the level files and the
 * card prototypes ask for. Pictures() loads the texts once and the tests share that map, looking
 * pictures up by path without extension. SizeOf and PaintedArea go through Qt's own SVG renderer,
 * while UnsupportedFeatures reads the XML itself. Several tests first gather names with a regular
 * expression and require a non-empty result, because a pattern that matches nothing would
 * otherwise let the loop after it pass unnoticed.
 */
#include "equations/notation/card_prototype_bank.h"
#include "tests/content/project_files.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <vector>

namespace Glimmerax::Algebra {
namespace {

using Core::CardPrototype;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

/// The text of every picture, by resource path.
const std::map<std::string, QByteArray>& Pictures()
{
    // The lambda runs on the first call, so the folder is walked and read once for the whole test
    // program.
    static const auto pictures = [] {
        std::map<std::string, QByteArray> found;
        // Keys are relative to the assets folder and lose their extension: Images/Map/Island1.svg
        // is stored as "Images/Map/Island1", the form in which the tests ask for it.
        for (const fs::path& file : fs::recursive_directory_iterator{Assets}) {
            if (file.extension() == ".svg")
                found[file.lexically_relative(Assets).replace_extension()] = QByteArray::fromStdString(Read(file));
        }
        return found;
    }();
    return pictures;
}

/// "72x72", or "missing".
std::string SizeOf(const std::string& path)
{
    if (!Pictures().contains(path))
        return "missing";
    // The default size comes from the SVG's own header, so a picture is measured without being
    // drawn.
    const QSize size = QSvgRenderer{Pictures().at(path)}.defaultSize();
    return fmt::format("{}x{}", size.width(), size.height());
}

/// The smallest rectangle that holds every pixel of at least the given opacity.
QRect PaintedArea(const QByteArray& svg, int leastAlpha)
{
    QSvgRenderer renderer{svg};
    // A picture that Qt cannot load gives an empty rectangle, which the callers see as a blank
    // picture.
    if (!renderer.isValid())
        return {};
    QImage image{renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied};
    // A new QImage holds uninitialised pixels, so without this fill leftover memory could count as
    // paint.
    image.fill(Qt::transparent);
    QPainter painter{&image};
    renderer.render(&painter);
    // Painting must have ended before the pixels are read below.
    painter.end();

    QRect area;
    const auto painted = [leastAlpha](QRgb pixel) { return qAlpha(pixel) >= leastAlpha; };
    for (int y = 0; y < image.height(); ++y) {
        const std::span row{reinterpret_cast<const QRgb*>(image.constScanLine(y)), static_cast<size_t>(image.width())};
        const auto first = std::find_if(row.begin(), row.end(), painted);
        // The base of a reverse iterator points one past the pixel it found, so last - first is
        // the width. With columns 2 to 5 painted, first is 2, last is 6 and the width is 4.
        const auto last = std::find_if(row.rbegin(), row.rend(), painted).base();
        // A row without a painted pixel is left out. Uniting with the still empty area yields the
        // row itself, so the first painted row needs no special case.
        if (first != row.end())
            area |= QRect{static_cast<int>(first - row.begin()), y, static_cast<int>(last - first), 1};
    }
    return area;
}

/// What Qt would silently drop or draw differently from a drawing program.
std::vector<std::string> UnsupportedFeatures(const QByteArray& svg)
{
    // No <text>: it would depend on the fonts of the player's machine.
    static const QStringList elements{"svg",     "g",    "defs",     "use",     "title",          "desc",
                                      "path",    "rect", "circle",   "ellipse", "linearGradient", "radialGradient",
                                      "polygon", "line", "polyline", "stop"};
    static const QStringList droppedAttributes{"clip-path", "mask", "filter", "paint-order", "style"};

    std::vector<std::string> found;
    // Only start tags matter here. Each complaint is a short text that the test below matches by a
    // part of it, so rewording one means changing its case there too.
    for (QXmlStreamReader xml{svg}; !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString element = xml.name().toString();
        if (!elements.contains(element))
            found.push_back("<" + element.toStdString() + ">");
        // Opacity is refused on a group only; on a single shape it passes.
        if (element == "g" && xml.attributes().hasAttribute("opacity"))
            found.emplace_back("group opacity");
        if (element == "radialGradient" && !xml.attributes().hasAttribute("r"))
            found.emplace_back("radial gradient without r");
        // Two checks on each attribute: a name on the dropped list or an rgba() colour, then a
        // reference to an id that the picture does not define.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QString value = attribute.value().toString();
            if (droppedAttributes.contains(attribute.name()) || value.startsWith("rgba("))
                found.push_back(attribute.name().toString().toStdString() + "=" + value.toStdString());
            // Cuts the id out of the reference: "url(#sky)" loses its first five characters and
            // the closing bracket, leaving "sky", and the text must then contain id="sky" in
            // double quotes.
            if (value.startsWith("url(#") && !svg.contains(("id=\"" + value.mid(5).chopped(1) + '"').toUtf8()))
                found.push_back("undefined " + value.toStdString());
        }
    }
    return found;
}

/// Every picture that a card can show, on either face and at any moment.
std::vector<std::string> FacesOf(const CardPrototype& card)
{
    // A card without an animation has just its two still faces.
    if (!card.animation)
        return {card.TexturePath(true), card.TexturePath(false)};
    std::vector<std::string> faces;
    // Steps through the images as the card does, with file numbers that start at 1 and have four
    // digits. With imageNb 8 and skippedImageNb 2 the files end in 0001, 0003, 0005 and 0007, for
    // both faces. The step must be above zero for the loop to end.
    for (int image = 0; image < card.animation->imageNb; image += card.animation->skippedImageNb) {
        for (const std::string& face : {card.textureName, card.inverseTextureName})
            faces.push_back(fmt::format("Anims/{}/{}{:04}", card.animation->directoryName, face, image + 1));
    }
    return faces;
}

// An opacity of 32 out of 255 is enough to count as showing something, so faint pictures pass and
// blank or unreadable ones fail.
TEST(Pictures, AllShowSomethingAndUseOnlyWhatQtDraws)
{
    ASSERT_FALSE(Pictures().empty());
    for (const auto& [path, svg] : Pictures()) {
        EXPECT_THAT(UnsupportedFeatures(svg), IsEmpty()) << path;
        EXPECT_FALSE(PaintedArea(svg, 32).isEmpty()) << path << " is blank";
    }
}

// Tests the checkers themselves: each snippet holds one feature that must be reported, and the
// last picture draws at x 20 on a canvas 8 wide, so nothing of it shows.
TEST(Pictures, TheCheckNoticesWhatQtDrops)
{
    const auto picture = [](const char* body) {
        return QByteArray{R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"} + body + "</svg>";
    };
    const struct {
        const char* body;
        const char* complaint;
    } cases[] = {
        {"<clipPath/>", "clipPath"},
        {"<text>x</text>", "text"},
        {R"(<g opacity="0.5"/>)", "group opacity"},
        {"<radialGradient/>", "without r"},
        {R"svg(<rect fill="rgba(0,0,0,0.5)"/>)svg", "rgba"},
        {R"svg(<rect fill="url(#sky)"/>)svg", "undefined"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(UnsupportedFeatures(picture(c.body)), Contains(HasSubstr(c.complaint))) << c.body;
    EXPECT_TRUE(PaintedArea(picture(R"(<rect x="20" width="4" height="4"/>)"), 32).isEmpty());
}

// The canvas of a face grows by the card's offset, but its solid part must stay in the top left 72
// by 72 pixels. An offsetX of 28 and offsetY of 0 would ask for a 100x72 picture.
TEST(Pictures, EveryCardIsSeventyTwoSquareBesideItsOffset)
{
    constexpr int Side = 72;
    for (const CardPrototype& card : Core::CardPrototypeBank::Prototypes()) {
        for (const std::string& face : FacesOf(card)) {
            // Stops the test on a missing picture, since the lookup by at() below would throw.
            ASSERT_EQ(SizeOf(face), fmt::format("{}x{}", Side + card.offsetX, Side + card.offsetY)) << face;
            // Counts pixels of at least half opacity, so a fainter edge or shadow may reach into
            // the offset. A face with no such pixel fails too, as no QRect contains a null one.
            EXPECT_TRUE(QRect(0, 0, Side, Side).contains(PaintedArea(Pictures().at(face), 128))) << face;
        }
    }
}

// A literal that is only the start of a path, such as "Images/fond/Fond" or "Zalmors/L{}_0{}", must start a real one.
TEST(Pictures, EveryPathWrittenInTheSourcesExists)
{
    // The group ends at a quote or an opening brace, so "Zalmors/L{}_0{}" is captured as
    // "Zalmors/L".
    const std::regex literal{R"re("((?:Images|Anims|Zalmors|ZalmorsDemi|Languages/Flag)/[^"{]*))re"};
    const auto paths = Search(Project / "src", {".cpp", ".h"}, literal);
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        // In a sorted map, keys that start with the path stand directly from its lower bound on,
        // so looking at this one entry settles whether such a key exists.
        const auto nearest = Pictures().lower_bound(path);
        EXPECT_TRUE(nearest != Pictures().end() && nearest->first.starts_with(path)) << path;
    }
}

// The tutorials name their arrows and cards without the folder, and skip a picture that is missing without a word.
TEST(Pictures, EveryPictureThatATutorialNamesExists)
{
    const struct {
        const char* call;
        const char* folder;
    } calls[] = {{"AddArrow", "Images/Fx/Arrows/"}, {"AddCard", "Anims/TutoGoal/"}};
    for (const auto& [call, folder] : calls) {
        // The call's name is put into the pattern, which then captures the first argument when it
        // is a string literal: AddArrow("x") gives x.
        const auto names = Search(Project / "src/game/tutorials", {".cpp", ".h"},
                                  std::regex{fmt::format(R"re({}\("([^"]+)")re", call)});
        ASSERT_FALSE(names.empty()) << call;
        for (const std::string& name : names)
            EXPECT_TRUE(Pictures().contains(folder + name)) << call << ' ' << name;
    }
}

// Collects the names from the JSON files under the assets folder. A missing picture fails as well,
// because its size reads "missing".
TEST(Pictures, EveryBackgroundThatALevelNamesFillsTheScreen)
{
    const auto names = Search(Assets, {".json"}, std::regex{R"re("backgroundImage"\s*:\s*"([^"]+)")re"});
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_EQ(SizeOf("Images/fond/" + name), "1024x768") << name;
}

// These names are built from numbers at run time, so the bounds stand here by hand. A longer
// series needs its last number raised to be covered.
TEST(Pictures, EveryNumberedSeriesIsComplete)
{
    const struct {
        const char* path;
        int first;
        int last;
        const char* size;
    } series[] = {
        {"Anims/animm/anim{:04}", 1, 8, "72x72"},  {"Anims/disparitionZERO/zeroDispa{:04}", 1, 6, "72x72"},
        {"Anims/TutoGoal/C{}", 1, 5, "100x72"},    {"Images/Fx/Etoiles/{}Etoiles", 0, 3, "108x38"},
        {"Images/fond/Fond{}b", 1, 5, "1024x768"}, {"Images/Victory/Background{}", 1, 5, "1024x768"},
        {"Images/Map/Island{}", 1, 5, "480x500"},
    };
    for (const auto& s : series) {
        // The pattern comes from the table and is not a compile-time constant, hence fmt::runtime.
        // The first row with number 1 becomes "Anims/animm/anim0001".
        for (int number = s.first; number <= s.last; ++number)
            EXPECT_EQ(SizeOf(fmt::format(fmt::runtime(s.path), number)), s.size) << s.path << ' ' << number;
    }
    // The height grows with the value: Tumbix3 must be 100x300.
    for (int value = 1; value <= 9; ++value)
        EXPECT_EQ(SizeOf(fmt::format("Images/Wall/Tumbix{}", value)), fmt::format("100x{}", 100 * value));
    for (int chapter = 1; chapter <= 5; ++chapter) {
        for (int stage = 1; stage <= 8; ++stage) {
            // The zero before the stage is part of the name, as in L5_08, so this form suits
            // stages of one digit.
            EXPECT_EQ(SizeOf(fmt::format("Zalmors/L{}_0{}", chapter, stage)), "440x440") << chapter << ' ' << stage;
            EXPECT_EQ(SizeOf(fmt::format("ZalmorsDemi/L{}_0{}", chapter, stage)), "220x220") << chapter << ' ' << stage;
        }
    }
}

// A profile stores its avatar by name, so a name that was ever given out must keep its picture.
TEST(Pictures, EveryAvatarThatAProfileCanStoreExists)
{
    const struct {
        const char* folder;
        std::vector<const char*> names;
        // The suffixes appended to each name. An empty one asks for the plain picture, so every
        // family avatar needs two files, such as robot and robot_idle.
        std::vector<const char*> poses;
    } sets[] = {
        {"Images/Account/Avatars/",
         {"owl", "frog", "bear", "cat", "rabbit", "penguin", "turtle", "lion", "octopus", "bee", "dragon", "hedgehog"},
         {""}},
        {"Images/Family/Avatars/",
         {"chicken", "pumpkin", "sheep", "reindeer", "Crab", "moose", "robot", "panda", "pizza", "turkey", "astronaut",
          "default"},
         {"", "_idle"}},
    };
    for (const auto& set : sets) {
        for (const char* name : set.names) {
            for (const char* pose : set.poses)
                EXPECT_EQ(SizeOf(fmt::format("{}{}{}", set.folder, name, pose)), "128x128") << name << pose;
        }
    }
}

TEST(Pictures, EveryLanguageHasAFlag)
{
    constexpr std::string_view Prefix = "Trad_";
    // Looks at the top level of the assets folder only. A file whose stem is Trad_xx requires the
    // picture Languages/Flag/Flag_xx.
    for (const fs::path& file : fs::directory_iterator{Assets}) {
        if (const std::string name = file.stem(); name.starts_with(Prefix))
            EXPECT_EQ(SizeOf("Languages/Flag/Flag_" + name.substr(Prefix.size())), "96x72") << name;
    }
}

} // namespace
} // namespace Glimmerax::Algebra
