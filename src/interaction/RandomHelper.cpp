/*
 * Wires the close button, when one is set, to switch off the object this component sits on.
 */
#include "interaction/RandomHelper.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace td {

void RandomHelper::Start() {
    if (btn_close) btn_close->onClick.AddListener([this] { btn_close_click(); });
}

void RandomHelper::btn_close_click() { gameObject()->SetActive(false); }

}  // namespace td
