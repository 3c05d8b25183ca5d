// The zombies: walking monsters that groan every 7 s of game time, even while stopped or dead.
// Zombie4 has the male voice; the others share one.
#pragma once

#include "audio/SoundManager.h"
#include "characters/monsters/ChrP2.h"

namespace td {

class Zombie : public ChrP2 {
    COMPONENT(Zombie)
public:
    float audio_cooling = 0;
    float audio_cooling_full = 7;

    void Update() override;

protected:
    virtual SoundDef GroanSound() const { return SoundDef::Zombie; }
};

class Zombie1 : public Zombie {
    COMPONENT(Zombie1)
};
class Zombie2 : public Zombie {
    COMPONENT(Zombie2)
};
class Zombie3 : public Zombie {
    COMPONENT(Zombie3)
};
class Zombie5 : public Zombie {
    COMPONENT(Zombie5)
};
class Zombie4 : public Zombie {
    COMPONENT(Zombie4)

protected:
    SoundDef GroanSound() const override { return SoundDef::MaleZombie; }
};

}  // namespace td
