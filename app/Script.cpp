/*
 * Turns script text into a list of commands, or into one error message. Each line is cut at '#',
 * trimmed and split into a verb and the rest; the branch for that verb checks the rest and fills
 * one ScriptCommand, which joins the list only once it has passed. The helpers work on views into
 * the current line, so text that must outlive the line is copied into the command. The first bad
 * line ends the parse and empties the list, so a caller gets the whole script or none of it.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/input/VirtualPad.h"
#include "state/DateText.h"

namespace dw {
namespace {

// The carriage return is in the set because getline leaves it at the end of a CRLF line. A string
// of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits off the first word; `rest` gets what follows, trimmed.
std::string_view Word(std::string_view s, std::string_view& rest) {
    s = Trim(s);
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) {
        rest = {};
        return s;
    }
    rest = Trim(s.substr(space));
    return s.substr(0, space);
}

// The number must fill the whole of `s`: "3x", "1.5" read as an int, a leading "+" or blank, an
// empty string and a value too large for T all give false.
template <class T>
bool Number(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

// Quotes come off only as a pair; a lone quote character is shorter than two and stays as it is.
std::string Unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

enum class OffsetCheck { Good, Malformed, OutOfRange };

// "+3h", "+90m", "+45s", "+2d" (a leading "-" moves back). The amount is plain decimal
// digits with an optional fraction and exponent: no second sign, no "nan" or "inf". An
// offset longer than the whole calendar the game's dates can hold (years 1 to 9999)
// could only ever land outside it, so it is refused here rather than at run time.
OffsetCheck ClockOffset(std::string_view s, TimeSpan& span) {
    // Three characters is the least that holds a sign, a digit and a unit, as in "+3h"; it also
    // means `digits` below has a first character to look at.
    if (s.size() < 3 || (s[0] != '+' && s[0] != '-')) return OffsetCheck::Malformed;
    const std::string_view digits = s.substr(1, s.size() - 2);
    // from_chars would itself take "-3" or "inf", so the first character is checked to turn away
    // "+-3h" and "+infh".
    if (!(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.'))
        return OffsetCheck::Malformed;
    double amount = 0;
    if (!Number(digits, amount)) return OffsetCheck::Malformed;
    int64_t unit = 0;
    switch (s.back()) {
        case 'h': unit = TicksPerHour; break;
        case 'm': unit = TicksPerMinute; break;
        case 's': unit = TicksPerSecond; break;
        case 'd': unit = TicksPerDay; break;
        default: return OffsetCheck::Malformed;
    }
    // The amount has no sign of its own here, so one upper bound covers both directions and the
    // sign is put on last: "-1.5h" becomes 1.5 times TicksPerHour, then negated.
    const double ticks = amount * static_cast<double>(unit);
    if (!std::isfinite(ticks) || ticks > static_cast<double>(DateTime::MaxTicks))
        return OffsetCheck::OutOfRange;
    span = TimeSpan::FromTicks(std::llround(s[0] == '-' ? -ticks : ticks));
    return OffsetCheck::Good;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    // Reads `raw` and `lineNo` as they stand at the call, so the message quotes the offending
    // line. Callers write `return fail(...), result`: the comma runs fail first, then returns the
    // result it has just filled.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNo) + ": " + why + ": " + std::string(Trim(raw));
        result.commands.clear();
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = raw;
        // The cut comes before quotes are looked at, so a '#' inside quotes starts a comment too.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        std::string_view rest;
        const std::string_view verb = Word(line, rest);
        ScriptCommand c;
        // Blank and comment lines were counted as well, so this is the line number an editor
        // shows.
        c.line = lineNo;
        using K = ScriptCommand::Kind;
        if (verb == "frames") {
            c.kind = K::Frames;
            if (!Number(rest, c.count) || c.count < 0) return fail("frames takes a whole number"), result;
        } else if (verb == "wait") {
            c.kind = K::Wait;
            if (!Number(rest, c.seconds) || c.seconds < 0) return fail("wait takes seconds"), result;
        } else if (verb == "key") {
            std::string_view keyName;
            const std::string_view action = Word(rest, keyName);
            if (action == "down") c.kind = K::KeyDown;
            else if (action == "up") c.kind = K::KeyUp;
            else if (action == "tap") c.kind = K::KeyTap;
            else return fail("key takes down, up or tap"), result;
            // The key name is all that follows the action, not just one word.
            c.key = KeyFromName(keyName);
            if (c.key == Key::Unknown) return fail("unknown key"), result;
        } else if (verb == "press" || verb == "release" || verb == "click") {
            c.kind = verb == "press" ? K::Press : verb == "release" ? K::Release : K::Click;
            // Quotes are optional and the path runs to the end of the line, so blanks inside it
            // are kept. An empty pair of quotes counts as no path.
            c.text = Unquote(rest);
            if (c.text.empty()) return fail(std::string(verb) + " takes an object path"), result;
        } else if (verb == "tap") {
            c.kind = K::Tap;
            std::string_view ys;
            const std::string_view xs = Word(rest, ys);
            // Extra words are caught here too: "tap 10 20 30" leaves "20 30" for Y, which is not a
            // number.
            if (!Number(xs, c.x) || !Number(ys, c.y)) return fail("tap takes X Y"), result;
        } else if (verb == "clock") {
            std::string_view arg;
            const std::string_view what = Word(rest, arg);
            if (what == "set") {
                c.kind = K::ClockSet;
                auto moment = ParseDateText(Unquote(arg));
                if (!moment) return fail("clock set takes \"MM/dd/yyyy HH:mm:ss\""), result;
                c.moment = *moment;
            } else {
                c.kind = K::ClockAdd;
                // Without "set", the first word is itself the offset, and anything after it makes
                // the line malformed.
                const OffsetCheck check = ClockOffset(what, c.span);
                if (check == OffsetCheck::Malformed || !arg.empty())
                    return fail("clock takes +Nh, +Nm, +Ns or set"), result;
                if (check == OffsetCheck::OutOfRange)
                    return fail("clock offset leaves the years 1 to 9999"), result;
            }
        } else if (verb == "shot") {
            c.kind = K::Shot;
            c.text = Unquote(rest);
            if (c.text.empty()) return fail("shot takes a file name"), result;
        } else if (verb == "type") {
            c.kind = K::Type;
            // Unlike paths and file names, the text needs its quotes, which lets it be empty or
            // begin and end with blanks. The size check stops a single quote character from
            // serving as both ends.
            if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
                return fail("type takes a quoted text"), result;
            c.text = Unquote(rest);
        } else if (verb == "size") {
            c.kind = K::Size;
            const auto x = rest.find('x');
            int w = 0, h = 0;
            // "800x600" splits at index 3 into 800 and 600; "800 x 600" is refused because of the
            // blanks. Both sides must lie in 1 to 16384, whole numbers a float holds exactly.
            if (x == std::string_view::npos || !Number(rest.substr(0, x), w) ||
                !Number(rest.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return fail("size takes WxH"), result;
            c.x = float(w);
            c.y = float(h);
        } else if (verb == "pad") {
            std::string_view button;
            const std::string_view action = Word(rest, button);
            if (action == "down") c.kind = K::PadDown;
            else if (action == "up") c.kind = K::PadUp;
            else return fail("pad takes down or up"), result;
            c.control = VirtualPad::ButtonFromName(button);
            if (c.control < 0) return fail("unknown pad button"), result;
        } else if (verb == "axis") {
            c.kind = K::Axis;
            std::string_view value;
            const std::string_view name = Word(rest, value);
            c.control = VirtualPad::AxisFromName(name);
            if (c.control < 0) return fail("unknown pad axis"), result;
            const bool trigger = VirtualPad::IsTrigger(c.control);
            // The finite check matters for "nan", which compares false against both bounds and
            // would otherwise pass.
            if (!Number(value, c.x) || !std::isfinite(c.x) || c.x > 1.f || c.x < (trigger ? 0.f : -1.f))
                return fail(trigger ? "a trigger takes 0 to 1" : "a stick axis takes -1 to 1"), result;
        } else if (verb == "quit") {
            c.kind = K::Quit;
            if (!rest.empty()) return fail("quit takes nothing"), result;
        } else {
            return fail("unknown command"), result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace dw
