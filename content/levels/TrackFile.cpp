/*
 * Converts track designs to and from JSON text. Load reads a file and hands its text to Parse,
 * which builds a JSON tree with known positions and runs a Reader over it. The Reader stops at the
 * first fault and keeps it as a JSON pointer, which Parse turns into a line, a column and a field
 * name. Write goes the other way using the same name tables, and Check joins the two by parsing
 * what Write produced.
 */
#include "content/levels/TrackFile.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "content/levels/LocatedJson.h"

namespace dw::trackfile {
namespace {

using nlohmann::json;

// The format itself nests four deep: root object, section list, section, extras list.
constexpr int kMaxDepth = 4;

// Reader and writer share these tables, so one entry here makes a shape both readable and
// writable.
constexpr std::array<std::pair<Shape, const char*>, 7> kShapes{{{Shape::Flat, "flat"},
                                                                {Shape::Hill, "hill"},
                                                                {Shape::Climb, "climb"},
                                                                {Shape::Rolling, "rolling"},
                                                                {Shape::Valley, "valley"},
                                                                {Shape::Kicker, "kicker"},
                                                                {Shape::Steps, "steps"}}};
constexpr std::array<std::pair<unsigned, const char*>, 8> kExtras{
    {{extras::kCoins, "coins"},
     {extras::kAirCoins, "airCoins"},
     {extras::kBoost, "boost"},
     {extras::kCrates, "crates"},
     {extras::kPrize, "prize"},
     {extras::kSlowMo, "slowMo"},
     {extras::kRockfall, "rockfall"},
     {extras::kEndPrize, "endPrize"}}};
constexpr std::array<std::pair<Variant, const char*>, 3> kVariants{
    {{Variant::Both, "both"}, {Variant::EasyOnly, "easy"}, {Variant::HardOnly, "hard"}}};

// Allowed ranges, inclusive.
struct Range {
    double lo, hi;
};
constexpr Range kGravity{1.0, 30.0};
constexpr Range kFriction{0.05, 2.0};
constexpr Range kRoughness{0.0, 0.5};
constexpr Range kHardHeight{0.5, 3.0};
constexpr Range kCheckpointEvery{20.0, 1000.0};
// The lower bound above zero matters to the planner, which divides by a section's length.
constexpr Range kLength{2.0, 500.0};
constexpr Range kHeight{-30.0, 30.0};
constexpr Range kParam{0.0, 20.0};
constexpr Range kWorld{0, kWorldCount - 1};
// The top is the largest 32-bit unsigned value, so the cast to the design's seed in Read loses
// nothing.
constexpr Range kSeed{0, 4294967295.0};

template <class T, std::size_t N>
std::string Names(const std::array<std::pair<T, const char*>, N>& table) {
    std::string out;
    for (const auto& [value, name] : table) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

std::string Number(double v) {
    return fmt::format("{}", v);
}

// A fault inside the tree; `pointer` is a path such as "/sections/3/length", empty for the root.
struct Failure {
    std::string pointer;
    std::string what;
};

// Walks a parsed file, turning it into a design or stopping at the first fault.
class Reader {
  public:
    explicit Reader(const LocatedJson& doc) : doc_(doc) {}

    // Fields runs first and settles which members exist. The plain root[...] lookups rely on that,
    // since operator[] on a const json needs the key to be present; optional members are tested
    // with contains first. A member left out keeps its MapDesign default.
    std::optional<MapDesign> Read() {
        const json& root = doc_.root;
        if (!root.is_object()) return Fail("", "a track file is one JSON object");
        if (!Fields("", root,
                    {"format", "title", "world", "seed", "gravity", "groundFriction",
                     "roughness", "hardHeight", "checkpointEvery", "sections"},
                    {"format", "title", "world", "sections"}))
            return std::nullopt;
        const json& format = root["format"];
        // A number written as 1.0 is floating-point to the JSON library and is refused here,
        // although it equals 1.
        if (!format.is_number_integer())
            return Fail("/format", "must be the whole number " + std::to_string(kFormat));
        if (format.get<long long>() != kFormat)
            return Fail("/format", fmt::format("version {} is not known; this game reads {}",
                                               format.dump(), kFormat));
        MapDesign d;
        if (!Title(root["title"], d.title)) return std::nullopt;
        long long world = 0;
        if (!Integer("/world", root["world"], kWorld, world)) return std::nullopt;
        d.world = static_cast<int>(world);
        if (root.contains("seed")) {
            long long seed = 0;
            if (!Integer("/seed", root["seed"], kSeed, seed)) return std::nullopt;
            d.seed = static_cast<std::uint32_t>(seed);
        }
        if (!Optional(root, "gravity", kGravity, d.gravity) ||
            !Optional(root, "groundFriction", kFriction, d.groundFriction) ||
            !Optional(root, "hardHeight", kHardHeight, d.hardHeight) ||
            !Pair(root, "roughness", kRoughness, d.roughness) ||
            !Pair(root, "checkpointEvery", kCheckpointEvery, d.checkpointEvery))
            return std::nullopt;
        if (!Sections(root["sections"], d)) return std::nullopt;
        return d;
    }

    Failure failure() const { return failure_; }

  private:
    // Records the fault and returns an empty optional, so Read can fail in one statement; Refuse
    // does the same for the bool helpers. A false from a helper therefore means the fault is
    // already recorded, and callers just pass it on.
    std::nullopt_t Fail(std::string pointer, std::string what) {
        failure_ = {std::move(pointer), std::move(what)};
        return std::nullopt;
    }
    bool Refuse(std::string pointer, std::string what) {
        Fail(std::move(pointer), std::move(what));
        return false;
    }

    // Every member of `object` is one of `known`, and every one of `required` is there.
    bool Fields(const std::string& at, const json& object,
                std::initializer_list<const char*> known,
                std::initializer_list<const char*> required) {
        for (const auto& [key, value] : object.items()) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || key == k;
            if (!isKnown) return Refuse(at + "/" + key, "unknown field");
        }
        // A missing member has no place of its own, so the fault points at the object that lacks
        // it.
        for (const char* r : required)
            if (!object.contains(r)) return Refuse(at, fmt::format("the field \"{}\" is missing", r));
        return true;
    }

    bool Title(const json& v, std::string& out) {
        if (!v.is_string()) return Refuse("/title", "must be text");
        out = v.get<std::string>();
        if (out.empty()) return Refuse("/title", "must not be empty");
        if (out.size() > kMaxTitleBytes)
            return Refuse("/title", fmt::format("longer than {} bytes", kMaxTitleBytes));
        // The unsigned type matters: as signed chars, the bytes of non-ASCII letters would be
        // negative and count as control characters.
        for (unsigned char c : out)
            if (c < 0x20 || c == 0x7f) return Refuse("/title", "holds a control character");
        return true;
    }

    bool Integer(const std::string& at, const json& v, Range r, long long& out) {
        if (!v.is_number_integer()) return Refuse(at, "must be a whole number");
        // Values above the signed 64-bit range are held as unsigned, and reading them as long long
        // would turn them negative. As doubles both kinds compare properly, and the ranges in use
        // are small enough for the value to come back exactly.
        const double x = v.is_number_unsigned() ? static_cast<double>(v.get<unsigned long long>())
                                                : static_cast<double>(v.get<long long>());
        if (x < r.lo || x > r.hi)
            return Refuse(at, fmt::format("{} is out of range {} to {}", v.dump(), Number(r.lo),
                                          Number(r.hi)));
        out = static_cast<long long>(x);
        return true;
    }

    bool Real(const std::string& at, const json& v, Range r, float& out) {
        if (!v.is_number()) return Refuse(at, "must be a number");
        const double x = v.get<double>();
        if (!std::isfinite(x) || x < r.lo || x > r.hi)
            return Refuse(at, fmt::format("{} is out of range {} to {}", v.dump(), Number(r.lo),
                                          Number(r.hi)));
        out = static_cast<float>(x);
        return true;
    }

    // An absent key counts as success and leaves `out` alone, which is how the defaults survive.
    // It serves members of the root object only, as the pointer it builds shows.
    bool Optional(const json& object, const char* key, Range r, float& out) {
        return !object.contains(key) || Real(std::string("/") + key, object[key], r, out);
    }

    // Easy goes to index 0 and hard to index 1, the order the planner picks them in. Once the pair
    // is given, both halves are required. A bad hard value can leave out[0] changed, but Read then
    // returns no design at all.
    bool Pair(const json& object, const char* key, Range r, float (&out)[2]) {
        if (!object.contains(key)) return true;
        const std::string at = std::string("/") + key;
        const json& v = object[key];
        if (!v.is_object()) return Refuse(at, "must be an object with \"easy\" and \"hard\"");
        if (!Fields(at, v, {"easy", "hard"}, {"easy", "hard"})) return false;
        return Real(at + "/easy", v["easy"], r, out[0]) && Real(at + "/hard", v["hard"], r, out[1]);
    }

    // Matches the exact spelling, case included; a value that is not text gets the same message as
    // an unknown name.
    template <class T, std::size_t N>
    bool Name(const std::string& at, const json& v,
              const std::array<std::pair<T, const char*>, N>& table, T& out) {
        if (v.is_string())
            for (const auto& [value, name] : table)
                if (v.get<std::string>() == name) {
                    out = value;
                    return true;
                }
        return Refuse(at, "must be one of " + Names(table));
    }

    bool Sections(const json& v, MapDesign& d) {
        if (!v.is_array()) return Refuse("/sections", "must be a list of sections");
        if (v.empty()) return Refuse("/sections", "a track needs at least one section");
        if (v.size() > static_cast<std::size_t>(kMaxSections))
            return Refuse("/sections", fmt::format("{} sections; at most {}", v.size(), kMaxSections));
        double laid[2] = {0.0, 0.0};
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = "/sections/" + std::to_string(i);
            const json& s = v[i];
            if (!s.is_object()) return Refuse(at, "a section is an object");
            if (!Fields(at, s, {"shape", "length", "height", "param", "extras", "variant"},
                        {"shape", "length"}))
                return false;
            Section out;
            if (!Name(at + "/shape", s["shape"], kShapes, out.shape)) return false;
            if (!Real(at + "/length", s["length"], kLength, out.length)) return false;
            if (s.contains("height") && !Real(at + "/height", s["height"], kHeight, out.height))
                return false;
            if (s.contains("param") && !Real(at + "/param", s["param"], kParam, out.param))
                return false;
            if (s.contains("extras") && !Extras(at + "/extras", s["extras"], out.extras))
                return false;
            if (s.contains("variant") && !Name(at + "/variant", s["variant"], kVariants, out.only))
                return false;
            for (int k = 0; k < 2; ++k) {
                // Easy (0) skips HardOnly sections and hard (1) skips EasyOnly ones, while a
                // shared section adds to both sums. Ten sections of 500 m come to exactly 5000 and
                // pass; one more is refused, at its own length field.
                if (out.only == (k == 0 ? Variant::HardOnly : Variant::EasyOnly)) continue;
                laid[k] += out.length;
                if (laid[k] > kMaxLength)
                    return Refuse(at + "/length",
                                  fmt::format("the {} track passes {} m here", k ? "hard" : "easy",
                                              Number(kMaxLength)));
            }
            d.sections.push_back(out);
        }
        return true;
    }

