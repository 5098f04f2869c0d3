#pragma once

#include "engine/ui/controls.h"

class QQuickItem;

namespace Glimmerax::Platform {

/// The rows of a `Repeater`, kept in a model that the repeater owns, so that every handle to it sees the same rows.
/// Throws `InvalidOperationException` for an item that is no repeater.
std::shared_ptr<Engine::IScreenRows> RowsOf(QQuickItem& repeater);

} // namespace Glimmerax::Platform
