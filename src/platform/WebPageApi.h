// What a script on the game's web page can ask the running game: where a UI object is and what
// it says, which things on screen take a tap, and where a world point shows. Everything the
// canvas draws is pixels to the page; these answers (JSON, client CSS pixels from the
// viewport's top-left) let page scripts and the browser test find the game's own UI by name.
//
//   WebPageApi::Describe(world, "Canvas/hud/coins/value", layout)
//     -> {"found":true,"path":"Canvas/hud/coins/value","active":true,"text":"250",
//         "texts":["250"],"rect":[x,y,w,h],"children":0}
//   WebPageApi::Targets(world, layout)
//     -> [{"path":"Canvas/GameBoot/b1","text":"1","texts":["1"],"rect":[...],"hit":true}, ...]
//
// "text" is the first label on the object or under it (a button's caption), "texts" every one.
//   WebPageApi::WorldToClient(world, {x, 0, z}, layout) -> {"x":..,"y":..,"visible":true}
//
// Nothing here changes the game.
#pragma once

#include "engine/Math.h"
#include "platform/WebLayout.h"

#include <string>
#include <string_view>

namespace td {

class GameObject;
class World;

class WebPageApi {
public:
    // The object at a path from a root ("a/b/c") or by name, as World::Find finds it (active
    // objects only); {"found":false} when there is none.
    static std::string Describe(const World& world, std::string_view path, const WebLayout& layout);
    // Every active UI object with a click handler whose rectangle is on screen, in hierarchy
    // order; "hit" says a tap at its centre reaches it (the centre is on screen and nothing
    // drawn over it takes the tap).
    static std::string Targets(const World& world, const WebLayout& layout);
    // Where the main camera shows a world point; "visible" is false behind the camera, off
    // screen, or with no camera.
    static std::string WorldToClient(const World& world, Vector3 point, const WebLayout& layout);

    // "Root/child/grandchild".
    static std::string PathOf(const GameObject* obj);
};

}  // namespace td
