#include "waves/TimeManager.h"

#include "core/GameState.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"

namespace td {

void TimeManager::Remap(const Remapper& r) {
    r(txt_time);
    r(txt_day);
}

void TimeManager::Start() {
    // Subscribing also runs the handler once; the subscription ends with this component.
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void TimeManager::OnDestroy() {
    language_.Unsubscribe();
    Singleton::OnDestroy();
}

void TimeManager::OnChangeLocalization() {
    auto* lang = LocalizationService::Instance.get();
    if (!lang) return;
    if (txt_time) txt_time->font = lang->GetFont();
    if (txt_day) txt_day->font = lang->GetFont();
    hour_str = lang->GetTextByKey("TimeFormat");
    date_str = lang->GetTextByKey("DateFormat");
    no_next_day_str_ = lang->GetTextByKey("hud_no_next_day");
    // Both lines are composed from these formats: compose them again in the new language.
    DrawDay(static_cast<int>(mTime.day) + 1);
    DrawTime();
}

void TimeManager::Update() {
    hour_cooling += Time::deltaTime();
    if (hour_cooling >= hour_cooling_full) {
        AddHour();
        hour_cooling -= hour_cooling_full;
    }
}

// The day of the next round, or "none" on the last day of a level: a day that never comes is
// not shown.
void TimeManager::DrawDay(int next_day) {
    if (!txt_day) return;
    const GameState* gs = GameState::Instance.get();
    const bool last = gs && next_day > gs->finish_round && !no_next_day_str_.empty();
    txt_day->text = last ? no_next_day_str_ : FormatText(date_str, next_day);
}

void TimeManager::DrawTime() {
    if (txt_time) txt_time->text = FormatText(date_str, mTime.day) + " : " + FormatText(hour_str, mTime.hour);
}

void TimeManager::AddHour() {
    if (mTime.hour == 23) {
        mTime.hour = 0;
        mTime.day = static_cast<uint16_t>(mTime.day + 1);
        DrawDay(static_cast<int>(mTime.day) + 1);
    } else {
        mTime.hour = static_cast<uint8_t>(mTime.hour + 1);
    }
    DrawTime();
    OnChangeTime.Invoke();
}

void TimeManager::AddHour(int hours) {
    for (int i = 0; i < hours; ++i) AddHour();
}

void TimeManager::ResetTime() {
    mTime = MTime(1, 8);
    hour_cooling = 0;
    DrawDay(2);
    DrawTime();
}

int TimeManager::DiffTime(MTime a, MTime b) {
    if (a == b) return 0;
    return (static_cast<int>(a.day) - static_cast<int>(b.day)) * 24 + (static_cast<int>(a.hour) - static_cast<int>(b.hour));
}

}  // namespace td
