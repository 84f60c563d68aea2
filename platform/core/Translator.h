#pragma once
// The language the player reads. The game is written in English; every text a widget
// shows passes through Translate on its way to the screen, so the game's own logic, its
// log and its store only ever see English. A text the game composes from numbers
// ("High score: 1200") is looked up by its form with the numbers taken out
// ("High score: {}") and the numbers put back into the translated form.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// Marks an English text for the translators' list where it is not passed straight to a
/// widget (tables of captions, composed forms); returns it unchanged.
constexpr const char* N_(const char* english) { return english; }

class Translator {
public:
    /// Folders searched, in order, for "<language>/LC_MESSAGES/dunewhirl.mo".
    static void SetCatalogueFolders(std::vector<std::filesystem::path> folders);
    /// The languages the system asks for, best first, as locale names ("de_DE.UTF-8",
    /// "de", "C"): what an empty choice follows.
    static void SetSystemLanguages(std::vector<std::string> languages);

    /// Switches at once to `language` ("en", "de", a locale name) or, when empty, to the
    /// first system language that has a catalogue; English when none has. Returns the
    /// language now used ("en" for English).
    static std::string Choose(std::string_view language);
    static std::string Language();
    /// Grows at every switch; widgets compare it to know their shown text is stale.
    static std::uint64_t Generation();
    /// Languages with a catalogue in the folders, plus "en"; sorted.
    static std::vector<std::string> Available();

    /// What a player reads for the English `text` in the current language: the exact
    /// translation, else the translation of its form with its numbers put back; a text
    /// of several lines, or of parts joined by "  \u00b7  ", piece by piece; a word behind
    /// a marker ("\u25cf coins") with the marker kept. Else `text` itself.
    static std::string Translate(std::string_view text);
    /// The same, nullopt when the current language has no entry for it (or is English).
    static std::optional<std::string> Find(std::string_view text);
    /// `form` translated, then each "{}" replaced by the next of `values`, which are never
    /// translated (a player's name, a date).
    static std::string Compose(std::string_view form, const std::vector<std::string>& values);
};

/// `text` with every number (digits with inner '.', ',' or ':' and a sign) replaced by
/// "{}"; the numbers go to `values` in order.
std::string NumberForm(std::string_view text, std::vector<std::string>& values);
/// `form` with each "{}" replaced by the next value; a "{}" without a value stays.
std::string FillForm(std::string_view form, const std::vector<std::string>& values);
/// The values that fill `form` to make `text` (each the shortest that fits, the last one
/// what is left), or nullopt when `text` is not written from `form`.
std::optional<std::vector<std::string>> FormValues(std::string_view form, std::string_view text);

}  // namespace dw
