#include "replay/RunCheck.h"

#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "interaction/CoinManager.h"
#include "screens/GameOver.h"
#include "screens/GameSettlement.h"
#include "waves/DayManager.h"
#include "waves/TimeManager.h"

#include <bit>
#include <cstring>

namespace td {

namespace {

// FNV-1a, fed field by field so the hash does not depend on padding or pointers.
class Hasher {
public:
    void Int(int64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    }
    void Float(float f) { Int(std::bit_cast<uint32_t>(f)); }
    void Text(const std::string& t) {
        for (char c : t) Byte(static_cast<uint8_t>(c));
        Byte(0);
    }
    void Vec(Vector3 v) { Float(v.x), Float(v.y), Float(v.z); }
    uint64_t value() const { return h_; }

private:
    void Byte(uint8_t b) { h_ = (h_ ^ b) * 1099511628211ull; }
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::string RunCheck::Result() {
    // Waiting on the game-over screen is a lost run unless somebody watches the video.
    if (GameOver* over = GameOver::Instance.get(); over && over->IsShown()) return "lost";
    GameSettlement* end = GameSettlement::Instance.get();
    if (!end || !end->IsShown()) return "running";
    // Only clearing the last round wins: a confirmed quit or the endless level's settle button
    // also ends on the settlement, with hearts left.
    DayManager* days = DayManager::Instance.get();
    return days && days->level_won ? "won" : "lost";
}

uint64_t RunCheck::StateHash() {
    Hasher h;
    if (GameState* gs = GameState::Instance.get()) {
        for (const auto& column : gs->game_layout)
            for (const AStarNode& n : column) h.Int(ToInt(n.value));
        h.Int(gs->boss_count);
        h.Int(gs->saveJson.gem);
    }
    if (Player* p = Player::Instance.get()) {
        for (const ChrP1* t : p->GetChrP1s()) {
            h.Int(ToInt(t->detail_def)), h.Int(t->point.x), h.Int(t->point.y);
            h.Int(t->level), h.Int(static_cast<int>(t->star)), h.Float(t->exp);
        }
        for (const ChrP2* m : p->GetChrP2s()) {
            h.Text(m->gameObject()->name);  // the body the round drew
            h.Vec(m->transform()->localPosition());
            h.Float(m->hp), h.Int(m->level), h.Int(m->nav_index), h.Int(static_cast<int>(m->monster_type));
        }
        h.Int(p->run_stats.spawned), h.Int(p->run_stats.killed), h.Int(p->run_stats.arrived);
    }
    if (CoinManager* w = CoinManager::Instance.get()) h.Int(w->GetHeart()), h.Int(w->GetCoin()), h.Int(w->GetGem());
    if (TimeManager* c = TimeManager::Instance.get()) h.Int(c->GetDay()), h.Int(c->GetHour()), h.Float(c->hour_cooling);
    if (DayManager* d = DayManager::Instance.get()) h.Int(d->round_num);
    return h.value();
}

}  // namespace td
