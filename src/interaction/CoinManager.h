// The wallet of a run: coins, gems, hearts and skins, each shown in the head-up display.
//
// Coins and hearts live for the run (Reset gives 300 coins and 100 hearts); gems are the one
// currency kept between runs, so every gem change is copied into the save record and saved.
// Hearts never exceed 100 or fall below 0, and reaching 0 opens the game-over flow. The
// clock pays one heart at 00:00 and at 12:00.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Text;

class CoinManager : public Singleton<CoinManager> {
    COMPONENT(CoinManager)
public:
    Ref<Text> heart_number;
    Ref<Text> gem_number;
    Ref<Text> coin_number;
    Ref<Text> skin_number;
    int __heart = 0;
    int __gem = 0;
    int __coin = 0;
    int __skin = 0;

    void Remap(const Remapper& r) override;
    void Start() override;

    void AddCoin(int num);
    bool DiffCoin(int num);
    void AddGem(int num);
    bool DiffGem(int num);
    void AddHeart(int num);
    void DiffHeart(int num);
    void AddSkin(int num);
    void DiffSkin(int num);
    int GetHeart() const { return __heart; }
    int GetCoin() const { return __coin; }
    int GetGem() const { return __gem; }
    int GetSkin() const { return __skin; }
    void Reset();
    void OnChangeTime();

private:
    void SaveGem();
    static void Show(const Ref<Text>& label, int value);
    static int Parse(const Ref<Text>& label, int fallback);
};

}  // namespace td
