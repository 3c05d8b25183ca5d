/*
 * Makes a click on this object's button open the card bar, which is looked up at click time, so it
 * need not exist yet when Start runs.
 */
#include "screens/ShowShopPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "interaction/BackpackPanelManager.h"

namespace td {

void ShowShopPanel::Start() {
    if (Button* b = GetComponent<Button>())
        b->onClick.AddListener([] {
            if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) pack->Show();
        });
}

}  // namespace td
