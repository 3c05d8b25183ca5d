// Where and how the save record is kept, in one place: the preference keys, the load-failure
// message, and how the cipher key text is derived. Changing any of these makes existing
// records unreadable, so they are settings of the stored form, not tuning knobs.
#pragma once

#include "core/SaveCipher.h"

#include <string>

namespace td {

struct SaveSettings {
    // Preference key of the encrypted record.
    static constexpr const char* record_key = "1";
    // Preference keys that keep stored values that could not be read: "1.bak" for the first,
    // then "1.bak2" ... "1.bak5". A backup is never overwritten, so progress in a damaged
    // record survives a second damage; a value already kept is not kept twice.
    static constexpr const char* backup_key = "1.bak";
    static constexpr size_t kBackupGenerations = 5;
    static std::string BackupKey(size_t generation) {
        return generation == 0 ? std::string(backup_key) : backup_key + std::to_string(generation + 1);
    }
    // Logged, followed by the reason, when the stored record cannot be read.
    static constexpr const char* load_failed_message = "存档异常,";

    // The cipher key text: the MD5 hex text of the device identifier, whose 32 characters are
    // the 32 bytes of the AES-256 key. A record only reads back on the device that wrote it.
    static std::string CipherKeyFor(const std::string& deviceIdentifier) {
        return SaveCipher::MD5Hex(deviceIdentifier);
    }
};

}  // namespace td
