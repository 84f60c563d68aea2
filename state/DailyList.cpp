/*
 * Converts the list of daily names to JSON text and back. Reading parses without exceptions and
 * checks the shape step by step, so bad text comes back as nullopt with a reason.
 */
#include "state/DailyList.h"

#include <nlohmann/json.hpp>

namespace dw {

std::string ToJson(const DailyList& list) {
    const nlohmann::json json = {{"dailyList", list.dailyList}};
    // Replace rather than throw on bytes that are not UTF-8.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<DailyList> DailyListFromJson(std::string_view text, std::string* error) {
    // `error` is left untouched on success, so callers judge by the result, not by this text.
    auto fail = [&](const char* why) -> std::optional<DailyList> {
        if (error) *error = why;
        return std::nullopt;
    };
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_object()) return fail("not a JSON object");
    const auto member = json.find("dailyList");
    if (member == json.end()) return fail("no \"dailyList\" member");
    if (!member->is_array()) return fail("\"dailyList\" is not an array");
    DailyList list;
    for (const auto& entry : *member) {
        // One entry of another kind rejects the whole list; an empty array is a valid, empty list.
        if (!entry.is_string()) return fail("\"dailyList\" holds something other than text");
        list.dailyList.push_back(entry.get<std::string>());
    }
    return list;
}

}  // namespace dw
