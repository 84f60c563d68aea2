#pragma once
// One language's translations, read from a GNU message catalogue (the .mo file msgfmt
// makes from a .po file): the English text of the game maps to the text a player reads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dw {

class MessageCatalogue {
public:
    /// nullopt when the file is missing, is not a message catalogue or is cut short.
    static std::optional<MessageCatalogue> Load(const std::filesystem::path& moFile);
    static std::optional<MessageCatalogue> Parse(std::string_view bytes);

    /// The translation of `english`; nullptr when the catalogue has none (or an empty one).
    const std::string* Find(std::string_view english) const;
    std::size_t size() const { return entries_.size(); }
    const std::unordered_map<std::string, std::string>& entries() const { return entries_; }

private:
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace dw
