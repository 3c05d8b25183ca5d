// An assets folder of the test's own, holding only the text tables it writes; the previous
// assets folder comes back when it goes.
#pragma once

#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class TempAssets {
public:
    TempAssets() : previous_(td::Resources::AssetsDirectory()) {
        char tpl[] = "/tmp/td-lang-XXXXXX";
        dir_ = ::mkdtemp(tpl);
        ::mkdir((dir_ + "/Localization").c_str(), 0755);
        td::Resources::SetAssetsDirectory(dir_);
    }
    ~TempAssets() {
        td::Resources::SetAssetsDirectory(previous_);
        std::system(("rm -rf " + dir_).c_str());
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Table(const std::string& language, const std::string& csv) {
        std::ofstream(dir_ + "/Localization/" + language + ".csv") << csv;
    }

private:
    std::string previous_, dir_;
};
