#pragma once
// The record of daily challenges not yet drawn in the current cycle, kept under
// "DailyList" as JSON: {"dailyList":["dailyBtnTyre","dailyBtnIce"]}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct DailyList {
    std::vector<std::string> dailyList;
};

/// Compact JSON, no blanks.
std::string ToJson(const DailyList& list);
/// nullopt, with the reason in `error` when given, for text that is not JSON or not an
/// object whose "dailyList" member is an array of texts. Other members are ignored.
std::optional<DailyList> DailyListFromJson(std::string_view text, std::string* error = nullptr);

}  // namespace dw
