#pragma once

#include "game/app/profile_context.h"

namespace Account {}
