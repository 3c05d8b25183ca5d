/*
 * Listens to the button on its own object and shows the shop on a click, if the scene has one.
 */
#include "screens/OpenComputer.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/ComputerShop.h"

namespace td {

void OpenComputer::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_click(); });
}

void OpenComputer::btn_click() {
    if (ComputerShop* shop = ComputerShop::Instance.get()) shop->Show();
}

}  // namespace td
