// The manual page names every subcommand and option the game's own help lists, so a new
// option cannot ship undocumented.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the game's own binary through the shell and returns what the help prints. Stderr joins the
// same pipe, so the text arrives whichever stream it was written to. An empty command asks for the
// top-level help.
std::string Help(const std::string& command) {
    const std::string cmd = std::string(DW_BINARY) + " " + command + " --help 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    pclose(pipe);
    return out;
}

// The words of a help text's "Subcommands:" block.
std::vector<std::string> Subcommands(const std::string& help) {
    std::vector<std::string> out;
    const auto at = help.find("Subcommands:\n");
    if (at == std::string::npos) return out;
    // Skips the 13 characters of the heading and its newline. The block then runs to the first
    // blank line, and the first word of each line is the name.
    std::istringstream lines(help.substr(at + 13));
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        std::istringstream words(line);
        std::string word;
        if (words >> word) out.push_back(word);
    }
    return out;
}

TEST(ManualPage, NamesEverySubcommandAndOption) {
    std::ifstream in(std::string(DW_PACKAGING_DIR) + "/dunewhirl.6");
    std::stringstream roff;
    roff << in.rdbuf();
    // roff writes a hyphen as "\-".
    const std::string page = std::regex_replace(roff.str(), std::regex(R"(\\-)"), "-");
    // A page that could not be opened also reads as empty, so it stops here.
    ASSERT_FALSE(page.empty());

    std::set<std::string> options;
    std::vector<std::string> commands{""};
    // The list grows while it is walked, so it goes by index: push_back may move the elements. A
    // name "b" found under "a" is queued as "a b" and asked for its own help.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string help = Help(commands[i]);
        for (const std::string& sub : Subcommands(help)) {
            const std::string full = commands[i].empty() ? sub : commands[i] + " " + sub;
            commands.push_back(full);
            EXPECT_NE(page.find(sub), std::string::npos) << "subcommand " << full;
        }
        const std::regex option(R"(--[a-z][a-z-]*)");
        for (std::sregex_iterator m(help.begin(), help.end(), option), end; m != end; ++m)
            options.insert(m->str());
    }
    // Help that printed nothing would leave only the empty first entry and let the loops pass
    // unchecked.
    EXPECT_GT(commands.size(), 8u);
    EXPECT_TRUE(options.count("--data-dir"));
    for (const std::string& o : options) EXPECT_NE(page.find(o), std::string::npos) << o;
}

}  // namespace
