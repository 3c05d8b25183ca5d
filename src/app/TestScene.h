// A small scene to check the look and the input path: a floor, lit shapes, a particle burst,
// a glowing crystal under bloom, a dialog with English and Chinese text and a "nextround"
// preview picture. Layout in app/TestSceneLayout.h.
#pragma once

namespace td {

class World;

void BuildTestScene(World& world);

}  // namespace td
