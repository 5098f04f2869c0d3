#pragma once

// Every kind of card, for code that works on whole trees.
#include "equations/cards/card_capsule.h"
#include "equations/cards/card_element.h"
#include "equations/cards/card_group_add.h"
#include "equations/cards/card_group_mult.h"
#include "equations/cards/card_line.h"
#include "equations/cards/card_metrics.h"
