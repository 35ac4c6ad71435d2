#pragma once
// Reads a line of text a word at a time, as `std::istream >>` reads words:
// blanks (spaces and tabs) separate them. A number must be the whole word.
// Once a read fails every later read fails too, so `read(a, b)` is false when
// any of them could not be read. Free of iostreams: they and the locales they
// bring are a large part of the browser build's download.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}

    bool next(std::string& word) {
        std::string_view w;
        if (!take(w)) return false;
        word.assign(w);
        return true;
    }

    // A finite decimal (or exponent) number, a sign allowed.
    bool next(float& value) {
        std::string_view w;
        if (!take(w)) return false;
        const std::string word(w);
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        if (end != word.c_str() + word.size() || !std::isfinite(v)) return fail();
        value = v;
        return true;
    }

    // A decimal int, a sign allowed.
    bool next(int& value) {
        std::string_view w;
        if (!take(w)) return false;
        size_t i = w[0] == '+' || w[0] == '-' ? 1 : 0;
        if (i == w.size()) return fail();
        long long v = 0;
        for (; i < w.size(); ++i) {
            if (w[i] < '0' || w[i] > '9') return fail();
            v = v * 10 + (w[i] - '0');
            if (v > 2147483648LL) return fail();
        }
        if (w[0] == '-') v = -v;
        if (v > 2147483647LL) return fail();
        value = int(v);
        return true;
    }

    // Reads each in turn; false when any could not be read.
    template <class... T>
    bool read(T&... values) {
        return (next(values) && ...);
    }

    // Whether a word is left.
    bool more() {
        skipBlanks();
        return !failed_ && at_ < text_.size();
    }

    // The text after the words read so far, up to the end of its line, as it stands
    // (the blanks before it included).
    std::string rest() const {
        const std::string_view r = text_.substr(at_);
        return std::string(r.substr(0, r.find('\n')));
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipBlanks() {
        while (at_ < text_.size() && blank(text_[at_])) ++at_;
    }
    bool fail() {
        failed_ = true;
        return false;
    }
    bool take(std::string_view& word) {
        if (failed_) return false;
        skipBlanks();
        if (at_ == text_.size()) return fail();
        const size_t from = at_;
        while (at_ < text_.size() && !blank(text_[at_])) ++at_;
        word = text_.substr(from, at_ - from);
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace engine
