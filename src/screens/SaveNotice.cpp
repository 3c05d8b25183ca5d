/*
 * Checks each frame for a save problem not yet told and prompts for it once the box is free. The
 * flags are static, so a scene change does not repeat a notice.
 */
#include "screens/SaveNotice.h"

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "screens/MessageBoxForm.h"

namespace td {

void SaveNotice::Update() {
    MessageBoxForm* box = MessageBoxForm::Instance.get();
    if (!box || box->gameObject() != gameObject()) return;
    // Waiting for a closed box keeps the second notice from replacing the first, or another
    // prompt, before it is read.
    if (box->IsShown()) return;
    if (!said_record_ && GameState::record_notice != GameState::RecordNotice::None) {
        said_record_ = true;
        MessageBoxForm::Prompt(GameState::record_notice == GameState::RecordNotice::KeptAside ? kKeptAside : kLost);
    } else if (!said_unwritable_ && !Prefs::Writable()) {
        said_unwritable_ = true;
        MessageBoxForm::Prompt(kNotWritable);
    }
}

}  // namespace td
