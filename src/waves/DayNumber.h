// The day banner: "attack_title" with the day number, shown two seconds after a new day begins
// with the clock sound.
#pragma once

#include "engine/Singleton.h"
#include "language/LanguageSubscription.h"

namespace td {

class Animator;
class Text;

class DayNumber : public Singleton<DayNumber> {
    COMPONENT(DayNumber)
public:
    Ref<Text> title;
    Ref<Animator> animator;

    void Remap(const Remapper& r) override;
    void Start() override;
    void OnDestroy() override;
    void Show();
    void OnChangeLocalization();

private:
    LanguageSubscription language_;
};

}  // namespace td
