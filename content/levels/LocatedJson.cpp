/*
 * Builds a JSON tree from parse events and records beside it a line and column for the values,
 * keyed by JSON pointer. The iterator that feeds the parser and the builder that receives its
 * events share one byte count, which is how an event learns its position. Open containers wait on
 * an explicit stack, whose top decides where the next value goes. The first problem met is kept
 * and ends the parse; otherwise the finished document is moved out to the caller.
 */
#include "content/levels/LocatedJson.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace dw {
namespace {

using nlohmann::json;

// Reads the text through the JSON library while counting how far it has read, so each
// event of the parse knows where in the text it happened.
struct CountingIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char* base = nullptr;
    // One counter serves all copies of the iterator. It is only ever raised, so advancing a copy
    // that lags behind cannot wind it back.
    std::size_t* read = nullptr;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        *read = std::max(*read, static_cast<std::size_t>(at - base));
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& o) const { return at == o.at; }
    bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

// An event returns true to go on or false to stop the parse, and `failure_` is filled before any
// false. The text and the counter belong to the caller and must outlive the builder.
class Builder : public nlohmann::json_sax<json> {
  public:
    Builder(std::string_view text, const std::size_t& read, int maxDepth)
        : text_(text), read_(read), maxDepth_(maxDepth) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(std::move(v)); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        Frame& top = stack_.back();
        // The key's opening quote: back from its closing quote, past escaped quotes.
        std::size_t close = read_ == 0 ? 0 : read_ - 1, open = close;
        // In `{"a\"b":1}` the closing quote is byte 6. The quote at 4 has one backslash before it,
        // an odd number, so it is part of the key; the one at 1 has none and opens it.
        while (open > 0) {
            --open;
            if (text_[open] != '"') continue;
            std::size_t slashes = 0;
            while (open > slashes && text_[open - 1 - slashes] == '\\') ++slashes;
            if (slashes % 2 == 0) break;
        }
        keyPlace_ = PlaceAt(text_, open);
        if (top.node->contains(k)) {
            // Fail notes the closing quote and the enclosing object, so both are then replaced to
            // name the repeated key itself.
            Fail("\"" + k + "\" appears twice");
            failure_.place = keyPlace_;
            failure_.pointer = top.pointer + "/" + Token(k);
            return false;
        }
        top.key = k;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        if (failed_) return false;
        // Keeps what follows the first colon and space after "parse error". A message without
        // those words, such as the one for a number out of range, stays whole.
        std::string what = ex.what();
        // The library's message names its own place; ours comes from the position.
        if (auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos)
            what = what.substr(colon + 2);
        // The library counts positions from 1, hence the step back to a byte offset.
        failure_ = {PlaceAt(text_, position == 0 ? 0 : position - 1), CurrentPointer(),
                    "not valid JSON: " + what};
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    JsonFailure failure() const { return failure_; }
    LocatedJson Take() { return std::move(doc_); }

  private:
    // `node` points into the tree being built. It stays valid because a parent gains no further
    // element until its open child is closed, so the array holding that child cannot reallocate
    // meanwhile.
    struct Frame {
        json* node;
        std::string pointer;
        std::string key;
    };

    // Escapes a key for a JSON pointer.
    static std::string Token(const std::string& key) {
        std::string out;
        // One pass, so the tildes it adds are not escaped again: `a/b~c` becomes `a~1b~0c`.
        for (char c : key) {
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
        return out;
    }

    std::string CurrentPointer() const {
        if (stack_.empty()) return "";
        const Frame& top = stack_.back();
        if (top.node->is_object())
            return top.key.empty() ? top.pointer : top.pointer + "/" + Token(top.key);
        // An array's size is the index of its next element: with three elements in `/sections`,
        // the one being read is `/sections/3`.
        return top.pointer + "/" + std::to_string(top.node->size());
    }

    // Puts `v` where the parse is, returning the slot it went into.
    json* Put(json&& v, JsonPlace place) {
        // Taken before the insertion, which grows the array or clears the key and so would change
        // the answer.
        const std::string pointer = CurrentPointer();
        json* slot = nullptr;
        if (stack_.empty()) {
            doc_.root = std::move(v);
            slot = &doc_.root;
        } else if (Frame& top = stack_.back(); top.node->is_object()) {
            slot = &(*top.node)[top.key];
            *slot = std::move(v);
            // A key is followed directly by its value, so this still holds the right key's place
            // however deeply objects nest.
            place = keyPlace_;
            top.key.clear();
        } else {
            top.node->push_back(std::move(v));
            slot = &top.node->back();
        }
        doc_.places[pointer] = place;
        return slot;
    }

    bool Value(json v) {
        // Scalars are reported once read; the place of the value's first byte is not
        // known, so an array element points at where its token ended.
        Put(std::move(v), PlaceAt(text_, read_ == 0 ? 0 : read_ - 1));
        return true;
    }

    bool Open(json container) {
        // With a limit of 2, `[[` is accepted and a third bracket fails, as two frames are already
        // open.
        if (static_cast<int>(stack_.size()) >= maxDepth_)
            return Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        const std::string pointer = CurrentPointer();
        json* slot = Put(std::move(container), PlaceAt(text_, read_ == 0 ? 0 : read_ - 1));
        stack_.push_back({slot, pointer, {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    bool Fail(std::string what) {
        failure_ = {PlaceAt(text_, read_ == 0 ? 0 : read_ - 1), CurrentPointer(), std::move(what)};
        failed_ = true;
        return false;
    }

    std::string_view text_;
    const std::size_t& read_;
    int maxDepth_;
    LocatedJson doc_;
    std::vector<Frame> stack_;
    JsonPlace keyPlace_;
    JsonFailure failure_;
    bool failed_ = false;
};

}  // namespace

JsonPlace PlaceAt(std::string_view text, std::size_t offset) {
    JsonPlace p;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

JsonPlace LocatedJson::PlaceOf(const std::string& pointer) const {
    std::string p = pointer;
    for (;;) {
        if (auto it = places.find(p); it != places.end()) return it->second;
        if (p.empty()) return {};
        // Drops the last segment, so `/sections/3/length` falls back to `/sections/3`, then
        // `/sections`, then the root. A pointer that isn't empty must start with a slash: without
        // one `rfind` finds nothing and `erase` throws.
        p.erase(p.rfind('/'));
    }
}

JsonRead ReadLocatedJson(std::string_view text, int maxDepth) {
    std::size_t read = 0;
    Builder builder(text, read, maxDepth);
    CountingIterator first{text.data(), text.data(), &read};
    CountingIterator last{text.data() + text.size(), text.data(), &read};
    // The final `true` makes the parse strict: anything but whitespace after the root value is an
    // error.
    const bool ok = json::sax_parse(first, last, &builder, json::input_format_t::json, true);
    if (!ok || builder.failed()) {
        JsonFailure f = builder.failure();
        // Covers a parse that stops without the builder having noted a reason.
        if (!builder.failed()) f = {PlaceAt(text, read), "", "not valid JSON"};
        return {std::nullopt, f};
    }
    return {builder.Take(), {}};
}

}  // namespace dw
