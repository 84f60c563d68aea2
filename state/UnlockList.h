#pragma once
// The unlock list: "0"/"1" entries joined by "|", one per car or map in item order.

#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// Nine cars and eight maps, only item 0 unlocked: written at the first menu start.
inline constexpr char kInitialCarsUnlockList[] = "1|0|0|0|0|0|0|0|0";
inline constexpr char kInitialMapsUnlockList[] = "1|0|0|0|0|0|0|0";

/// Splits at every "|", keeping empty entries: "" gives one empty entry, "1||0" three.
std::vector<std::string> SplitUnlockList(std::string_view text);
/// Joins the entries with "|" and no trailing separator. An empty result means there is
/// nothing to write, and callers then leave the stored list alone.
std::string JoinUnlockList(const std::vector<std::string>& entries);
/// The list fitted to `items` entries, one per item: a short (or absent) list grows with
/// "0" entries, entries past the last item go, and entry 0, the free item, is "1".
std::vector<std::string> FitUnlockList(std::vector<std::string> entries, int items);
/// Only the entry "1" unlocks; other entries and items past the end are locked.
bool IsUnlocked(const std::vector<std::string>& entries, int item);

}  // namespace dw