    // Each name sets its bit: ["coins", "crates"] gives 1 | 8 = 9, and another "coins" after them
    // is refused because 9 & 1 is not zero.
    bool Extras(const std::string& at, const json& v, unsigned& out) {
        if (!v.is_array()) return Refuse(at, "must be a list of " + Names(kExtras));
        out = extras::kNone;
        for (std::size_t i = 0; i < v.size(); ++i) {
            unsigned bit = 0;
            const std::string item = at + "/" + std::to_string(i);
            if (!Name(item, v[i], kExtras, bit)) return false;
            if (out & bit) return Refuse(item, "listed twice");
            out |= bit;
        }
        return true;
    }

    const LocatedJson& doc_;
    Failure failure_;
};

// "/sections/3/length" -> "sections[3].length".
std::string FieldName(const std::string& pointer) {
    std::string out;
    std::size_t at = 0;
    while (at < pointer.size()) {
        // In "/sections/3/length", `at` stops on the slashes at 0, 9 and 11, which gives
        // "sections", "3" and "length". The last find has no slash left to meet, and min turns its
        // result into the end of the text.
        const std::size_t next = std::min(pointer.find('/', at + 1), pointer.size());
        std::string token = pointer.substr(at + 1, next - at - 1);
        for (std::size_t p; (p = token.find("~1")) != std::string::npos;) token.replace(p, 2, "/");
        for (std::size_t p; (p = token.find("~0")) != std::string::npos;) token.replace(p, 2, "~");
        // A token of digits alone is shown as a list index in brackets, anything else as a member
        // name after a dot.
        const bool index = !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
        out += index ? "[" + token + "]" : (out.empty() ? "" : ".") + token;
        at = next;
    }
    return out;
}

// A value with no entry in the table gets the table's first name.
template <class T, std::size_t N>
const char* NameOf(const std::array<std::pair<T, const char*>, N>& table, T value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return table[0].second;
}

// For a float, fmt prints the shortest text that reads back as the same float: 0.9f gives 0.9,
// where widening it to double first would give 0.8999999761581421.
std::string Real(float v) {
    return fmt::format("{}", v);
}

}  // namespace

