#pragma once

#include "equations/cards.h"

namespace Glimmerax::Algebra::Core::Rules {

/// A place where the dragged card can be dropped.
struct RlSnapTarget {
    /// Where the target lies from its card. One that is not `Complete` lets go more readily on the side that faces it.
    enum class Orientation { Complete, Left, Right, Under };

    /// Throws on a null card.
    RlSnapTarget(const Rect& rect, CardPtr card, Orientation orientation = Orientation::Complete);

    /// The area in which the finger catches the target or, once it is snapped, keeps it.
    Rect CatchArea(bool snapped) const;

    /// Shows the halo and gives the position: a marker without a face, or the placeholder of a guided move.
    std::shared_ptr<CardElementString> m_SnapToSee;
    Rect m_FinalTarget;
    CardPtr m_AssociatedCard;    ///< The card of the equation that the drop acts on.
    Vector2 m_AssociatedCardPos; ///< Where that card lay when the drag began.
    CardPtr m_MirrorCard;        ///< A preview of the copy that this target will get; may be null.
    Orientation m_Orientation;
    bool m_IsGauffre = false;
};

using RlSnapTargetPtr = std::shared_ptr<RlSnapTarget>;

} // namespace Glimmerax::Algebra::Core::Rules
