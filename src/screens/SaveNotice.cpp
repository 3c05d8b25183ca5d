#include "screens/SaveNotice.h"

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "screens/MessageBoxForm.h"

namespace td {

void SaveNotice::Update() {
    MessageBoxForm* box = MessageBoxForm::Instance.get();
    if (!box || box->gameObject() != gameObject()) return;
    if (box->IsShown()) return;
    if (lowered_index_ >= 0) {
        transform()->SetSiblingIndex(lowered_index_);
        lowered_index_ = -1;
    }
    if (!said_record_ && GameState::record_notice != GameState::RecordNotice::None) {
        said_record_ = true;
        Say(GameState::record_notice == GameState::RecordNotice::KeptAside ? kKeptAside : kLost);
    } else if (!said_unwritable_ && !Prefs::Writable()) {
        said_unwritable_ = true;
        Say(kNotWritable);
    }
}

void SaveNotice::Say(const char* key) {
    lowered_index_ = transform()->GetSiblingIndex();
    transform()->SetAsLastSibling();
    MessageBoxForm::Prompt(key);
}

}  // namespace td