std::string Error::Text() const {
    return field.empty() ? fmt::format("{}:{}:{}: {}", file, line, column, what)
                         : fmt::format("{}:{}:{}: {}: {}", file, line, column, field, what);
}

// Malformed JSON fails in ReadLocatedJson, which reports its own place; well-formed JSON with
// wrong content fails in the Reader, and its place is looked up from the pointer. The file name in
// `error` is filled in even on success, so ok() is what tells the two outcomes apart.
Loaded Parse(std::string_view text, std::string_view file) {
    Loaded out;
    out.error.file = std::string(file);
    if (text.size() > kMaxBytes) {
        out.error.line = out.error.column = 1;
        out.error.what = fmt::format("{} bytes; a track file holds at most {}", text.size(), kMaxBytes);
        return out;
    }
    JsonRead read = ReadLocatedJson(text, kMaxDepth);
    if (!read.json) {
        out.error.line = read.failure.place.line;
        out.error.column = read.failure.place.column;
        out.error.field = FieldName(read.failure.pointer);
        out.error.what = read.failure.what;
        return out;
    }
    Reader reader(*read.json);
    out.design = reader.Read();
    if (!out.design) {
        const Failure f = reader.failure();
        const JsonPlace place = read.json->PlaceOf(f.pointer);
        out.error.line = place.line;
        out.error.column = place.column;
        out.error.field = FieldName(f.pointer);
        out.error.what = f.what;
    }
    return out;
}

