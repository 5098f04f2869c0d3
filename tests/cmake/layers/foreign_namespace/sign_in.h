/*
 * Declares an empty Account namespace and forward-declares a class in Glimmerax::Algebra.
 */
#pragma once

namespace Account {}

namespace Glimmerax::Algebra {
class ProfileContext;
}
