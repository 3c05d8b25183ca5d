// The in-game clock of a running level.
//
// One hour passes every `hour_cooling_full` (2) seconds of game time, at most one hour per
// frame; after each hour the listeners of OnChangeTime run in the order they subscribed. The
// day scheduler, the wallet's hourly heart and the endless level's settle button all hang on
// it. The clock stops only when the engine's time scale does.
#pragma once

#include "engine/Singleton.h"
#include "language/LanguageSubscription.h"
#include "engine/Event.h"
#include "waves/MTime.h"

#include <string>

namespace td {

class Text;

class TimeManager : public Singleton<TimeManager> {
    COMPONENT(TimeManager)
public:
    Event<> OnChangeTime;
    MTime mTime{1, 8};
    float hour_cooling_full = 2;
    float hour_cooling = 0;
    Ref<Text> txt_time;
    Ref<Text> txt_day;
    std::string hour_str;
    std::string date_str;

    void Remap(const Remapper& r) override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    MTime GetTime() const { return mTime; }
    uint16_t GetDay() const { return mTime.day; }
    uint8_t GetHour() const { return mTime.hour; }
    void AddHour();
    void AddHour(int hours);
    void ResetTime();
    void OnChangeLocalization();

    // Hours from b to a.
    static int DiffTime(MTime a, MTime b);

private:
    LanguageSubscription language_;
    void DrawTime();
    void DrawDay(int next_day);
    std::string no_next_day_str_;
};

}  // namespace td
