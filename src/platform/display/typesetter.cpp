/*
 * Breaks label text into lines, measures it and paints it from glyph outlines, all laid out at one
 * fixed letter size and scaled to the style's size afterwards. Measuring and painting build the
 * same paragraph from text, style and wrap width, so the same inputs give the same line breaks in
 * both. Measured sizes belong to one typesetter and have no lock, so it must not measure on two
 * threads at once, whereas painting uses no member state.
 */
#include "platform/display/typesetter.h"

#include "platform/qt_application.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <mutex>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

// Lengths of the layout, in which letters are `SetSize` large.
constexpr int SetSize = 64;
// A line is 80 units high with its baseline 61.44 below its top, whatever the font's own ascent,
// so that a change of font does not move the lines.
constexpr qreal LineHeight = SetSize * 1.25;
constexpr qreal Baseline = SetSize * 0.96;
constexpr qreal RimWidth = SetSize * 0.085;
// Stands for "no wrapping" and also caps the wrap width of text at a very small scale.
constexpr qreal Unbounded = 1e6;

// A cache that reaches its limit is emptied as a whole and fills again with what is still in use.
constexpr std::size_t MaxRememberedSizes = 2000;
constexpr std::size_t MaxRememberedOutlines = 4000;

/// The outline of a glyph, loaded from its font once. A tutorial that types its sentence a letter at a time sets the
/// sentence anew for every letter, and loading each outline again cost most of that. Labels are painted on the pool's
/// threads as well as on the main one, so the outlines are shared under a lock.
QPainterPath OutlineOf(const QRawFont& font, quint32 glyph)
{
    using Key = std::tuple<QString, QString, int, int, qreal, quint32>;
    static std::mutex lock;
    static std::map<Key, QPainterPath> outlines;

    Key key{
        font.familyName(), font.styleName(), font.weight(), static_cast<int>(font.style()), font.pixelSize(), glyph};
    {
        const std::scoped_lock held{lock};
        if (const auto known = outlines.find(key); known != outlines.end())
            return known->second;
    }
    // Loaded without the lock, so that other threads need not wait. Two threads may load the same
    // glyph; `emplace` then keeps the first outline and returns it to both.
    QPainterPath outline = font.pathForGlyph(glyph);
    const std::scoped_lock held{lock};
    if (outlines.size() >= MaxRememberedOutlines)
        outlines.clear();
    return outlines.emplace(std::move(key), std::move(outline)).first->second;
}

// A single Greek letter moves the whole text to the title's order of families. The later families
// serve characters that the earlier ones lack.
QFont FontFor(Font font, const QString& text)
{
    // Andika has only some of the Greek letters, and a word should not change its face half way.
    const bool greek = std::ranges::any_of(text, [](QChar c) { return c.script() == QChar::Script_Greek; });
    QFont result{font == Font::Title || greek ? QStringList{"Comfortaa", "Andika", "WenQuanYi Micro Hei"}
                                              : QStringList{"Andika", "Comfortaa", "WenQuanYi Micro Hei"}};
    result.setPixelSize(SetSize);
    result.setBold(true);
    // Hinting would fit the letters to the pixel grid at 64 pixels, which is wrong once they are
    // scaled.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

/// A text broken into lines.
class Paragraph {
public:
    Paragraph(std::string_view text, const TextStyle& style, std::optional<float> wrapWidth)
        : m_scale(style.size / SetSize)
    {
        // `QTextLayout` does not break a line at a newline character, but it does at a line
        // separator.
        const QString lines = ToQt(text).replace('\n', QChar::LineSeparator);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setUseDesignMetrics(true);
        m_layout.setText(lines);
        m_layout.setFont(FontFor(style.font, lines));
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);

        // One pixel of slack keeps a label whole in a rectangle of its own measured width.
        const qreal limit = wrapWidth && m_scale > 0 ? std::min((*wrapWidth + 1) / m_scale, Unbounded) : Unbounded;
        // At size 32 the scale is 0.5, so a wrap width of 100 gives a limit of (100 + 1) / 0.5 =
        // 202 layout units. A scale of zero sets no limit, which avoids dividing by it.
        m_layout.beginLayout();
        for (auto line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(limit);
            m_width = std::max(m_width, line.naturalTextWidth());
        }
        m_layout.endLayout();
    }

    qreal Scale() const { return m_scale; }
    Vector2 Size() const
    {
        return {static_cast<float>(std::ceil(m_width * m_scale)),
                static_cast<float>(std::ceil(m_layout.lineCount() * LineHeight * m_scale))};
    }

    // Lines are aligned within the widest line, not within the wrap width: beside a line of 200,
    // one of 120 starts at 40 when `leftShare` is 0.5. Glyph positions already include the line's
    // ascent, so the origin takes it off again.
    QPainterPath Shape(qreal leftShare) const
    {
        QPainterPath shape;
        // With the odd-even rule, overlapping glyphs would cut holes in each other.
        shape.setFillRule(Qt::WindingFill);
        for (int index = 0; index < m_layout.lineCount(); ++index) {
            const auto line = m_layout.lineAt(index);
            const QPointF origin{(m_width - line.naturalTextWidth()) * leftShare,
                                 index * LineHeight + Baseline - line.ascent()};
            for (const auto& run : line.glyphRuns()) {
                const QRawFont font = run.rawFont();
                const auto glyphs = run.glyphIndexes();
                const auto places = run.positions();
                for (qsizetype i = 0; i < glyphs.size(); ++i)
                    shape.addPath(OutlineOf(font, glyphs[i]).translated(origin + places[i]));
            }
        }
        return shape;
    }

private:
    QTextLayout m_layout;
    qreal m_scale;
    qreal m_width = 0;
};