Loaded Load(const std::filesystem::path& path) {
    Loaded out;
    out.error.file = path.string();
    out.error.line = out.error.column = 1;
    std::error_code ec;
    // Asking for the size first avoids pulling a huge file into memory; Parse tests it again on
    // the bytes really read.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        out.error.what = "cannot read the file: " + ec.message();
        return out;
    }
    if (size > kMaxBytes) {
        out.error.what = fmt::format("{} bytes; a track file holds at most {}", size, kMaxBytes);
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file marks the stream `text` as failed, not `in`, so it goes on to Parse as empty
    // text.
    if (!in && !in.eof()) {
        out.error.what = "cannot read the file";
        return out;
    }
    Loaded parsed = Parse(text.str(), path.string());
    parsed.text = std::move(text).str();
    return parsed;
}

std::string Write(const MapDesign& d) {
    std::string out = "{\n";
    out += fmt::format("  \"format\": {},\n", kFormat);
    // dump adds the quotes and escapes any quote or backslash inside the title.
    out += fmt::format("  \"title\": {},\n", json(d.title).dump());
    out += fmt::format("  \"world\": {},\n", d.world);
    out += fmt::format("  \"seed\": {},\n", d.seed);
    out += fmt::format("  \"gravity\": {},\n", Real(d.gravity));
    out += fmt::format("  \"groundFriction\": {},\n", Real(d.groundFriction));
    out += fmt::format("  \"roughness\": {{\"easy\": {}, \"hard\": {}}},\n", Real(d.roughness[0]),
                       Real(d.roughness[1]));
    out += fmt::format("  \"hardHeight\": {},\n", Real(d.hardHeight));
    out += fmt::format("  \"checkpointEvery\": {{\"easy\": {}, \"hard\": {}}},\n",
                       Real(d.checkpointEvery[0]), Real(d.checkpointEvery[1]));
    out += "  \"sections\": [\n";
    for (std::size_t i = 0; i < d.sections.size(); ++i) {
        const Section& s = d.sections[i];
        std::string extrasList;
        for (const auto& [bit, name] : kExtras)
            if (s.extras & bit) extrasList += (extrasList.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        // Doubled braces print as single ones. The last section gets no comma, since JSON allows
        // none before the closing bracket.
        out += fmt::format(
            "    {{\"shape\": \"{}\", \"length\": {}, \"height\": {}, \"param\": {}, \"extras\": [{}], "
            "\"variant\": \"{}\"}}{}\n",
            NameOf(kShapes, s.shape), Real(s.length), Real(s.height), Real(s.param), extrasList,
            NameOf(kVariants, s.only), i + 1 < d.sections.size() ? "," : "");
    }
    out += "  ]\n}\n";
    return out;
}

std::optional<Error> Check(const MapDesign& design, std::string_view file) {
    Loaded back = Parse(Write(design), file);
    if (!back.ok()) return back.error;
    return std::nullopt;
}

}  // namespace dw::trackfile
