/*
 * Turns English text into the player's language using one shared catalogue, guarded by a mutex.
 * Choose picks the language and swaps the catalogue; Find, Translate and Compose take a shared
 * reference to it and then work without the lock. Find tries the text as it stands, then its
 * number form, then its lines or readout parts, and last the word behind a marker. NumberForm and
 * FillForm are the two halves of the number handling, and FormValues goes backwards from a
 * finished text to its values. Folders and system languages must be set before Choose, which reads
 * them only when it is called.
 */
#include "platform/core/Translator.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/core/MessageCatalogue.h"

namespace dw {
namespace {

// The mutex guards all fields but `generation`, which is atomic so that it can be polled without
// locking. A null `catalogue` means English, or that nothing has been chosen yet.
struct TranslatorState {
    std::mutex mutex;
    std::vector<std::filesystem::path> folders;
    std::vector<std::string> system;
    std::string language = "en";
    std::shared_ptr<const MessageCatalogue> catalogue;
    std::atomic<std::uint64_t> generation{1};
};

TranslatorState& State() {
    // Built on first use, so it is ready even when another static initialiser calls the
    // translator.
    static TranslatorState state;
    return state;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// "de_DE.UTF-8@euro" gives "de_DE" then "de"; "C" and "POSIX" mean English.
std::vector<std::string> Candidates(std::string_view name) {
    std::string base(name.substr(0, name.find_first_of(".@")));
    if (base.empty() || base == "C" || base == "POSIX") return {"en"};
    // The regional name goes first, so a "de_AT" catalogue wins over a plain "de" one.
    std::vector<std::string> out{base};
    if (const auto cut = base.find('_'); cut != std::string::npos) out.push_back(base.substr(0, cut));
    return out;
}

std::filesystem::path CatalogueFile(const std::filesystem::path& folder, const std::string& lang) {
    return folder / lang / "LC_MESSAGES" / "dunewhirl.mo";
}

// The first folder with a loadable catalogue wins, so folder order is priority. The caller must
// hold the state's mutex. A hit is a newly made object even for a language loaded before, which
// Choose's comparison of pointers depends on.
std::shared_ptr<const MessageCatalogue> FindCatalogue(const TranslatorState& s, const std::string& lang) {
    for (const auto& folder : s.folders)
        if (auto found = MessageCatalogue::Load(CatalogueFile(folder, lang)))
            return std::make_shared<const MessageCatalogue>(std::move(*found));
    return nullptr;
}

// An entry for the literal text comes before the number form, so a translator can give "Level 1"
// its own wording while "Level 2" goes through "Level {}". Text without numbers is not looked up a
// second time, as its form would equal the text.
std::optional<std::string> Exact(const MessageCatalogue& catalogue, std::string_view text) {
    if (const std::string* exact = catalogue.Find(text)) return *exact;
    std::vector<std::string> values;
    const std::string form = NumberForm(text, values);
    if (!values.empty())
        if (const std::string* translated = catalogue.Find(form)) return FillForm(*translated, values);
    return std::nullopt;
}

// The language in use, held by the caller so a switch meanwhile cannot free it.
std::shared_ptr<const MessageCatalogue> CurrentCatalogue() {
    TranslatorState& s = State();
    std::lock_guard lock(s.mutex);
    return s.catalogue;
}

// Bytes from 0x80 up belong to non-ASCII UTF-8 characters and count as letters, so a piece made of
// symbols alone still needs an entry, while "12:30" or an empty line does not.
bool Letters(std::string_view text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// Declared ahead because Lookup and Pieces call each other. The recursion ends because a piece no
// longer contains the separator it was cut at: lines may split into readout parts, and those split
// no further.
std::optional<std::string> Lookup(const MessageCatalogue& catalogue, std::string_view text);

// `text` cut at `separator`, each piece looked up; a piece without letters stays as it
// is, any other piece without an entry leaves the whole untranslated.
std::optional<std::string> Pieces(const MessageCatalogue& catalogue, std::string_view text,
                                  std::string_view separator) {
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, `end` is npos and the huge length is clamped by substr,
        // giving the rest of the text.
        const std::string_view piece = text.substr(start, end - start);
        if (Letters(piece)) {
            auto translated = Lookup(catalogue, piece);
            // One missing piece gives up the whole text, so the player never sees a line half in
            // English.
            if (!translated) return std::nullopt;
            out += *translated;
        } else {
            out += piece;
        }
        if (end == std::string_view::npos) return out;
        out += separator;
        start = end + separator.size();
    }
}

// The separator of the game's readouts ("Green Hills  ·  312 m").
constexpr std::string_view kSeparator = "  \u00b7  ";

std::optional<std::string> Lookup(const MessageCatalogue& catalogue, std::string_view text) {
    if (auto whole = Exact(catalogue, text)) return whole;
    // A list the game joins line by line ("Map 1\nMap 2") goes line by line, a readout
    // part by part.
    if (text.find('\n') != std::string_view::npos) return Pieces(catalogue, text, "\n");
    // Tested after the line break, so "A  ·  B\nC" is first cut into two lines and only then is
    // the first line cut into parts.
    if (text.find(kSeparator) != std::string_view::npos) return Pieces(catalogue, text, kSeparator);
    // A marker in front of a word ("\u25cf coins") stays as it is.
    std::size_t word = 0;
    // Stops at a letter, a digit or the "{" of a form. In the C locale the bytes of a UTF-8 symbol
    // are not alphanumeric, so for "● coins" it passes three bytes and a space and stops at 4,
    // leaving "coins" to look up.
    while (word < text.size() && !std::isalnum(static_cast<unsigned char>(text[word])) &&
           text[word] != '{')
        ++word;
    // With no marker the text was already tried above, and with nothing but marker there is no
    // word to try.
    if (word > 0 && word < text.size())
        if (auto rest = Exact(catalogue, text.substr(word))) return std::string(text.substr(0, word)) + *rest;
    return std::nullopt;
}

}  // namespace

void Translator::SetCatalogueFolders(std::vector<std::filesystem::path> folders) {
    TranslatorState& s = State();
    std::lock_guard lock(s.mutex);
    s.folders = std::move(folders);
}

void Translator::SetSystemLanguages(std::vector<std::string> languages) {
    TranslatorState& s = State();
    std::lock_guard lock(s.mutex);
    s.system = std::move(languages);
}

// A given language replaces the system list instead of being added to it, so an unknown one ends
// in English and not in the system's language. The lock is held while catalogue files load, so
// other callers of the translator wait for that time.
std::string Translator::Choose(std::string_view language) {
    TranslatorState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> wanted;
    if (!language.empty())
        wanted = Candidates(language);
    else
        for (const auto& name : s.system)
            for (auto& c : Candidates(name)) wanted.push_back(std::move(c));
    // Stays "en" with a null catalogue when the search stops at English or finds nothing. For
    // "de_DE" with only a "de" catalogue the result is "de", the name that was found.
    std::string chosen = "en";
    std::shared_ptr<const MessageCatalogue> catalogue;
    for (const auto& lang : wanted) {
        // English is the game's own text: it needs no catalogue and ends the search.
        if (lang == "en" || lang.rfind("en_", 0) == 0) break;
        if ((catalogue = FindCatalogue(s, lang))) {
            chosen = lang;
            break;
        }
    }
    // A reloaded catalogue is a different object, so choosing the same translated language again
    // also raises the generation, while going from English to English does not.
    if (chosen != s.language || catalogue != s.catalogue) {
        s.language = chosen;
        s.catalogue = std::move(catalogue);
        // Raised after the new language and catalogue are stored and while the lock is held, so a
        // reader who sees the new number and then asks for a text gets the new catalogue.
        s.generation.fetch_add(1);
    }
    return chosen;
}

std::string Translator::Language() {
    TranslatorState& s = State();
    std::lock_guard lock(s.mutex);
    return s.language;
}

std::uint64_t Translator::Generation() { return State().generation.load(); }

std::vector<std::string> Translator::Available() {
    TranslatorState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out{"en"};
    // The error code makes a folder that cannot be opened count as empty instead of throwing.
    std::error_code ec;
    for (const auto& folder : s.folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (std::filesystem::is_regular_file(
                    CatalogueFile(folder, entry.path().filename().string()), ec))
                out.push_back(entry.path().filename().string());
    // Sorting brings equal names together for unique, which drops a language found in several
    // folders or an "en" folder beside the built-in "en".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string Translator::Translate(std::string_view text) {
    return Find(text).value_or(std::string(text));
}

std::optional<std::string> Translator::Find(std::string_view text) {
    const std::shared_ptr<const MessageCatalogue> catalogue = CurrentCatalogue();
    // In a gettext catalogue the empty text is the key of the header entry, so it must not be
    // looked up as a message.
    if (!catalogue || text.empty()) return std::nullopt;
    return Lookup(*catalogue, text);
}

std::string Translator::Compose(std::string_view form, const std::vector<std::string>& values) {
    // This reference must outlive `translated`, which points into the catalogue.
    const std::shared_ptr<const MessageCatalogue> catalogue = CurrentCatalogue();
    const std::string* translated = catalogue ? catalogue->Find(form) : nullptr;
    return FillForm(translated ? std::string_view(*translated) : form, values);
}

// Appends to `values` without clearing it, so callers pass an empty vector. "Lap 2: 1:05.3" gives
// "Lap {}: {}" with "2" and "1:05.3": the colon after 2 stays in the form because no digit follows
// it.
std::string NumberForm(std::string_view text, std::vector<std::string>& values) {
    std::string form;
    std::size_t i = 0;
    while (i < text.size()) {
        // A sign belongs to the number only when no letter or digit stands before it: "-5" is one
        // value, but "3-5" becomes "{}-{}" with 3 and 5.
        const bool sign = (text[i] == '-' || text[i] == '+') && i + 1 < text.size() &&
                          Digit(text[i + 1]) &&
                          (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
        if (!Digit(text[i]) && !sign) {
            form += text[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() &&
               (Digit(text[end]) || ((text[end] == '.' || text[end] == ',' || text[end] == ':') &&
                                     end + 1 < text.size() && Digit(text[end + 1]))))
            ++end;
        values.emplace_back(text.substr(i, end - i));
        form += "{}";
        i = end;
    }
    return form;
}

// Values are copied in without being scanned, so a "{}" inside a player's name is not filled.
// Surplus values are ignored.
std::string FillForm(std::string_view form, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '{' && i + 1 < form.size() && form[i + 1] == '}' && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += form[i];
        }
    }
    return out;
}

// Example: "Map {} of {}" has the literals "Map ", " of " and "". Against "Map 3 of 10" the search
// starts at 4, finds " of " at 5 and takes "3", then the rest from 9 is "10".
std::optional<std::vector<std::string>> FormValues(std::string_view form, std::string_view text) {
    std::vector<std::string_view> literals;
    for (std::size_t start = 0;;) {
        const std::size_t place = form.find("{}", start);
        literals.push_back(form.substr(start, place - start));
        if (place == std::string_view::npos) break;
        start = place + 2;
    }
    std::vector<std::string> values;
    if (literals.size() == 1) {
        if (text != form) return std::nullopt;
        return values;
    }
    const std::string_view head = literals.front(), tail = literals.back();
    // The length test keeps head and tail from sharing characters: "a{}a" must not match the
    // single "a".
    if (text.size() < head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail))
        return std::nullopt;
    const std::size_t end = text.size() - tail.size();
    std::size_t at = head.size();
    for (std::size_t k = 1; k + 1 < literals.size(); ++k) {
        // Searches only up to `end`, so a middle literal cannot be found inside the tail.
        const std::size_t found = text.substr(0, end).find(literals[k], at);
        if (found == std::string_view::npos) return std::nullopt;
        values.emplace_back(text.substr(at, found - at));
        at = found + literals[k].size();
    }
    values.emplace_back(text.substr(at, end - at));
    return values;
}

}  // namespace dw
