// The preference store: string keys to string values, kept as one file in the user's data
// directory. An absent key reads as empty. Every change is written at once and atomically
// (temporary file, flush, rename), so a crash never leaves a half-written store.
//
//   Prefs::SetString("localization", "Chinese");
//   std::string v = Prefs::GetString("1");   // "" when absent
//
// A store that cannot be read is set aside (renamed with ".bad") with one log line and the
// game starts from an empty one; a store that cannot be written keeps working in memory and
// says so once.
#pragma once

#include <map>
#include <string>

namespace td {

class Prefs {
public:
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False after a write failed (the values are still held in memory).
    static bool Writable();

    // Where the store lives; by default <data directory>/prefs.json. Opening reads the file.
    static void Open(const std::string& path);
    // A store that never touches the disk (benchmarks, some tests).
    static void OpenInMemory();
    static const std::string& Path();
    // While held, changes are kept in memory only; releasing drops them and reads the file
    // again (a run played again to where it stopped must not save what it did a second time).
    static void HoldWrites(bool hold);
};

// Writes `data` to `path` through a temporary file in the same directory, flushed to disk and
// renamed over the old file. Returns false (and leaves any old file as it was) on failure.
bool WriteFileAtomic(const std::string& path, const std::string& data);
// Whole file as bytes; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
// Called with the path after every successful WriteFileAtomic (the browser build copies the
// data directory to the page's lasting storage then). One listener; null removes it.
void SetFileWriteListener(void (*listener)(const std::string& path));
// Tells the listener of a file written some other way (a record appended to as a run plays).
void NoteFileWritten(const std::string& path);

}  // namespace td
