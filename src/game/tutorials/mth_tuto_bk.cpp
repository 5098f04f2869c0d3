/*
 * Turns the name of a tutorial into a new object of the matching class. GetTuto walks a fixed
 * table that pairs each name with a function pointer, and the first equal name decides which class
 * is built.
 */
#include "game/tutorials/mth_tuto_bk.h"

#include "engine/log.h"
#include "game/tutorials/deck_tutorials.h"
#include "game/tutorials/mth_tuto_kill_0s.h"
#include "game/tutorials/rule_tutorials.h"

#include <fmt/format.h>

namespace Glimmerax::Algebra::MthTutoBk {
namespace {

// Each instantiation returns the base pointer type, so functions for different classes share one
// signature and fit in the same table.
template <typename Tutorial>
std::shared_ptr<MthTutoBase> Create(ITutorialScene& scene)
{
    return std::make_shared<Tutorial>(scene);
}

// A new tutorial class needs a row here, or GetTuto cannot build it. Names are compared exactly,
// including case.
constexpr struct {
    std::string_view name;
    std::shared_ptr<MthTutoBase> (*create)(ITutorialScene&);
} Kinds[] = {
    {"MthTutoCleanBothSides", Create<MthTutoCleanBothSides>},
    {"MthTutoKill0s", Create<MthTutoKill0s>},
    {"MthTutoTurn", Create<MthTutoTurn>},
    {"MthTutoXmXTo0", Create<MthTutoXmXTo0>},
    {"MthTutoXdivXTo1", Create<MthTutoXdivXTo1>},
    {"MthTutoKill1", Create<MthTutoKill1>},
    {"MthTutoDeckToAdd", Create<MthTutoDeckToAdd>},
    {"MthTutoDeckToMult", Create<MthTutoDeckToMult>},
    {"MthTutoDeckToDiv", Create<MthTutoDeckToDiv>},
    {"MthTutoOnlyBox", Create<MthTutoOnlyBox>},
    {"MthTutoTooManyBoxes", Create<MthTutoTooManyBoxes>},
    {"MthTutoTurnInMult", Create<MthTutoTurnInMult>},
    {"MthTutoTurnOnlyCard", Create<MthTutoTurnOnlyCard>},
    {"MthTutoNaddNToN", Create<MthTutoNaddNToN>},
    {"MthTutoNAaddNAToNA", Create<MthTutoNAaddNAToNA>},
    {"MthTutoAddOnWrongSide", Create<MthTutoAddOnWrongSide>},
};

} // namespace

std::shared_ptr<MthTutoBase> GetTuto(std::string_view name, ITutorialScene& scene)
{
    for (const auto& kind : Kinds) {
        if (kind.name == name)
            return kind.create(scene);
    }
    Engine::Log::Info(fmt::format("Tuto ({}) not found", name));
    return nullptr;
}

} // namespace Glimmerax::Algebra::MthTutoBk
