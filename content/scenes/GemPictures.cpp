/*
 * Builds gem pictures from a body sprite and a symbol child, with a GemSymbolView on the body that
 * holds the sprites and the image to show them in.
 */
#include "content/scenes/GemPictures.h"

#include "content/art/Art.h"
#include "content/scenes/UiKit.h"

namespace Zarnel::scenes {

namespace {

engine::SpritePtr symbolSprite(float size, int type) {
    return ui::sprite("gemSymbol" + std::to_string(type), size,
                      [type](int p) { return art::gemSymbol(p, type); });
}

}  // namespace

GemSymbolView& addGemSymbol(engine::GameObject& parent, float size, int type) {
    engine::GameObject& o = ui::node(parent, "Symbol", ui::kCentre, {0, 0}, {size, size});
    auto& image = ui::image(o, nullptr);
    auto& view = parent.addComponent<GemSymbolView>();
    view.image = &image;
    // Slot numbers equal colour types and start at 1, so slot 0 is left alone here. Type 3 fills
    // only slot 3, while type 0 fills them all.
    for (int t = 1; t <= art::gemColourCount; ++t)
        if (type == 0 || t == type) view.symbols[size_t(t)] = symbolSprite(size, t);
    // Comes after the image and its sprite are in place.
    if (type != 0) view.setType(type);
    return view;
}

engine::GameObject& gemPicture(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 pos, float size, int colour) {
    engine::GameObject& g = ui::node(parent, name, anchor, pos, {size, size});
    ui::image(g, ui::sprite("gem" + std::to_string(colour), size,
                            [colour](int p) { return art::gem(p, colour); }));
    addGemSymbol(g, size, colour);
    return g;
}

}  // namespace Zarnel::scenes
