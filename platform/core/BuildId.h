#pragma once
// What tells one build of the program from another: the hash the linker wrote into the
// running executable, in hexadecimal. Things the program generates and keeps between runs
// are keyed by it, so a new build never uses what an older one made.

#include <string>

namespace dw {

/// The running program's build hash; empty when the executable carries none.
std::string ProgramBuildId();

}  // namespace dw
