#pragma once
// Which build this is, as far as a recorded run cares: the code version it was built
// from and the content that shapes how a car moves (handling, map designs, physics
// constants). Two builds with the same fingerprint re-simulate a run identically.

#include <string>

namespace dw {

/// The code version captured when the game was built: the git commit, with "+dirty"
/// when the work tree had uncommitted changes, or "unknown" outside a git checkout.
const char* BuildCodeVersion();

/// Sixteen lower-case hex digits: a 64-bit hash of BuildCodeVersion() and of every
/// value of the car handling table, the map designs and the physics step settings.
/// Computed once and cached; safe to call at any time.
const std::string& BuildFingerprint();

/// The fingerprint this build's content would have under another code version.
std::string FingerprintOf(const char* codeVersion);

}  // namespace dw
