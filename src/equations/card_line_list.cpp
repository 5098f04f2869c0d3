/*
 * Holds the history of an equation as a vector that ends in the committed copy and the working
 * line. `Start` makes that pair, `PutEqtLineInMemory` slips a new copy in before the working line,
 * and `UndoEqtLine` goes back by one. `FixedUpdate` slides the older entries up from the place
 * where they begin, for `DrawListEqt`, while `DrawMainEqt` draws the working line at full size.
 */
#include "equations/card_line_list.h"

#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "equations/board.h"
#include "equations/screen/gui_utility.h"

#include <algorithm>
#include <cmath>

namespace Glimmerax::Algebra::Core {

using namespace Engine;

namespace {

// The drawings of the earlier lines
constexpr float HistoryZoom = 0.6f;
// The offset that leaves the point (512, 450) in place under the zoom: 512 * 0.6 + 204.8 = 512.
constexpr Vector2 StartingPos{512 * (1 - HistoryZoom), 450 * (1 - HistoryZoom)};
constexpr float HistorySpacing = 100;
constexpr float HistoryMoveSpeed = 3;
constexpr std::size_t HistoryLinesShown = 5;

void DrawSign(const char* path, Vector2 centre, Vector2 scale)
{
    if (const Picture* sign = Resources::LoadPicture(path))
        Canvas::DrawPicture(GUIUtility::AdaptToScreenR(Rect::Around(centre, scale * sign->Size())), sign);
}

/// The signs follow the order in which the terms lie, not the order of the sum.
void DrawSignsBetweenTerms(const CardGroup& side)
{
    // Reversed first, so that the stable sort leaves terms with an equal x in the reverse of the
    // sum's order.
    std::vector terms(side.elements.rbegin(), side.elements.rend());
    std::ranges::stable_sort(terms, {}, [](const auto& term) { return term.card->globalRect.x; });
    // Starts at 1, as a sign stands in the gap before its term; the leftmost term gets none.
    for (std::size_t index = 1; index < terms.size(); ++index) {
        const Rect& before = terms[index - 1].card->globalRect;
        const Card& term = *terms[index].card;
        DrawSign(terms[index].positive ? "Images/Fx/MultDivT/CT06" : "Images/Fx/MultDivT/CT05",
                 {(before.x + before.width + term.globalRect.x) / 2, term.globalRect.y + term.globalRect.height / 2},
                 term.globalScale);
    }
}

} // namespace

void CardLineList::Start(std::shared_ptr<CardLine> line)
{
    // Cloned before `line` is moved away. The caller's object becomes the committed copy.
    auto working = line->CloneLine();
    m_entries = {{std::move(line), 0, StartingPos}, {std::move(working), 0, StartingPos}};
    m_currentHasChanged = false;
}

std::shared_ptr<CardLine> CardLineList::GetEquationLine() const
{
    return m_entries.empty() ? nullptr : m_entries.back().line;
}

bool CardLineList::WorkingLineIsCommitted() const
{
    return m_entries.size() >= 2 && m_entries.back().line->IsIdentical(*m_entries[m_entries.size() - 2].line);
}

void CardLineList::PutEqtLineInMemory()
{
    if (m_entries.empty() || WorkingLineIsCommitted())
        return;
    // The working line stays the same object, because running actions hold its cards.
    Entry working{m_entries.back().line, m_entries.back().moveCount, StartingPos};
    // The clone takes over the old slot with its position and move count, and drifts up from
    // there, while the working line starts again at `StartingPos`.
    m_entries.back().line = working.line->CloneLine();
    m_entries.push_back(std::move(working));
    m_currentHasChanged = false;
}

bool CardLineList::CanUndo() const
{
    // Two entries are just the level's start, so there must be a third, or half a move to take
    // back.
    return m_entries.size() > 2 || m_currentHasChanged;
}

void CardLineList::UndoEqtLine()
{
    if (m_currentHasChanged && m_entries.size() >= 2) {
        const Entry& committed = m_entries[m_entries.size() - 2];
        // A clone, so that later edits do not reach the committed copy.
        m_entries.back().line = committed.line->CloneLine();
        m_entries.back().moveCount = committed.moveCount;
    } else if (m_entries.size() > 2) {
        // Drops the working line and its copy; the commit then makes the last line kept the
        // working one and puts a copy before it. A, B, B becomes A, A, with the move count of A.
        m_entries.resize(m_entries.size() - 2);
        PutEqtLineInMemory();
    }
    m_currentHasChanged = false;
}

void CardLineList::CopyLastModificationsToDoubledLine()
{
    // Once the two differ, refreshing would overwrite the state that an undo returns to.
    if (WorkingLineIsCommitted())
        m_entries[m_entries.size() - 2].line = m_entries.back().line->CloneLine();
}

void CardLineList::AddOneMove()
{
    if (!m_entries.empty())
        ++m_entries.back().moveCount;
}

int CardLineList::GetNbMove() const
{
    return m_entries.empty() ? 0 : m_entries.back().moveCount;
}

Vector2 CardLineList::GoalOf(std::size_t index) const
{
    // With four entries the last stays at y 180 and the first goes 300 higher, to -120.
    return {StartingPos.x, StartingPos.y - HistorySpacing * static_cast<float>(m_entries.size() - 1 - index)};
}

void CardLineList::FixedUpdate()
{
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        Vector2& position = m_entries[index].position;
        const Vector2 way = GoalOf(index) - position;
        const float distance = way.Length();
        // The snap prevents overshooting and keeps a distance of 0 out of the division. A way of
        // 100 takes 34 steps.
        position = distance < HistoryMoveSpeed ? GoalOf(index) : position + way * (HistoryMoveSpeed / distance);
    }
}

void CardLineList::DrawListEqt()
{
    for (std::size_t age = 1; age <= HistoryLinesShown && age < m_entries.size(); ++age) {
        const Entry& entry = m_entries[m_entries.size() - 1 - age];
        OnGUIEqtGroup(*entry.line->m_LeftSide, entry.position, HistoryZoom);
        OnGUIEqtGroup(*entry.line->m_RightSide, entry.position, HistoryZoom);
    }
}

void CardLineList::DrawMainEqt(const Board& board)
{
    const auto line = GetEquationLine();
    if (!line)
        return;
    // Kept for `OnGUIEqtGroup`, which is not handed the board.
    m_isInLine = board.isInLine;
    OnGUIEqtGroup(*line->m_LeftSide, {0, 0}, 1);
    OnGUIEqtGroup(*line->m_RightSide, {0, 0}, 1);
    if (m_ShowEqual && m_isInLine) {
        const Rect& left = board.board1;
        // The middle of the gap between the halves: ends at 484 and 541 give 512.5.
        DrawSign("Images/Fx/MultDivT/egal_t2", {(left.x + left.width + board.board2.x) / 2, left.y + left.height / 2},
                 {1, 1});
    }
}

void CardLineList::OnGUIEqtGroup(const CardGroup& side, Vector2 offset, float zoom) const
{
    for (const auto& term : side.elements)
        term.card->DrawCard(offset, {zoom, zoom});
    if (m_isInLine)
        DrawSignsBetweenTerms(side);
}

} // namespace Glimmerax::Algebra::Core
