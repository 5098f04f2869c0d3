#pragma once

#include "account/account.h"
#include "tests/support/plain_browser.h"

namespace Account::Testing {
using Glimmerax::Testing::PlainBrowser;
}
