#pragma once

#include "equations/cards.h"
#include "equations/notation/card_decoder.h"
#include "platform/headless/headless_session.h"

#include <gtest/gtest.h>

namespace Glimmerax::Algebra::Core {

/// Runs an engine with the game's pictures, and turns card text into cards and cards into readable algebra.
class CardTest : public testing::Test {
protected:
    template <typename T = Card>
    std::shared_ptr<T> Make(std::string_view text) const
    {
        const CardPtr card = CardDecoder::Decode(bank, text).card;
        card->ComputeParenthood(nullptr);
        return As<T>(card);
    }

    std::shared_ptr<CardLine> Line(std::string_view left, std::string_view right) const
    {
        return CardLine::Create(Make<CardGroupAdd>(left), Make<CardGroupAdd>(right));
    }

    /// Sums show as "(a + b - c)", products as "[a * b / c]", the empty card as "?".
    static std::string Show(const CardPtr& card)
    {
        if (const auto leaf = As<CardElementString>(card))
            return leaf->Text();
        const auto group = As<CardGroup>(card);
        if (!group)
            return "?";
        const bool isProduct = group->Kind() == CardKind::Mult;
        std::string text;
        for (const auto& element : group->elements) {
            if (!element.positive)
                text += isProduct ? " / " : " - ";
            else if (!text.empty())
                text += isProduct ? " * " : " + ";
            text += Show(element.card);
        }
        return isProduct ? "[" + text + "]" : "(" + text + ")";
    }

    Platform::HeadlessSession session;
    EquationCardBank bank;
};

} // namespace Glimmerax::Algebra::Core
