#pragma once

#include "game/tutorials/mth_tuto_text_arrow.h"

#include <optional>

namespace Glimmerax::Algebra {

/// A tutorial that notices the classic error, a card added that does not help, and points at the undo button.
class MthTutoErrorWatcher : public MthTutoTextArrow {
public:
    using MthTutoTextArrow::MthTutoTextArrow;

    void StartAction() override;
    void DoUndo() override { ClearError(); }

protected:
    /// The error stands in this step. The message waits a moment the first time, to let the move play out.
    void NoticeError(const char* textKey);
    void ClearError();
    bool IsShowingError() const { return m_hasDoneTheClassicError; }
    bool IsGuidedMovePending() const;

private:
    bool m_hasDoneTheClassicError = false;
    std::optional<double> m_classicErrorStartTime;
};

/// Bring a deck card to one side, then to the other.
class MthTutoDeckToAdd : public MthTutoErrorWatcher {
public:
    using MthTutoErrorWatcher::MthTutoErrorWatcher;

    void StartAction() override;
    bool DoAction() override;

private:
    enum class Step { FirstCard, SecondCardOnLeft, SecondCardOnRight, BothPlaced };

    bool LeftHasCard() const;
    bool RightHasCard() const;
    void Enter(Step step);
    void WatchForError();

    Step m_step = Step::FirstCard;
    int m_termsOnRightAtStart = 0;
};

/// Says nothing until the player brings a card to the right side that cancels none there.
class MthTutoAddOnWrongSide : public MthTutoErrorWatcher {
public:
    using MthTutoErrorWatcher::MthTutoErrorWatcher;

    void StartAction() override;
    bool DoAction() override;

private:
    void RecordAllowedCards();
    bool HasBadCardOnRight() const;

    int m_termsOnLeftAtStart = 0;
    int m_termsOnRightAtStart = 0;
    /// The texts of the leaves that may lie on the right side, each as often as it may.
    std::vector<std::string> m_allowedCards;
};

/// Bring a deck card to a term of the left side, then to both terms of the right side.
class MthTutoDeckToMultOrDiv : public MthTutoTextArrow {
public:
    void StartAction() override;
    bool DoAction() override;

protected:
    /// The second text's key is the first one's with a "2".
    MthTutoDeckToMultOrDiv(ITutorialScene& scene, std::string key, Engine::Vector2 firstText,
                           Engine::Vector2 secondText);

private:
    virtual bool IsFirstCardPlaced() const = 0;

    std::string m_key;
    Engine::Vector2 m_firstText;
    Engine::Vector2 m_secondText;
    bool m_firstCardOk = false;
    bool m_thirdCardOk = false;
};

class MthTutoDeckToMult : public MthTutoDeckToMultOrDiv {
public:
    explicit MthTutoDeckToMult(ITutorialScene& scene)
        : MthTutoDeckToMultOrDiv(scene, "MthTutoDeckToMult", {545, 270}, {80, 460})
    {}

private:
    bool IsFirstCardPlaced() const override { return Line().CountNbOverUnderInGroupOnLeftSide(true) == 2; }
};

class MthTutoDeckToDiv : public MthTutoDeckToMultOrDiv {
public:
    explicit MthTutoDeckToDiv(ITutorialScene& scene)
        : MthTutoDeckToMultOrDiv(scene, "MthTutoDeckToDiv", {45, 515}, {80, 360})
    {}

private:
    bool IsFirstCardPlaced() const override { return Line().HasGroupOnLeftSideOneUnder(); }
};

} // namespace Glimmerax::Algebra
