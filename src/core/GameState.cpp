/*
 * Holds the board, card counts, prices and the player's save record, with the path that loads and
 * stores it. Awake derives the key, loads the record, applies its language, resets the cards and
 * then subscribes to language changes. load decrypts and parses the stored text; a failure at
 * either step goes through Unreadable, which has KeepAside copy the text before the stored record
 * is blanked. When load returns false, Awake saves the fresh record it was given.
 */
#include "core/GameState.h"

#include "core/SaveCipher.h"
#include "core/SaveSettings.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "language/LocalizationService.h"

#include <cmath>

namespace td {

namespace {
// Both arrays are indexed by tier minus one.
struct FamilyPrices {
    NodeDef base;
    int unlock_gem[3];
    int pay_coin[3];
};
constexpr FamilyPrices kFamilyPrices[] = {
    {NodeDef::AcidTower1, {100, 330, 1520}, {100, 1830, 41320}},
    {NodeDef::CrossbowTower1, {80, 265, 1255}, {80, 1765, 41055}},
    {NodeDef::MortarTower1, {110, 365, 1650}, {110, 1865, 41450}},
    {NodeDef::GatlingTower1, {85, 280, 1320}, {85, 1780, 41120}},
    {NodeDef::MineTower1, {40, 135, 730}, {40, 1635, 40530}},
    {NodeDef::GaussTower1, {130, 430, 1920}, {130, 1930, 41720}},
    {NodeDef::PlasmaTower1, {150, 495, 2180}, {150, 1995, 41980}},
    {NodeDef::TeslaTower1, {105, 345, 1585}, {105, 1845, 41385}},
    {NodeDef::Rocket1Tower1, {180, 595, 2575}, {180, 2095, 42375}},
    {NodeDef::RadarTower1, {60, 195, 990}, {60, 1695, 40790}},
    {NodeDef::CrystalTower1, {70, 230, 1125}, {70, 1730, 40925}},
};

// Rocks and hammers cost the same in gems and in coins.
int SinglePrice(NodeDef def) {
    switch (def) {
        case NodeDef::RockTower: return 20;
        case NodeDef::Hammer1: return 2300;
        case NodeDef::Hammer2: return 4700;
        case NodeDef::Hammer3: return 3800;
        default: return 0;
    }
}

// MortarTower2 has base MortarTower1 and tier 2, so index 1 gives 365 gems or 1865 coins. A kind
// outside the families has base None, which matches no row, so the index is never computed from
// tier 0.
int Price(NodeDef def, bool unlock) {
    NodeDef base = TowerBaseKind(def);
    for (const auto& f : kFamilyPrices)
        if (f.base == base) return (unlock ? f.unlock_gem : f.pay_coin)[TowerTier(def) - 1];
    return SinglePrice(def);
}
}  // namespace

GameState::Board GameState::MakeBoard() {
    Board b;
    // Each node's x and y must equal its indices: the copy constructor finds a copied node's place
    // through them.
    for (int x = 0; x < grid_width; ++x)
        for (int y = 0; y < grid_height; ++y) b[x][y] = AStarNode(NodeDef::None, x, y);
    return b;
}

// A copy points its cell lists at its own board, not at the original's.
GameState::GameState(const GameState& o)
    : Singleton<GameState>(o), ad_channel(o.ad_channel), select_card(o.select_card), select_tower(o.select_tower),
      click_floor_bhv(o.click_floor_bhv), game_layout(o.game_layout), camera_rect(o.camera_rect),
      levelup_exp(o.levelup_exp), finish_round(o.finish_round), checkpoint(o.checkpoint), boss_count(o.boss_count),
      saveJson(o.saveJson), cards(o.cards) {
    auto own = [this](AStarNode* n) { return n ? &game_layout[n->x][n->y] : nullptr; };
    for (AStarNode* n : o.grid_start) grid_start.push_back(own(n));
    for (AStarNode* n : o.grid_start_prefab) grid_start_prefab.push_back(own(n));
    grid_end = own(o.grid_end);
}

void GameState::Awake() {
    Singleton::Awake();
    // A duplicate leaves before it can load or overwrite the record, or subscribe.
    if (duplicate()) return;
    gameObject()->world()->DontDestroyOnLoad(gameObject());
    // Must come before load and save, as both pass this key to the cipher.
    key = SaveSettings::CipherKeyFor(Device::UniqueIdentifier());
    // On false, saveJson already holds a fresh record, so saving it makes the next start find one.
    if (!load(saveJson)) save();

    auto* lang = LocalizationService::Instance.get();
    if (lang) {
        if (saveJson.language == "eng")
            lang->SetLocalization("English");
        else if (saveJson.language == "ch")
            lang->SetLocalization("Chinese");
    }
    ResetState();
    // Subscribed only now, so applying the saved language above does not write the record.
    if (lang) {
        Ref<GameState> self(this);
        // The handler captures a Ref and tests it before the call, instead of relying on a bare
        // this.
        language_handler_ = lang->OnChangeLocalization.Add([self] {
            if (self) self->OnChangeLocalization();
        });
        language_service_ = lang;
    }
}

void GameState::OnDestroy() {
    // From the service it subscribed to, never from another one that has the same id in use.
    if (language_service_ && language_handler_) language_service_->OnChangeLocalization.Remove(language_handler_);
    // Zero means no subscription, so a repeated call would not remove the handler twice.
    language_handler_ = 0;
    Singleton::OnDestroy();
}

int GameState::GetUpgradeCoin(Star star) {
    switch (star) {
        case Star::Star1: return 50;
        case Star::Star2: return 70;
        case Star::Star3: return 100;
        case Star::Star4: return 150;
        case Star::Star5: return 200;
    }
    // Reached for a number outside the five grades, which costs nothing.
    return 0;
}

int GameState::GetTowerUnlockGem(NodeDef def) { return Price(def, true); }
int GameState::GetTowerPayCoin(NodeDef def) { return Price(def, false); }

float GameState::CountDamage(float damage, float armor) {
    // Armour of 10 absorbs half: 100 damage becomes 50. Armour of 30 absorbs three quarters and
    // leaves 25. The divisor is zero at armour -10, so values must stay above that.
    float share = armor / (armor + 10.0f);
    float absorbed = share * damage;
    return damage - absorbed;
}

Routine GameState::Invoke_Method(std::function<void()> action, float delaySeconds) {
    return DelayedCall(delaySeconds, std::move(action));
}

bool GameState::is_rect_intersect(float x01, float x02, float y01, float y02, float x11, float x12, float y11,
                                  float y12) {
    // Compares twice the distance between centres with the sum of the widths, so the two edges may
    // come in either order and touching counts. Spans 0 to 2 and 2 to 4 give 4 <= 4, a hit.
    bool x = std::fabs(x01 + x02 - x11 - x12) <= std::fabs(x01 - x02) + std::fabs(x11 - x12);
    bool y = std::fabs(y01 + y02 - y11 - y12) <= std::fabs(y01 - y02) + std::fabs(y11 - y12);
    return x && y;
}

void GameState::ResetState() {
    // Runs over every number in the range, so gap values such as 34 get a zero entry too.
    // RockTower lies inside it, so its 5 has to be set afterwards.
    for (int v = ToInt(NodeDef::AcidTower1); v <= ToInt(NodeDef::Hammer3); ++v) cards[static_cast<NodeDef>(v)] = 0;
    cards[NodeDef::RockTower] = 5;
}

void GameState::OnChangeLocalization() {
    if (auto* lang = LocalizationService::Instance.get()) {
        // Any other language leaves the stored code as it was, though the record is still written.
        if (lang->Localization() == "English")
            saveJson.language = "eng";
        else if (lang->Localization() == "Chinese")
            saveJson.language = "ch";
    }
    save();
}

SaveJson GameState::NewSaveJson() const {
    SaveJson s;
    s.language = ad_channel == AdChannel::Google ? "eng" : "ch";
    return s;
}

// A record made because none could be read speaks the language the player already sees: the
// stored choice or the system's, English unless that is Chinese. (The channel's "ch" put an
// English system into Chinese at its first start.)
SaveJson GameState::FreshSaveJson() const {
    SaveJson s = NewSaveJson();
    const LocalizationService* lang = LocalizationService::Instance.get();
    // Without a localization service the device's language decides.
    s.language = (lang ? lang->Localization() : Device::SystemLanguage()) == "Chinese" ? "ch" : "eng";
    return s;
}

void GameState::save() {
    std::string text = Encrypt(saveJson.ToJson());
    if (text.empty()) {
        // Only without a derived key; writing nothing keeps whatever record is stored.
        Log::Line("save record not written: the save key has not been derived");
        return;
    }
    Prefs::SetString(SaveSettings::record_key, text);
}

bool GameState::Unreadable(const std::string& stored, const std::string& why, SaveJson& out) {
    Log::Line(SaveSettings::load_failed_message + why);
    // The copy must be made before the next line blanks the record. After that, the stored text
    // reads as a first start and is not reported again.
    if (!stored.empty()) KeepAside(stored);
    Prefs::SetString(SaveSettings::record_key, "");
    out = FreshSaveJson();
    return false;
}

// Into the first free backup key, unless a backup holds the same value already.
void GameState::KeepAside(const std::string& stored) {
    for (size_t g = 0; g < SaveSettings::kBackupGenerations; ++g) {
        const std::string key = SaveSettings::BackupKey(g);
        if (Prefs::HasKey(key) && Prefs::GetString(key) != stored) continue;
        if (!Prefs::HasKey(key)) Prefs::SetString(key, stored);
        Log::Line("the unreadable save record was copied to preference key " + key);
        record_notice = RecordNotice::KeptAside;
        return;
    }
    // Every backup key holds a different record. None is overwritten, so the current one is lost
    // when the caller blanks it.
    Log::Line("no room to keep the unreadable save record: preference keys " + SaveSettings::BackupKey(0) + " to " +
              SaveSettings::BackupKey(SaveSettings::kBackupGenerations - 1) + " hold earlier ones");
    record_notice = RecordNotice::Lost;
}

// True means out came from the store; false means it was filled with a fresh record. Either way
// out is usable, and record_notice tells whether an unreadable one was kept or lost.
bool GameState::load(SaveJson& out) {
    record_notice = RecordNotice::None;
    std::string stored = Prefs::GetString(SaveSettings::record_key);
    // Nothing stored yet is a first start, not damage: nothing to log or keep.
    if (stored.empty()) {
        out = FreshSaveJson();
        return false;
    }
    std::string why;
    auto plain = Decrypt(stored, &why);
    if (!plain) return Unreadable(stored, why, out);
    // Text that decrypts to nothing is treated like a first start, with no log line and no backup.
    if (plain->empty()) {
        out = FreshSaveJson();
        return false;
    }
    auto record = SaveJson::FromJson(*plain, &why);
    // The encrypted text is what gets kept aside, not the decrypted one, so a backup has the same
    // form as the record.
    if (!record) return Unreadable(stored, why, out);
    out = *record;
    return true;
}

std::string GameState::Encrypt(const std::string& toEncrypt) { return SaveCipher::Encrypt(toEncrypt, key); }

std::optional<std::string> GameState::Decrypt(const std::string& toDecrypt, std::string* error) {
    return SaveCipher::Decrypt(toDecrypt, key, error);
}

std::string GameState::GetMD5(const std::string& msg) { return SaveCipher::MD5Hex(msg); }

}  // namespace td
