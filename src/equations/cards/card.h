#pragma once

#include "engine/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace Glimmerax::Engine {
struct Picture;
}

namespace Glimmerax::Algebra::Core {

using Engine::Color;
using Engine::Picture;
using Engine::Rect;
using Engine::Vector2;

class Card;
using CardPtr = std::shared_ptr<Card>;

/// The exact class of a card. The algebra tells a number from the named leaf that it derives from, which a cast cannot.
enum class CardKind { Empty, String, Number, Group, Add, Mult, Deck, Capsule, Line };

/// A node of an equation tree; on its own, the empty card that stands in for an unknown code.
/// Cards are always held by `shared_ptr`, because rules, actions and the history outlive a card's place in the tree.
/// All geometry is in the reference screen, y downward.
class Card : public std::enable_shared_from_this<Card> {
public:
    enum class ComparedAbsoluteValue { SameSign, OppositeSign, DifferentValue };

    static constexpr CardKind ExactKind = CardKind::Empty;
    // What `CountLevel` gives for a side of a line, and for a term of that side
    static constexpr int SideLevel = 2;
    static constexpr int TermLevel = 3;

    Card() = default;
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;
    virtual ~Card() = default;

    virtual CardKind Kind() const { return ExactKind; }
    virtual bool IsAGroup() const { return false; }
    virtual std::string ToString() const;

    /// A deep copy with the graphic information, but without parent and display flags.
    virtual CardPtr Clone() const;
    /// Takes over the other card's rectangles, scales, picture, face and offsets.
    void CopyGraphicInfo(const Card& other);

    // Place in the tree

    CardPtr Parent() const { return parent.lock(); }
    /// The ancestor that many levels up, stopping at the root: 0 is the card itself, a negative amount the root.
    CardPtr GetParent(int levelAmount);
    /// The nearest ancestor of exactly that kind, or null.
    CardPtr GetParent(CardKind kind) const;
    /// The number of nodes from here to the root: 1 for the line, 2 for a side, 3 for a term, 4 for a factor.
    int CountLevel() const;
    /// Sets this card's parent (null for a root) and refreshes every link below it.
    virtual void ComputeParenthood(Card* newParent);
    virtual void RemoveChild(const Card& /*card*/) {}
    virtual void ReplaceChild(const Card& /*oldOne*/, CardPtr /*newOne*/) {}

    // Geometry, as of the last draw

    Vector2 GetGlobalPos() const { return {globalRect.x, globalRect.y}; }
    Vector2 GetGlobalSize() const { return {globalRect.width, globalRect.height}; }
    Vector2 GetLocalPos() const { return {localRect.x, localRect.y}; }
    void SetLocalPos(Vector2 position);
    float GetLocalWidth() const;
    float GetLocalHeight() const;
    /// Where the card was last drawn, less the transparent margin of its picture.
    Rect GetVisibleCardRect() const;
    void ComputeZoomGlobal(Vector2 zoom);
    /// Fits the size of `localRect` to what the card holds. Drawing does so.
    virtual void Measure() {}
    /// Centres the visible card on a point.
    void MoveToCoordinates(Vector2 position);
    /// The leaf under a point, each leaf's rectangle being scaled by `zoom` about its centre; or null.
    virtual CardPtr FindCardAtPos(Vector2 position, float zoom);
    /// The card no farther from a point than `minDistance`, which is lowered to its distance; or null.
    virtual CardPtr FindNearestCardAtPos(float& minDistance, Vector2 position);

    // Drawing. A card records `globalRect` and `globalScale` as it is drawn.

    virtual void DrawShadow(Vector2 /*where*/, Vector2 /*zoom*/) {}
    virtual void DrawCardOnly(Vector2 /*where*/, Vector2 /*zoom*/) {}
    virtual void DrawCard(Vector2 where, Vector2 zoom);
    virtual void SetPhantom(bool phantom) { isPhantom = phantom; }
    virtual void ReloadTex() {}

    // The text view, a debugging aid, in device pixels

    virtual void DrawEquation(Vector2 /*position*/) const {}
    virtual Vector2 GetEquationSize() const { return {equationRect.width, equationRect.height}; }
    /// Sets `showBracket` wherever the text view would be ambiguous without.
    virtual void CheckBrackets() {}

    // Comparing and counting

    virtual bool IsIdentical(const Card& /*card*/) const { return false; }
    virtual bool IsSameValue(const Card& /*card*/) const { return false; }
    virtual bool IsOppositeValue(const Card& /*card*/) const { return false; }
    /// Not symmetric: the product 1·x has the sign of x, but x differs from 1·x.
    virtual ComparedAbsoluteValue CompareAbsoluteValue(const Card& /*card*/) const
    {
        return ComparedAbsoluteValue::DifferentValue;
    }
    /// The number of leaves.
    virtual int CountElt() const { return 0; }
    /// Appends every leaf that has the value of the leaf `card` or that value turned, in any style.
    virtual void CountCard(std::vector<CardPtr>& /*cards*/, const Card& /*card*/) {}
    /// Adds the number of those leaves to `amount`.
    void CountCard(int& amount, const Card& card);

    // Algebra

    /// Shows the other face. A leaf changes sign; a group keeps its value.
    virtual void Turn() { isRecto = !isRecto; }
    /// The card to put in this one's place to change its sign: itself where that can be done in place.
    virtual CardPtr Negate() { return shared_from_this(); }
    virtual void Invert() {}
    virtual bool MustChangeType() const { return false; }
    virtual CardPtr ChangeType() { return nullptr; }
    virtual void ComputeNumbers() {}
    virtual void AddRemoveZero() {}
    virtual void MultRemoveOne() {}
    virtual void SimplifyIdenticalNumbersInAdd() {}
    virtual void SimplifyIdenticalNumbersInMult() {}

    /// The holder. A card that is taken out of its group keeps the link.
    std::weak_ptr<Card> parent;
    Rect globalRect{}; ///< Where the card was last drawn.
    Rect localRect{};  ///< Position from the origin that the parent passes down, and unscaled size.
    Vector2 localScale{1, 1};
    Vector2 globalScale{1, 1};
    const Picture* texture = nullptr;
    Rect equationRect{};
    bool isRecto = true; ///< The front face shows. The back face of a leaf is its negative.
    bool showCard = true;
    bool isPhantom = false; ///< Drawn at half opacity, as while its copy is dragged.
    bool showShadow = true;
    bool isSnapPossible = false;
    bool isSnapSelected = false;
    bool isBehind = false; ///< Slides under its neighbour in a product, by the two fractions below.
    float percentageBehindX = 0;
    float percentageBehindY = 0;
    bool showBracket = false;
    int offsetX = 56; ///< Transparent margin at the picture's right, in unscaled pixels.
    int offsetY = 56; ///< The same at its bottom.

protected:
    /// Records the card as drawn from `where` at `zoom`.
    void Place(Vector2 where, Vector2 zoom);
};

/// The card as a `T` when it is of exactly that class, else null: a number is not exactly a `CardElementString`.
template <typename T>
std::shared_ptr<T> Exactly(const CardPtr& card)
{
    return card && card->Kind() == T::ExactKind ? std::static_pointer_cast<T>(card) : nullptr;
}

template <typename T>
const T* Exactly(const Card& card)
{
    return card.Kind() == T::ExactKind ? static_cast<const T*>(&card) : nullptr;
}

/// The card as a `T` when it is of that class or derives from it, else null.
template <typename T>
std::shared_ptr<T> As(const CardPtr& card)
{
    return std::dynamic_pointer_cast<T>(card);
}

} // namespace Glimmerax::Algebra::Core
