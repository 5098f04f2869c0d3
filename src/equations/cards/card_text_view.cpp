// The text view: an equation written out in labels, for debugging.

#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "equations/cards/card_line.h"
#include "equations/screen/gui_utility.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Glimmerax::Algebra::Core {

using namespace Engine;
using GUIUtility::MeasureString;

namespace {

constexpr std::string_view EqualSign = " = ";
constexpr std::string_view MultSign = "x";
constexpr Vector2 LabelSize{200, 100};
constexpr float RowGap = 5;
constexpr float FractionLineThickness = 2;

/// Writes the text and moves the pen past it.
void Write(std::string_view text, Vector2& pen)
{
    if (text.empty())
        return;
    Canvas::DrawLabel({pen.x, pen.y, LabelSize.x, LabelSize.y}, text);
    pen.x += MeasureString(text).x;
}

// The card draws from its own copy of the pen, so the pen is then moved by GetEquationSize; a size
// that differs from what was drawn shifts everything written after it.
void Write(const Card& card, Vector2& pen)
{
    card.DrawEquation(pen);
    pen.x += card.GetEquationSize().x;
}

/// Grows the size of a row by something written at its end.
void Append(Vector2& row, Vector2 size)
{
    row = {row.x + size.x, std::max(row.y, size.y)};
}

// Drawing and measuring both take the sign from here, which keeps their widths equal. A leading
// plus is left out but a leading minus is not, so the terms +a and -b read "a - b".
std::string_view SignBefore(const CardGroup& sum, int index)
{
    if (!sum.IsPositiv(index))
        return " - ";
    return index == 0 ? "" : " + ";
}

} // namespace

void CardElementString::DrawEquation(Vector2 position) const
{
    // The bracketed string is a temporary that lives until Write returns, so the view onto it
    // stays valid for the whole call.
    Write(showBracket ? "(" + m_value + ")" : m_value, position);
}

Vector2 CardElementString::GetEquationSize() const
{
    return MeasureString(m_value);
}

void CardGroupAdd::DrawEquation(Vector2 position) const
{
    // Without a bracket the text is empty, and Write then leaves the pen where it is.
    Write(showBracket ? "(" : "", position);
    for (int index = 0; index < Count(); ++index) {
        Write(SignBefore(*this, index), position);
        Write(*Get(index), position);
    }
    Write(showBracket ? ")" : "", position);
}

Vector2 CardGroupAdd::GetEquationSize() const
{
    Vector2 size{0, 0};
    for (int index = 0; index < Count(); ++index) {
        size.x += MeasureString(SignBefore(*this, index)).x;
        // Widths add up while the height is that of the tallest term: terms of 30 by 20 and 40 by
        // 50 with a sign 10 wide between them give 80 by 50.
        Append(size, Get(index)->GetEquationSize());
    }
    if (showBracket) {
        const Vector2 bracket = MeasureString("(");
        // Both brackets are added in one go, hence twice the width but a single height.
        Append(size, {2 * bracket.x, bracket.y});
    }
    return size;
}

void CardGroupMult::DrawALineOfNumber(bool positive, Vector2 where) const
{
    bool isFirst = true;
    for (const auto& factor : elements) {
        if (factor.positive != positive)
            continue;
        // The exchange yields true for the first matching factor alone, so three factors get two
        // signs between them.
        if (!std::exchange(isFirst, false)) {
            // The sign is written from a lowered copy of the pen, and only its x is carried back,
            // so the factors stay on the row's own height.
            Vector2 lowered{where.x, where.y + RowGap};
            Write(MultSign, lowered);
            where.x = lowered.x;
        }
        Write(*factor.card, where);
    }
}

Vector2 CardGroupMult::GetOneSideSize(bool positive) const
{
    // A row of n factors has n - 1 signs; the lower bound of 0 keeps an empty row from getting a
    // negative width.
    Vector2 size{static_cast<float>(std::max(0, CountPositiv(positive) - 1)) * MeasureString(MultSign).x, 0};
    for (const auto& factor : elements) {
        if (factor.positive == positive)
            Append(size, factor.card->GetEquationSize());
    }
    return size;
}

void CardGroupMult::DrawEquation(Vector2 position) const
{
    const Vector2 numerator = GetOneSideSize(true);
    const Vector2 denominator = GetOneSideSize(false);
    // Both rows are centred on the wider one: a numerator 40 wide over a denominator 100 wide
    // starts 30 to the right of the position.
    const float width = std::max(numerator.x, denominator.x);

    if (CountPositiv() > 0) {
        DrawALineOfNumber(true, {position.x + (width - numerator.x) / 2, position.y});
    } else {
        // A product without numerator factors still needs something above the line, so a 1 stands
        // in for them.
        Vector2 centred{position.x + (width - MeasureString("1").x) / 2, position.y};
        Write("1", centred);
    }
    if (CountNegativ() == 0)
        return;

    const float y = position.y + denominator.y + RowGap;
    DrawALineOfNumber(false, {position.x + (width - denominator.x) / 2, y});
    Canvas::DrawPicture({std::trunc(position.x), std::trunc(y - RowGap), std::trunc(width), FractionLineThickness},
                        Resources::LoadPicture("Vide"));
}

Vector2 CardGroupMult::GetEquationSize() const
{
    const Vector2 numerator = GetOneSideSize(true);
    const Vector2 denominator = GetOneSideSize(false);
    return {std::max(numerator.x, denominator.x), numerator.y + denominator.y + RowGap};
}

void CardLine::DrawEquation(Vector2 position) const
{
    constexpr float SideGap = 15;
    // For a sign 20 wide and a position at x 400, the pen starts at 390, the left side ends at
    // 375, and the right side begins at 425. The left side must be placed before the sign is
    // written, because writing moves the pen.
    Vector2 pen{position.x - MeasureString(EqualSign).x / 2, position.y};
    m_LeftSide->DrawEquation({pen.x - SideGap - m_LeftSide->GetEquationSize().x, pen.y});
    Write(EqualSign, pen);
    m_RightSide->DrawEquation({pen.x + SideGap, pen.y});
}

Vector2 CardLine::GetEquationSize() const
{
    constexpr float Margin = 10;
    Vector2 size{MeasureString(EqualSign).x + Margin, 0};
    Append(size, m_LeftSide->GetEquationSize());
    Append(size, m_RightSide->GetEquationSize());
    return size;
}

} // namespace Glimmerax::Algebra::Core
