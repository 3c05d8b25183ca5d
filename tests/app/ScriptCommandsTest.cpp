// The script commands are listed once: --help prints that list, and the README documents each.
#include "support/Exe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first word of every line of --help's "Script commands:" section.
std::vector<std::string> HelpedVerbs() {
    const td::test::ExeRun help = td::test::RunExe(std::string(TD_TOWERDEFENSE_EXE) + " --help");
    std::vector<std::string> verbs;
    const size_t at = help.out.find("Script commands:\n");
    if (at == std::string::npos) return verbs;
    std::istringstream lines(help.out.substr(at));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty()) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        verbs.push_back(verb);
    }
    return verbs;
}

}  // namespace

TEST(ScriptCommands, HelpListsEveryCommandAndTheReadmeDocumentsIt) {
    const std::vector<std::string> verbs = HelpedVerbs();
    for (const char* known : {"wait", "draw", "card", "tap", "hover", "star", "waitlevel"})
        EXPECT_NE(std::find(verbs.begin(), verbs.end(), known), verbs.end()) << known;
    std::stringstream readme;
    readme << std::ifstream("README.md").rdbuf();
    for (const std::string& verb : verbs)
        EXPECT_NE(readme.str().find("| `" + verb), std::string::npos) << "the README's script table lacks " << verb;
}
