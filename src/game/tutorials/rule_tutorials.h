#pragma once

#include "game/tutorials/mth_tuto_text_arrow.h"

namespace Glimmerax::Algebra {

/// Teaches one rule: shows its text and arrows until the player has made the move.
class MthTutoOneMove : public MthTutoTextArrow {
public:
    using MthTutoTextArrow::MthTutoTextArrow;

    void StartAction() override;
    bool DoAction() override;

private:
    /// Adds the text and the arrows, and notes how things stand at the start.
    virtual void Compose() = 0;
    /// Asked in every fixed step, until it answers true.
    virtual bool IsMoveMade() = 0;

    bool m_actionDone = false;
};

/// Zeros go from the right side too.
class MthTutoCleanBothSides : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// Tap a factor 1 away.
class MthTutoKill1 : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// Drag a card onto its opposite.
class MthTutoXmXTo0 : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// Drag a card from under the bar onto its twin above.
class MthTutoXdivXTo1 : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// Tap a deck card to turn it over.
class MthTutoTurn : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;

    bool DeckCardIsRecto() const;

    bool m_deckCardLastIsRecto = true;
    int m_deckCardTurns = 0;
};

/// Tap a factor to turn two signs at once.
class MthTutoTurnInMult : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// Tap a term to split a −1 off it.
class MthTutoTurnOnlyCard : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// Only one box may be left.
class MthTutoTooManyBoxes : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// Drag a number onto another to add them.
class MthTutoNaddNToN : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;

    int m_termsAtStart = 0;
};

/// Drag a term onto a like one to combine them.
class MthTutoNAaddNAToNA : public MthTutoOneMove {
    using MthTutoOneMove::MthTutoOneMove;
    void Compose() override;
    bool IsMoveMade() override;
};

/// The box must end up alone. The reminder stays for the whole level, unless an undo clears it.
class MthTutoOnlyBox : public MthTutoTextArrow {
public:
    explicit MthTutoOnlyBox(ITutorialScene& scene);
};

} // namespace Glimmerax::Algebra
