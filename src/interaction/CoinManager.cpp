#include "interaction/CoinManager.h"

#include "core/GameState.h"
#include "engine/ui/Text.h"
#include "screens/GameOver.h"
#include "waves/TimeManager.h"

#include <algorithm>
#include <charconv>

namespace td {

void CoinManager::Remap(const Remapper& r) {
    r(heart_number);
    r(gem_number);
    r(coin_number);
    r(skin_number);
}

void CoinManager::Show(const Ref<Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

int CoinManager::Parse(const Ref<Text>& label, int fallback) {
    if (!label) return fallback;
    const std::string& s = label->text;
    int v = fallback;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : fallback;
}

void CoinManager::Start() {
    __coin = Parse(coin_number, __coin);
    __gem = Parse(gem_number, __gem);
    __heart = Parse(heart_number, __heart);
    __skin = Parse(skin_number, __skin);
    if (GameState* gs = GameState::Instance.get()) __gem = gs->saveJson.gem;
    Show(gem_number, __gem);
    if (TimeManager* clock = TimeManager::Instance.get()) clock->OnChangeTime.AddListener([this] { OnChangeTime(); });
}

void CoinManager::AddCoin(int num) {
    __coin += num;
    Show(coin_number, __coin);
}

bool CoinManager::DiffCoin(int num) {
    if (__coin < num) return false;
    __coin -= num;
    Show(coin_number, __coin);
    return true;
}

void CoinManager::SaveGem() {
    Show(gem_number, __gem);
    if (GameState* gs = GameState::Instance.get()) {
        gs->saveJson.gem = __gem;
        gs->save();
    }
}

void CoinManager::AddGem(int num) {
    __gem += num;
    SaveGem();
}

bool CoinManager::DiffGem(int num) {
    if (__gem < num) return false;
    __gem -= num;
    SaveGem();
    return true;
}

void CoinManager::AddHeart(int num) {
    __heart = std::min(__heart + num, 100);
    Show(heart_number, __heart);
}

void CoinManager::DiffHeart(int num) {
    __heart -= num;
    const bool out = __heart <= 0;
    if (out) __heart = 0;
    Show(heart_number, __heart);
    if (out)
        if (GameOver* screen = GameOver::Instance.get()) screen->Show();
}

void CoinManager::AddSkin(int num) {
    __skin += num;
    Show(skin_number, __skin);
}

void CoinManager::DiffSkin(int num) {
    __skin -= num;
    Show(skin_number, __skin);
}

void CoinManager::Reset() {
    __heart = 100;
    __coin = 300;
    __skin = 0;
    Show(heart_number, __heart);
    Show(coin_number, __coin);
    Show(skin_number, __skin);
}

void CoinManager::OnChangeTime() {
    MTime t = TimeManager::Instance->GetTime();
    if (t.hour == 0 || t.hour == 12) AddHeart(1);
}

}  // namespace td
