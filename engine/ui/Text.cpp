/*
 * Turns a UI string into measured lines and draws them as textured quads. Text is parsed into
 * styled segments, cut into tokens measured through the engine's texture cache, broken into lines,
 * and gathered into runs of one style; with best fit the whole chain repeats at smaller sizes
 * until the result fits. Layout works in output pixels, while emit() divides by the canvas scale
 * to get back to canvas units. The last layout is kept with a key of its text and inputs, so
 * drawing an unchanged text costs only a comparison. Colour, alignment and shadow are applied at
 * draw time and stay out of that key.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/TextureCache.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

struct Style {
    // In output pixels, with the canvas scale and any best-fit shrink already applied.
    int px;
    bool bold, italic;
    Color color;
    // Set only by a colour tag. While it is false emit() draws with the graphic's own colour and
    // ignores the colour stored here, so a tint change needs no new layout.
    bool hasColor;
};

struct Segment {
    std::string text;
    Style style;
};

// Accepts six digits (RRGGBB) or eight (RRGGBBAA), with or without a leading '#'. On any other
// length or character it returns false and leaves `out` as it was. "#FF000080" gives full red with
// alpha 128/255, about 0.5.
bool parseHex(const std::string& s, Color& out) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    unsigned v = 0;
    for (char ch : h) {
        v <<= 4;
        if (ch >= '0' && ch <= '9')
            v |= unsigned(ch - '0');
        else if (ch >= 'a' && ch <= 'f')
            v |= unsigned(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F')
            v |= unsigned(ch - 'A' + 10);
        else
            return false;
    }
    if (h.size() == 6)
        out = Color::rgb(v);
    else
        out = {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
               (v & 0xFF) / 255.f};
    return true;
}

// Splits rich text into styled segments. Unknown or malformed tags stay as text.
std::vector<Segment> parse(const std::string& text, bool rich, Style base, float scale) {
    std::vector<Segment> out;
    // The bottom entry is the base style and stays there, so stack.back() is valid even after
    // surplus closing tags.
    std::vector<Style> stack{base};
    std::string cur;
    // Must run before the stack changes, because the collected characters belong to the style that
    // was on top while they were read.
    auto flush = [&] {
        if (!cur.empty()) out.push_back({cur, stack.back()});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Style s = stack.back();
                bool ok = true, push = true;
                // The literal "<" joins the current text without a flush, so it is not read again
                // as the start of a tag and does not split the segment.
                if (tag == "lt") {
                    cur += '<';
                    i = close + 1;
                    continue;
                }
                if (tag == "b")
                    s.bold = true;
                else if (tag == "i")
                    s.italic = true;
                else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    double v = std::strtod(tag.c_str() + 5, &end);
                    // A size must begin with a positive number. It is scaled like the base size,
                    // so tagged text shrinks along with the rest: size=40 at canvas scale 2 and
                    // shrink 0.5 gives 40 pixels.
                    if (end == tag.c_str() + 5 || v <= 0)
                        ok = false;
                    else
                        s.px = std::max(1, int(std::lround(v * scale)));
                } else if (tag.rfind("color=", 0) == 0) {
                    ok = parseHex(tag.substr(6), s.color);
                    s.hasColor = ok;
                } else if (tag == "/b" || tag == "/i" || tag == "/size" || tag == "/color") {
                    // A closing tag undoes the most recent opening tag whatever its name, so tags
                    // are expected to nest properly.
                    push = false;
                } else {
                    ok = false;
                }
                if (ok) {
                    flush();
                    if (push)
                        stack.push_back(s);
                    else if (stack.size() > 1)
                        stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached for plain characters and for a '<' that opens no known tag. Only that one
        // character is taken, so a real tag further on is still found.
        cur += text[i++];
    }
    flush();
    return out;
}

}  // namespace

// Only '<' needs replacing, since parse() looks for '>' only after a '<'. A name typed as "<b>"
// becomes "<lt>b>", which parse() turns back into the visible characters "<b>". The result is
// meant for a text with richText on.
std::string escapeRichText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            out += "<lt>";
        else
            out += c;
    }
    return out;
}

namespace {

// One word with the spaces after it, or a line break, in the style it is drawn in.
struct Token {
    std::string text;
    Style style;
    // In pixels, including the spaces after the word.
    float width = 0;
    bool lineBreak = false;
    bool spaceOnly = false;
    // Punctuation that never starts a line (the ":" or "?" that French sets after a space).
    bool gluedToPrevious = false;
};

// The token must be exactly one of the marks once its trailing spaces are gone: "? " matches,
// "Who?" does not. Marks are compared as strings because some take several bytes in UTF-8.
bool isGluedPunctuation(const std::string& word) {
    static const char* const marks[] = {":", ";", "!", "?", "»", "%", "\u203a"};
    size_t end = word.find_last_not_of(' ');
    if (end == std::string::npos) return false;
    const std::string w = word.substr(0, end + 1);
    for (const char* m : marks)
        if (w == m) return true;
    return false;
}

std::vector<Token> tokenize(const std::vector<Segment>& segs, TextureCache& tc) {
    std::vector<Token> out;
    for (auto& seg : segs) {
        const std::string& s = seg.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                Token t;
                t.style = seg.style;
                t.lineBreak = true;
                out.push_back(std::move(t));
                ++i;
                continue;
            }
            // Bytes are compared singly, which cannot cut a UTF-8 character: space, line break and
            // hyphen never occur inside a multi-byte sequence.
            size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\n') {
                ++j;
                // A hyphen inside a word may end a line too ("Fan-" / "page"), but not one
                // between digits: a date ("02-01-2027") or a range stays whole.
                auto digit = [](char c) { return c >= '0' && c <= '9'; };
                // Requiring j - 1 > i leaves a leading hyphen attached to its word ("-5") and also
                // guarantees that s[j - 2] lies within this token.
                if (s[j - 1] == '-' && j - 1 > i && j < s.size() && s[j] != ' ' && s[j] != '\n' &&
                    !(digit(s[j - 2]) && digit(s[j])))
                    break;
            }
            while (j < s.size() && s[j] == ' ') ++j;
            Token t;
            t.text = s.substr(i, j - i);
            t.style = seg.style;
            t.width = float(tc.measure(t.text, {seg.style.px, seg.style.bold, seg.style.italic}));
            t.spaceOnly = t.text.find_first_not_of(' ') == std::string::npos;
            t.gluedToPrevious = isGluedPunctuation(t.text);
            out.push_back(std::move(t));
            i = j;
        }
    }
    return out;
}

// Where each line starts: indices into the tokens. Lines that begin after a line break are
// marked as paragraph starts.
struct Breaks {
    // A line's range reaches to the next line's start, so a line break token belongs to the end of
    // the line it closes. A break at the very end adds a start equal to the token count, which is
    // an empty last line.
    std::vector<size_t> start;
    std::vector<bool> paragraph;
};

Breaks breakLines(const std::vector<Token>& tokens, float pixelWidth, bool wrap) {
    Breaks b;
    // There is at least one line, even without tokens.
    b.start.push_back(0);
    b.paragraph.push_back(false);
    float lineW = 0;
    bool lineEmpty = true;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.lineBreak) {
            b.start.push_back(k + 1);
            b.paragraph.push_back(true);
            lineW = 0;
            lineEmpty = true;
            continue;
        }
        // Trailing spaces do not count at a wrap.
        if (wrap && pixelWidth > 0 && !lineEmpty && lineW + t.width > pixelWidth + 0.5f &&
            !t.spaceOnly && !t.gluedToPrevious) {
            // An overfull line is closed before the current word. In a width of 100, words of 60,
            // 30 and 20 put the first two on one line (90) and the third on the next (110 is too
            // much). A word wider than the box still gets its line, because an empty line is never
            // closed here.
            b.start.push_back(k);
            b.paragraph.push_back(false);
            lineW = 0;
            lineEmpty = true;
        }
        // Leading spaces take no room; fit() drops them from the line in the same way, and the two
        // must agree.
        if (lineEmpty && t.spaceOnly) continue;
        lineW += t.width;
        lineEmpty = false;
    }
    return b;
}

// The words (tokens with more than spaces) of tokens [from, to).
int wordsIn(const std::vector<Token>& tokens, size_t from, size_t to) {
    int n = 0;
    for (size_t k = from; k < to; ++k)
        if (!tokens[k].spaceOnly && !tokens[k].lineBreak) ++n;
    return n;
}

float widthOf(const std::vector<Token>& tokens, size_t from, size_t to) {
    float w = 0;
    for (size_t k = from; k < to; ++k)
        if (!tokens[k].lineBreak) w += tokens[k].width;
    return w;
}

// A paragraph whose wrapped last line holds a single word takes the word before it down too,
// when the line before keeps at least two words and the last line still fits.
void avoidOrphans(const std::vector<Token>& tokens, Breaks& b, float pixelWidth) {
    const size_t lines = b.start.size();
    for (size_t l = 1; l < lines; ++l) {
        const bool lastOfParagraph = l + 1 == lines || b.paragraph[l + 1];
        // Only the last line of a paragraph that wrapped is considered; a line that itself starts
        // a paragraph has no earlier line to borrow from.
        if (!lastOfParagraph || b.paragraph[l]) continue;
        // The line runs to the next paragraph's break, or to the end.
        const size_t lineEnd = l + 1 < lines ? b.start[l + 1] - 1 : tokens.size();
        if (wordsIn(tokens, b.start[l], lineEnd) != 1) continue;
        // The last word of the line before, and whatever is glued to it, moves down.
        size_t from = b.start[l];
        // Walks back past spaces and glued marks to the word they follow, so punctuation does not
        // get separated from it. "one two three" / "four" becomes "one two" / "three four", while
        // "one two" / "three" stays, as only one word would remain above.
        size_t k = from;
        while (k > b.start[l - 1]) {
            --k;
            if (!tokens[k].spaceOnly && !tokens[k].gluedToPrevious) break;
        }
        if (wordsIn(tokens, b.start[l - 1], k) < 2) continue;
        if (widthOf(tokens, k, lineEnd) > pixelWidth + 0.5f) continue;
        b.start[l] = k;
    }
}

}  // namespace

Text::LayoutInputs Text::layoutInputs(float pixelWidth, float scale, float rectHeight,
                                      float startShrink) const {
    LayoutInputs in;
    in.fontSize = fontSize;
    in.bold = bold;
    in.italic = italic;
    in.wrap = wrap;
    in.richText = richText;
    in.bestFit = bestFit;
    in.pixelWidth = int(pixelWidth);
    in.scale = scale;
    in.lineSpacing = lineSpacing;
    in.paragraphSpacing = paragraphSpacing;
    in.maxWrapLines = maxWrapLines;
    in.minFitScale = minFitScale;
    // Height and starting size enter the key only for best fit, so a change of height alone does
    // not lay out other texts again.
    if (bestFit) {
        in.rectHeight = int(rectHeight * scale);
        in.startShrink = startShrink;
    }
    return in;
}

// On a mismatch the key is updated at once, before the new result exists. The caller must
// therefore compute and store that result straight after a false, or the next call would take the
// old one for current.
bool Text::keep(LayoutKey& key, const LayoutInputs& inputs) const {
    if (key.valid && key.inputs == inputs && key.text == text_) return true;
    key.valid = true;
    key.text = text_;
    key.inputs = inputs;
    return false;
}

// The returned reference points to lines_, whose contents are replaced by the next call with a
// different text or inputs.
const std::vector<Text::Line>& Text::layout(Engine& engine, float pixelWidth, float scale,
                                            float rectHeight) {
    const float start = std::clamp(maxFitScale, 0.05f, 1.0f);
    if (keep(layoutKey_, layoutInputs(pixelWidth, scale, rectHeight, start))) return lines_;
    fitScale_ = fit(engine, pixelWidth, scale, rectHeight, start, lines_, fits_);
    return lines_;
}

// Starts from full size regardless of maxFitScale, so a limit lowered for a group does not feed
// back into the answer. It has its own key and scratch lines, leaving the layout used for drawing
// untouched.
float Text::naturalFitScale(Engine& engine, float pixelWidth, float scale, float rectHeight) {
    if (!bestFit) return 1;
    if (!keep(naturalKey_, layoutInputs(pixelWidth, scale, rectHeight, 1))) {
        std::vector<Line> scratch;
        bool fits = true;
        naturalFit_ = fit(engine, pixelWidth, scale, rectHeight, 1, scratch, fits);
    }
    return naturalFit_;
}

float Text::fit(Engine& engine, float pixelWidth, float scale, float rectHeight, float startShrink,
                std::vector<Line>& lines, bool& fits) const {
    TextureCache& tc = engine.textures();
    float maxH = rectHeight * scale;
    // Without best fit the floor equals the start, so the loop below runs once.
    const float floor =
        bestFit ? std::min(std::clamp(minFitScale, 0.05f, 1.0f), startShrink) : startShrink;

    for (float shrink = startShrink;; shrink -= 0.05f) {
        // Landing exactly on the floor makes the last pass end the loop, whether or not the text
        // fits there.
        if (shrink < floor) shrink = floor;
        // For a font size of 48 at canvas scale 2, the first pass uses 96 pixels and the next, at
        // 0.95, uses 91. Tokens are measured anew each pass because their widths depend on this
        // size.
        Style base{std::max(1, int(std::lround(fontSize * scale * shrink))), bold, italic,
                   Color::white(), false};
        const std::vector<Token> tokens =
            tokenize(parse(text_, richText, base, scale * shrink), tc);
        // A one-line label that does not fit may take a second line before it shrinks.
        const bool wrapNow =
            wrap || (maxWrapLines > 1 && widthOf(tokens, 0, tokens.size()) > pixelWidth + 0.5f);
        Breaks breaks = breakLines(tokens, pixelWidth, wrapNow);
        if (wrapNow && pixelWidth > 0) avoidOrphans(tokens, breaks, pixelWidth);
        // Applies only to texts with wrap off. Lines made by explicit line breaks count towards
        // the limit too, and a limit of 0 or less means none.
        const bool tooManyLines =
            !wrap && maxWrapLines > 0 && int(breaks.start.size()) > maxWrapLines;

        lines.clear();
        bool overflow = tooManyLines;
        for (size_t l = 0; l < breaks.start.size(); ++l) {
            const size_t from = breaks.start[l];
            size_t to = l + 1 < breaks.start.size() ? breaks.start[l + 1] : tokens.size();
            Line line;
            line.gapAbove = breaks.paragraph[l] ? paragraphSpacing : 0;
            for (size_t t = from; t < to; ++t) {
                const Token& tok = tokens[t];
                if (tok.lineBreak) continue;
                if (line.runs.empty() && tok.spaceOnly) continue;
                // Breaking lines cannot help a token that is wider than the rect by itself; only a
                // smaller font can.
                if (tok.width > pixelWidth && pixelWidth > 0) overflow = true;
                const Style& st = tok.style;
                if (!line.runs.empty()) {
                    Run& r = line.runs.back();
                    if (r.pixelSize == st.px && r.bold == st.bold && r.italic == st.italic &&
                        r.hasColor == st.hasColor && r.color == st.color) {
                        r.text += tok.text;
                        // The joined string is measured as a whole because emit() draws the run as
                        // one texture, and the next run's x must follow that texture's width.
                        r.width = float(tc.measure(r.text, {st.px, st.bold, st.italic}));
                        line.width = r.x + r.width;
                        continue;
                    }
                }
                line.runs.push_back(Run{tok.text, st.px, st.bold, st.italic, st.color, st.hasColor,
                                        line.width, tok.width});
                line.width += tok.width;
            }
            lines.push_back(std::move(line));
        }
        float total = 0;
        for (auto& l : lines) {
            int h = 0;
            for (auto& r : l.runs) h = std::max(h, tc.lineHeight({r.pixelSize, r.bold, r.italic}));
            // A blank line has no run to take a height from, so it gets that of the base font.
            if (l.runs.empty()) h = tc.lineHeight({base.px, bold, italic});
            l.height = float(h) * lineSpacing;
            // gapAbove held a multiple of the line height until here and is in pixels from now on:
            // 0.5 on a 40 pixel line becomes 20.
            l.gapAbove *= float(h);
            // Strip trailing spaces from the width used for alignment.
            if (!l.runs.empty()) {
                Run& r = l.runs.back();
                size_t end = r.text.find_last_not_of(' ');
                std::string trimmed =
                    end == std::string::npos ? std::string() : r.text.substr(0, end + 1);
                // A run of nothing but spaces ends up empty, and emit() skips it.
                if (trimmed.size() != r.text.size()) {
                    r.text = trimmed;
                    r.width = float(tc.measure(r.text, {r.pixelSize, r.bold, r.italic}));
                    l.width = r.x + r.width;
                }
            }
            total += l.height + l.gapAbove;
        }
        // Checked after trimming, so spaces at a line's end do not count as overflow. The half
        // pixel absorbs rounding.
        for (auto& l : lines)
            if (pixelWidth > 0 && l.width > pixelWidth + 0.5f) overflow = true;
        // Height is judged only for best fit; other texts are checked for width and line count.
        fits = !overflow && (!bestFit || total <= maxH + 0.5f);
        if (!bestFit || shrink <= floor || (!overflow && total <= maxH + 0.5f)) return shrink;
    }
}

float Text::measuredWidth() const {
    if (text_.empty() || !Engine::exists()) return 0;
    Engine& eng = Engine::current();
    const float scale = eng.canvasScale();
    if (scale <= 0) return 0;
    // The size is rounded to whole pixels as in fit(), then the result goes back to canvas units:
    // 300 pixels at scale 1.5 is 200 units. Wrapping and best-fit shrinking are not considered.
    const FontStyle style{std::max(1, int(std::lround(fontSize * scale))), bold, italic};
    return float(eng.textures().measure(text_, style)) / scale;
}

void Text::emit(DrawContext& ctx) {
    Color c = effectiveColor(ctx);
    // Reset before the early return, so an invisible or empty text reports no drawn rect.
    drawnMin_ = drawnMax_ = {};
    if (c.a <= 0.003f || text_.empty()) return;
    Engine& eng = *ctx.engine;
    float s = eng.canvasScale();
    Vec2 mn = ctx.rectMin, mx = ctx.rectMax();
    const auto& lines = layout(eng, (mx.x - mn.x) * s, s, mx.y - mn.y);
    float totalPx = 0;
    for (auto& l : lines) totalPx += l.height + l.gapAbove;
    float total = totalPx / s;
    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, giving column 2
    // and row 1.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    // y points up, so lines are placed from the top downwards. A block 40 high centred in a rect
    // from 0 to 100 starts at 70 and ends at 30.
    float top = row == 0 ? mx.y : row == 1 ? (mn.y + mx.y + total) * 0.5f : mn.y + total;
    TextureCache& tc = eng.textures();
    bool first = true;
    for (auto& l : lines) {
        top -= l.gapAbove / s;
        float lw = l.width / s, lh = l.height / s;
        float left = col == 0 ? mn.x : col == 1 ? (mn.x + mx.x - lw) * 0.5f : mx.x - lw;
        float bottom = top - lh;
        if (lw > 0) {
            const Vec2 lo{left, bottom}, hi{left + lw, top};
            // The first visible line replaces the zero rect instead of joining it, otherwise the
            // local origin would always be included. Lines without width add nothing.
            drawnMin_ = first ? lo : Vec2{std::min(drawnMin_.x, lo.x), std::min(drawnMin_.y, lo.y)};
            drawnMax_ = first ? hi : Vec2{std::max(drawnMax_.x, hi.x), std::max(drawnMax_.y, hi.y)};
            first = false;
        }
        for (auto& r : l.runs) {
            if (r.text.empty()) continue;
            const auto& tex = tc.text(r.text, {r.pixelSize, r.bold, r.italic});
            if (!tex.texture) continue;
            float x0 = left + r.x / s;
            float w = float(tex.width) / s, h = float(tex.height) / s;
            // Centres the texture in its line, so runs of different sizes share a middle line and
            // extra line spacing is split above and below.
            float y0 = bottom + (lh - h) * 0.5f;
            // A tagged colour keeps its hue but takes on the graphic's alpha, so coloured words
            // fade with the rest.
            Color rc = r.hasColor ? Color{r.color.r, r.color.g, r.color.b, r.color.a * c.a} : c;
            if (shadow) {
                // Three output pixels for glyphs up to 40 pixels, growing in proportion above
                // that: 6 at 80. The shadow goes right and down, and is issued before the glyphs
                // so that they cover it.
                float o = 3.0f / s * std::max(1.0f, float(r.pixelSize) / 40.f);
                ctx.quad(tex.texture,
                         Color{shadowColor.r, shadowColor.g, shadowColor.b, rc.a * shadowColor.a},
                         {x0 + o, y0 - o}, {x0 + w + o, y0 + h - o});
            }
            ctx.quad(tex.texture, rc, {x0, y0}, {x0 + w, y0 + h});
        }
        top = bottom;
    }
}

}  // namespace engine
