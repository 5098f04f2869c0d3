#pragma once

#include "equations/cards.h"

namespace Glimmerax::Algebra::Core::Rules {

/// The gap that opens between the factors of a product while a deck card hovers there.
/// It is a marker card in the equation, so it must be closed or filled before the drag ends.
class ProductSlot {
public:
    bool IsOpen() const { return m_product != nullptr; }

    /// Opens the gap at one of the slots that the product computed for that row.
    void Open(std::shared_ptr<CardGroupMult> product, int row, const Rect& slot);
    /// Widens the gap for this frame, and returns where it will lie once it is fully open.
    Vector2 Widen();
    /// Takes the gap out again, if it is open.
    void Close();
    /// Puts the card in the gap's place.
    void Fill(CardPtr card);

private:
    std::shared_ptr<CardGroupMult> m_product;
    CardPtr m_marker;
    double m_startTime = 0;
    float m_moveLength = 0;
    float m_startX = 0; ///< The product's position with the gap closed,
    float m_goalX = 0;  ///< and with it open.
};

} // namespace Glimmerax::Algebra::Core::Rules
