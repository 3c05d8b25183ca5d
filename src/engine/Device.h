// Services of the device: identity, language, data directory, screen and application state.
#pragma once

#include <string>

namespace td {

class Device {
public:
    // Stable identifier: /etc/machine-id, else one generated once and kept in the data directory.
    static const std::string& UniqueIdentifier();
    // "Chinese" for zh* locales, "English" for en* (and C/POSIX), others by language name.
    static std::string SystemLanguage();
    // Language name of a locale string such as "zh_CN.UTF-8"; exposed for tests.
    static std::string LanguageOfLocale(const std::string& locale);
    // $XDG_DATA_HOME/<game>, else ~/.local/share/<game> (the game named by the build); created on first use.
    static const std::string& DataDirectory();
    // Forget cached values (tests that change the environment).
    static void ResetForTesting();
};

// The screen (window drawable) in pixels; the platform keeps it current.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height, float dpi = 96.0f);
    // Seconds of inactivity before the screen may sleep; -1 never sleeps.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
};

// Application-level requests the platform carries out.
class Application {
public:
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace td
