// The tutorial overlay of the game screen: a dimmed backdrop, six pages and the step button.
// Each page has a title, a small picture made of the game's own shapes and colours, and a
// text from the tables: placing towers, keeping a route open, drawing cards, hammers, merging
// stars, and the clock.
//
//   GuideManager* guide = TutorialPages::Build(canvas);   // hidden until Guide()
#pragma once

namespace td {

class GameObject;
class GuideManager;

class TutorialPages {
public:
    static constexpr int kPages = 6;
    static GuideManager* Build(GameObject* canvas);
};

}  // namespace td
