#pragma once
// `dunewhirl tree --scene NAME|INDEX`: the scene after its first frame, one object a line:
// path<TAB>tag<TAB>layer<TAB>active|inactive<TAB>Component,Component...

#include <iosfwd>
#include <string>

namespace dw {

class Engine;

/// Writes every object of the active and persistent scenes, depth first in creation order.
void PrintTree(Engine& engine, std::ostream& out);
/// Builds the scene headless on a fresh in-memory store, runs one frame and prints it.
int RunTreeCommand(const std::string& scene, std::ostream& out, std::ostream& err);
/// "CarController" for a dw::CarController.
std::string ComponentName(const void* typeInfo);

}  // namespace dw
