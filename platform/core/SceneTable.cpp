/*
 * Keeps scenes in a list whose positions are the build indices, and looks them up by index, by
 * name or by text that may be either.
 */
#include "platform/core/SceneTable.h"

#include <charconv>
#include <stdexcept>

namespace dw {

int SceneTable::Add(std::string name, SceneBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return size() - 1;
}

std::optional<int> SceneTable::IndexOf(std::string_view name) const {
    for (int i = 0; i < size(); ++i)
        if (entries_[i].name == name) return i;
    return std::nullopt;
}

// An index outside the table throws std::out_of_range.
const std::string& SceneTable::NameOf(int index) const { return entries_.at(index).name; }

const SceneBuilder& SceneTable::BuilderOf(int index) const { return entries_.at(index).builder; }

std::optional<int> SceneTable::Resolve(std::string_view indexOrName) const {
    int index = -1;
    const auto* end = indexOrName.data() + indexOrName.size();
    // Text counts as an index only if all of it is a number: "3" does, "3b" is looked up as a
    // name. A number outside the table gives nullopt without trying names.
    auto [ptr, ec] = std::from_chars(indexOrName.data(), end, index);
    if (ec == std::errc() && ptr == end && !indexOrName.empty())
        return index >= 0 && index < size() ? std::optional<int>(index) : std::nullopt;
    return IndexOf(indexOrName);
}

}  // namespace dw
