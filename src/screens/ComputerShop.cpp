/*
 * Connects two optional close buttons to one Hide and moves the dialog through the shared helpers,
 * keeping no shown flag of its own.
 */
#include "screens/ComputerShop.h"

#include "engine/ui/Button.h"
#include "core/DialogRect.h"

namespace td {

void ComputerShop::Remap(const Remapper& r) {
    r(btn_close);
    r(btn_close2);
}

void ComputerShop::Start() {
    for (const Ref<Button>& b : {btn_close, btn_close2})
        if (b) b->onClick.AddListener([this] { Hide(); });
}

void ComputerShop::Show() { SetDialogShown(gameObject(), true); }

void ComputerShop::Hide() { SetDialogShown(gameObject(), false, kHiddenX); }

bool ComputerShop::IsShown() const { return IsDialogShown(gameObject()); }

}  // namespace td
