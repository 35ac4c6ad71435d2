#pragma once
// The game's artwork, drawn by code at start-up. Every function takes the
// pixel size it should be drawn at, so textures are made at the screen's
// resolution and stay crisp; all edges are anti-aliased. Bitmaps are RGBA
// with straight alpha, transparent outside the shape.
#include <cstddef>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"

namespace Zarnel::art {

// The high-contrast drawing of the same pictures, for players who ask their system for more
// contrast: cells with a bright edge, gems with a white outline. Set before the pictures are
// drawn (they are drawn once and kept).
void setHighContrast(bool on);
bool highContrast();
// The day drawing of the same pictures, for a light system colour scheme or the player's choice:
// a pale morning sky, white cells with a slate edge, gems with a darker rim that sets them off
// the light cells. Set, like the contrast, before the pictures are drawn; pictures cached by
// name carry the theme in their name (see ui::sprite), so both drawings can be kept at once.
void setDayTheme(bool on);
bool dayTheme();

// A calm night sky: deep navy at the top to indigo at the bottom, a few faint stars; by day a
// pale blue sky warming towards the bottom, with a few soft light motes.
engine::Bitmap background(int w, int h);

// A board cell: a rounded square a shade lighter than the background.
enum class CellState { normal, hover, pressed };
engine::Bitmap cell(int size, CellState state);
// The mark of a cell a picked gem can reach: a soft pale light along the inside of the
// cell's edge, over the cell, leaving its middle almost clear.
engine::Bitmap reachMark(int size);
engine::Bitmap reachMark(int width, int height);
// The same rounded rectangle, width x height (taller cells on narrow screens).
engine::Bitmap cell(int width, int height, CellState state);

// Gem colours. Indexes 1..7 are the colour types in play, 8 is the extra
// eighth colour; 0 is the same as 8. Other indexes wrap into 1..8.
constexpr int gemColourCount = 8;
engine::Color gemBaseColour(int i);

// A glossy sphere of about 80% of size (the cell size) with a soft shadow
// below it; the margin stays transparent.
engine::Bitmap gem(int size, int colourIndex);

// The same gem in three layers for pictures that are tinted at run time:
// gemShadow (untinted), gemBody (a white-to-grey sphere meant to be tinted
// with the base colour) and gemGloss (untinted light tint and highlight on
// top). Stacked in that order they look like gem() in the tint colour.
engine::Bitmap gemShadow(int size);
engine::Bitmap gemBody(int size);
engine::Bitmap gemGloss(int size);

// The colour's own symbol, drawn into a gem of the same size for players who
// tell colours apart badly: a white shape with a dark edge on the sphere's
// centre, transparent elsewhere. Colours 1..8: triangle, dot, star, ring,
// cross, square, diamond, saltire.
engine::Bitmap gemSymbol(int size, int colourIndex);

// A soft white-gold halo filling the square, for the picked gem.
engine::Bitmap glow(int size);

// Panels, cards and buttons. The border is drawn inside the rectangle.
engine::Bitmap roundedRect(int w, int h, float radius, engine::Color fill, engine::Color border,
                           float borderWidth);

// Icons, white on transparent unless said otherwise, size x size.
engine::Bitmap iconUndo(int size);
engine::Bitmap iconMenu(int size);
engine::Bitmap iconTrophy(int size);
engine::Bitmap iconSpeakerOn(int size);
engine::Bitmap iconSpeakerOff(int size);
engine::Bitmap iconBattery(int size);
// Golden five-pointed star with a soft glow (the undo bonus).
engine::Bitmap iconStar(int size);
// White pointing hand with a dark outline, so it reads over gems (tutorial).
engine::Bitmap iconHand(int size);
// Where the hand's fingertip is, as a fraction of the icon's size from its
// top left corner: place this point on the target.
constexpr float handTipX = 0.44f, handTipY = 0.085f;
engine::Bitmap iconCamera(int size);
engine::Bitmap iconBack(int size);
// A play triangle (watch a replay).
engine::Bitmap iconPlay(int size);
engine::Bitmap iconClose(int size);
// A globe: the language picker.
engine::Bitmap iconGlobe(int size);

// The application icon, size x size: gems on a rounded square of the sky.
engine::Bitmap appIcon(int size);

// A soft ring with sparkles in the given colour, for line clears.
engine::Bitmap burst(int size, engine::Color colour);
// A small soft white dot.
engine::Bitmap particle(int size);

}  // namespace Zarnel::art
