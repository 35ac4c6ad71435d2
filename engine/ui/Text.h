#pragma once
// A UI text: UTF-8 with the rich-text tags <b>, <i>, <size=N>, <color=#RRGGBB>
// (and their closing tags), wrapped to the rect's width and aligned inside
// it. <lt> is a literal "<": escapeRichText() turns text from outside (a
// player's name, stored text) into rich text that shows it as it is. Sizes are canvas units.
// Rasterised runs are cached by the engine until the text or its size on screen changes.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// `text` as rich text that draws exactly these characters, tags included.
std::string escapeRichText(const std::string& text);

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const char* typeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& t) { text_ = t; }

    float fontSize = 48;
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Extra room above a line that follows a line break, in that line's heights.
    float paragraphSpacing = 0;
    // For a text that does not wrap: when it is wider than its rect, it may break into up to
    // this many lines (at spaces) before it shrinks; 1 keeps it on one line.
    int maxWrapLines = 1;
    // Shrinks the font until the text fits the rect, but never below minFitScale of fontSize.
    bool bestFit = false;
    float minFitScale = 0.5f;
    // The largest fraction of fontSize best fit starts from; a TextSizeGroup lowers it so that
    // the texts of one group share one size.
    float maxFitScale = 1;
    // A soft dark shadow under the glyphs for legibility on busy backgrounds.
    bool shadow = false;
    // The shadow's colour; its alpha is multiplied by the text's.
    Color shadowColor{0, 0, 0, 0.45f};

    void emit(DrawContext& ctx) override;

    // The width of the text on one line at fontSize, in canvas units, for the current screen
    // (rich-text tags are not read). 0 without a font or an engine.
    float measuredWidth() const;
    // Where the glyphs went when the text was last drawn, in the object's local units
    // (bottom-left and top-right corners); empty before the first draw and for an empty text.
    bool hasDrawnRect() const { return drawnMax_.x > drawnMin_.x; }
    Vec2 drawnMin() const { return drawnMin_; }
    Vec2 drawnMax() const { return drawnMax_; }

    struct Run {
        std::string text;
        int pixelSize = 0;
        bool bold = false, italic = false;
        Color color;
        bool hasColor = false;
        float x = 0, width = 0;  // pixels, within the line
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0, height = 0;
        float gapAbove = 0;  // pixels above the line (paragraph spacing)
    };
    // The layout in output pixels for the current screen (recomputed when needed).
    // rectHeight is the rect's height in canvas units (for bestFit). Words wrap at spaces and
    // after a hyphen inside a word;
    // punctuation set after a space (":", "?", "!") stays with the word before it, and a wrapped
    // paragraph does not end on a lone word when the line before can give it company.
    const std::vector<Line>& layout(Engine& engine, float pixelWidth, float scale,
                                    float rectHeight);
    // Of the last layout: the size it was drawn at, as a fraction of fontSize (below 1 when
    // bestFit shrank it), and whether the text fitted its rect at that size.
    float fitScale() const { return fitScale_; }
    bool fitted() const { return fits_; }
    int lineCount() const { return int(lines_.size()); }
    // The fraction of fontSize best fit would pick on its own (from full size) for a rect of
    // this size; 1 without best fit.
    float naturalFitScale(Engine& engine, float pixelWidth, float scale, float rectHeight);

private:
    // What a layout depends on besides the text itself. Compared every frame a text is drawn
    // or sized in a group, so it is plain values: no string is built to compare it.
    struct LayoutInputs {
        float fontSize = 0;
        bool bold = false, italic = false, wrap = false, richText = false, bestFit = false;
        int pixelWidth = 0;
        float scale = 0, lineSpacing = 0, paragraphSpacing = 0;
        int maxWrapLines = 0;
        float minFitScale = 0;
        int rectHeight = 0;  // output pixels; only for best fit
        float startShrink = 0;
        bool operator==(const LayoutInputs&) const = default;
    };
    struct LayoutKey {
        bool valid = false;
        std::string text;
        LayoutInputs inputs;
    };
    LayoutInputs layoutInputs(float pixelWidth, float scale, float rectHeight,
                              float startShrink) const;
    // True when `key` was made for this text and these inputs; otherwise it is made so.
    bool keep(LayoutKey& key, const LayoutInputs& inputs) const;
    // Lays the text out into `lines`, shrinking from startShrink while best fit asks; returns
    // the fraction of fontSize used and sets `fits`.
    float fit(Engine& engine, float pixelWidth, float scale, float rectHeight, float startShrink,
              std::vector<Line>& lines, bool& fits) const;

    std::string text_;
    std::vector<Line> lines_;
    LayoutKey layoutKey_;
    LayoutKey naturalKey_;
    float naturalFit_ = 1;
    Vec2 drawnMin_, drawnMax_;
    float fitScale_ = 1;
    bool fits_ = true;
};

}  // namespace engine
