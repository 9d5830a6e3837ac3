#pragma once

namespace calc::concrete::model {

// The engine's tolerances are built on the single-precision epsilon as the engine has always
// written it (ten digits, not the exact 2^-23), so that every comparison stays where it was.
inline constexpr double kFltEps = 1.192092896e-07;

}  // namespace calc::concrete::model