QColor ToQtColor(Color color)
{
    const auto unit = [](float channel) { return std::clamp(channel, 0.f, 1.f); };
    return QColor::fromRgbF(unit(color.r), unit(color.g), unit(color.b), unit(color.a));
}

} // namespace

// Takes the alignments as rows of three: value 5 is row 1, column 2, and gives {1, 0.5}.
Vector2 AlignmentShare(TextAlignment alignment)
{
    constexpr int Columns = 3;
    const auto [row, column] = std::div(static_cast<int>(alignment), Columns);
    return {static_cast<float>(column) / 2, static_cast<float>(row) / 2};
}

// Colours and alignment are not in the key because they do not change the size.
Vector2 Typesetter::Measure(std::string_view text, const TextStyle& style, std::optional<float> wrapWidth)
{
    Key key{style.font, style.size, wrapWidth, text};
    if (const auto known = m_sizes.find(key); known != m_sizes.end())
        return known->second;
    EnsureQt();
    if (m_sizes.size() >= MaxRememberedSizes)
        m_sizes.clear();
    return m_sizes[std::move(key)] = Paragraph{text, style, wrapWidth}.Size();
}

// A text of 100 by 40 at size 32 has a margin of 8, so at 2 pixels per unit the image is 232 by
// 112.
QImage Typesetter::Paint(const LabelDrawing& label, std::optional<float> wrapWidth, float pixelsPerUnit)
{
    const TextStyle& style = label.style;
    const Paragraph paragraph{label.text, style, wrapWidth};
    const float margin = Margin(style);
    const Vector2 size = (paragraph.Size() + Vector2{margin, margin} * 2) * pixelsPerUnit;

    QImage image{qCeil(size.x), qCeil(size.y), QImage::Format_ARGB32_Premultiplied};
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter{&image};
    painter.setRenderHint(QPainter::Antialiasing);
    // The transform declared last applies first: layout units are scaled to the style's size, then
    // shifted by the margin, then turned into pixels.
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.translate(margin, margin);
    painter.scale(paragraph.Scale(), paragraph.Scale());

    const auto shape = paragraph.Shape(AlignmentShare(style.alignment).x);
    // The stroke is centred on the outline, hence the doubled width. Filling afterwards covers its
    // inner half, so an opaque letter keeps its full thickness.
    if (style.outline.a > 0)
        painter.strokePath(shape, {ToQtColor(style.outline), 2 * RimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.fillPath(shape, ToQtColor(style.color));
    painter.end();
    return image;
}

} // namespace Glimmerax::Platform
