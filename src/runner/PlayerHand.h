// A player's hand for headless play: taps and drags delivered through the event system, as
// the platform delivers a mouse, so every action goes through the same buttons and floor a
// player uses. Buttons are found by object name among those a tap at their centre would hit;
// board cells by projecting their centre through the main camera.
//
//   PlayerHand hand([&] { run.Step(); });
//   std::string error;
//   hand.SelectCard(NodeDef::CrossbowTower1, error);   // opens the card bar and the tab if needed
//   hand.TapCell(7, 9, error);
//   hand.PressButton("btn_delete", error);
#pragma once

#include "core/GameEnums.h"
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace td {

class Button;
class CardBase;

class PlayerHand {
public:
    explicit PlayerHand(std::function<void()> step_frame) : step_(std::move(step_frame)) {}

    // Press and release at a screen point (a frame for each, so the game sees both).
    void Tap(Vector2 screen);
    // A press that moves by `delta` pixels over `steps` frames and lets go.
    void Drag(Vector2 from, Vector2 delta, int steps = 10);
    // The screen point of the centre of cell (x, y); none when it is not in front of the camera.
    static std::optional<Vector2> CellPoint(int x, int y);
    // Taps a cell; fails when the cell is off screen or the interface covers it there.
    bool TapCell(int x, int y, std::string& error);
    // The button of that name a tap at its centre reaches, or null.
    static Button* FindButton(const std::string& name);
    bool PressButton(const std::string& name, std::string& error);
    // Taps the card of `kind` in the card bar, first sliding the bar out and opening the card's
    // tab when needed.
    bool SelectCard(NodeDef kind, std::string& error);
    // The card of `kind` on the open tab.
    static CardBase* FindCard(NodeDef kind);

private:
    // Steps until `ready` holds, at most `frames` frames.
    bool StepUntil(const std::function<bool()>& ready, int frames);
    std::function<void()> step_;
};

}  // namespace td
