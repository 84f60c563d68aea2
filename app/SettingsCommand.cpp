/*
 * Lists the settings store as text, or changes one key in it. Listing goes through OpenForReading
 * and prints each entry as a line of three tab-separated fields. Setting checks the kind and value
 * completely before it opens the store, so bad arguments return 2 with the store untouched; after
 * that it makes one change and one save.
 */
#include "app/SettingsCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string>

#include "app/UnreadableStore.h"
#include "platform/store/Store.h"

namespace dw {
namespace {

// The backslash is doubled so the output can be turned back without doubt: a line feed prints as
// \n, while a backslash followed by the letter n prints as \\n.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The whole text must be the number. "12abc", "+5", an empty text and a value outside T's range
// all give nullopt.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const Store::Reading reading = Store::OpenForReading(dataDir);
    // `reading.store` is used only past this check, once the state is Ready.
    if (reading.state != Store::Reading::State::Ready)
        return ReportUnreadable("settings", dataDir, reading, err);
    for (const Store::Entry& e : reading.store->All()) {
        std::string value;
        switch (e.kind) {
            case ValueKind::Int:
                value = fmt::format("{}", e.intValue);
                break;
            case ValueKind::Float:
                value = fmt::format("{}", e.floatValue);
                break;
            case ValueKind::Text:
                value = Escaped(e.textValue);
                break;
        }
        // Keys are escaped like texts, since a raw tab in a key would shift the fields and a line
        // feed would split the line.
        out << Escaped(e.key) << '\t' << KindName(e.kind) << '\t' << value << '\n';
    }
    return 0;
}

int SetSetting(const std::filesystem::path& dataDir, std::string_view key, std::string_view kind,
               std::string_view value, std::ostream& err) {
    const std::optional<ValueKind> parsedKind = ParseKind(kind);
    if (!parsedKind) {
        err << "settings set: unknown kind \"" << kind << "\" (use int, float or text)\n";
        return 2;
    }
    std::optional<int> intValue;
    std::optional<float> floatValue;
    // The assignment inside the condition keeps the parsed number for the switch below, so the
    // optional matching the kind holds a value by the time it is dereferenced there.
    if (*parsedKind == ValueKind::Int && !(intValue = ParseNumber<int>(value))) {
        err << "settings set: \"" << value << "\" is not a 32-bit integer\n";
        return 2;
    }
    if (*parsedKind == ValueKind::Float && !(floatValue = ParseNumber<float>(value))) {
        err << "settings set: \"" << value << "\" is not a float\n";
        return 2;
    }

    auto store = Store::Open(dataDir);
    // An empty file path is how the opened store shows that it has no file behind it; going on
    // would change settings that could not be kept.
    if (store->file().empty()) {
        err << "settings set: the settings store in " << dataDir.native() << " cannot be opened\n";
        return 1;
    }
    switch (*parsedKind) {
        case ValueKind::Int:
            store->SetInt(key, *intValue);
            break;
        case ValueKind::Float:
            store->SetFloat(key, *floatValue);
            break;
        case ValueKind::Text:
            store->SetString(key, value);
            break;
    }
    // The one save of the command: it may wait a moment for the game to finish a save.
    if (!store->SaveBeforeQuit()) {
        err << "settings set: saving failed\n";
        return 1;
    }
    return 0;
}

}  // namespace dw
