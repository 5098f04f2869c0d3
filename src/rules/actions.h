#pragma once

// The actions from which moves and tutorials are put together.
#include "rules/actions/action_block_input.h"
#include "rules/actions/action_manager.h"
#include "rules/actions/basic_actions.h"
#include "rules/actions/card/action_anim.h"
#include "rules/actions/card/card_edits.h"
#include "rules/actions/card/card_movements.h"
#include "rules/actions/card/card_slides.h"
#include "rules/actions/composite_actions.h"
#include "rules/actions/overlay/action_draw_card.h"
#include "rules/actions/overlay/action_show_text.h"
#include "rules/actions/overlay/action_show_texture.h"
