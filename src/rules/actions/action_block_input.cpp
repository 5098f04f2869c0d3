/*
 * Blocks player input by counting the blocks that are alive and have not yet run. A block adds one
 * when constructed and gives it back once, either in DoAction or, if it never ran, in its
 * destructor. Input is free only at a count of zero, and the two Force methods set the count
 * directly.
 */
#include "rules/actions/action_block_input.h"

#include "equations/log/logger.h"
#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

int activeBlockCount = 0;
int nextDebugId = 1;

const Logger& Log()
{
    static const Logger logger = LogManager::getLogger("ActionBlockInput");
    return logger;
}

// The inherited DoAction keeps answering true, so steps alone never finish it; a drawing pass
// does.
class ActionAwaitDrawing : public ActionBase {
public:
    bool OnGUI() override { return false; }
};

} // namespace

ActionBlockInput::ActionBlockInput(const std::string& name)
    : m_debugId(nextDebugId++), m_name(name + "-" + std::to_string(m_debugId))
{
    ++activeBlockCount;
    GameServices::Diagnostics().NotifyBlockInput(true, m_name);
    Log().Debug("ActionBlockInput create {0}: {1}", m_debugId, activeBlockCount);
}

ActionBlockInput::~ActionBlockInput()
{
    // A block that ran has already given back its share, and after ForceUnblockInput there may be
    // nothing left to give back.
    if (m_hasRun || activeBlockCount == 0)
        return;
    --activeBlockCount;
    GameServices::Diagnostics().NotifyBlockInput(IsBlockedInput(), m_name);
}

bool ActionBlockInput::DoAction()
{
    Log().Debug("ActionBlockInput DoAction Start {0}: {1} Block? {2}", m_debugId, activeBlockCount, false);
    m_hasRun = true;
    --activeBlockCount;
    // Happens when a block is stepped after ForceUnblockInput has zeroed the count. Left at -1,
    // the count would read as blocked.
    if (activeBlockCount < 0) {
        Log().Error("Invalid BlockInput count = {0}", activeBlockCount);
        activeBlockCount = 0;
    }
    GameServices::Diagnostics().NotifyBlockInput(IsBlockedInput(), m_name);
    return false;
}

bool ActionBlockInput::IsUnblockedInput()
{
    return activeBlockCount == 0;
}

void ActionBlockInput::ForceUnblockInput()
{
    if (activeBlockCount == 0)
        return;
    Log().Error("ActionBlockInput ForceUnblockInput {0}: unexpected count: {1}", nextDebugId, activeBlockCount);
    activeBlockCount = 0;
}

void ActionBlockInput::ForceBlockInput()
{
    // Adds nothing to blocks already active, so input is free again when those end.
    if (activeBlockCount == 0)
        activeBlockCount = 1;
}

void BlockInputUntilEndOf(ActionSerie& series, const std::string& name)
{
    // The wait must come before the block, or the block would be lifted without waiting for a
    // drawing.
    series.Add<ActionAwaitDrawing>();
    series.Add<ActionBlockInput>(name);
}

} // namespace Glimmerax::Algebra::Core::Rules
