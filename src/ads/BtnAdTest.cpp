/*
 * Routes presses of its own object's button, when present, to btn_click.
 */
#include "ads/BtnAdTest.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace td {

void BtnAdTest::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_click(); });
}

}  // namespace td
