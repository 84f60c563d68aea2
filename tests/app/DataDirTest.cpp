#include "app/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace dw {
namespace {

// Sets the variables for one test and puts the previous values back afterwards.
class EnvGuard {
  public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, PrefersAnAbsoluteXdgDataHome) {
    EnvGuard home("HOME", "/home/tester");
    {
        EnvGuard xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/data/xdg/dunewhirl"));
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", "relative/xdg");
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/tester/.local/share/dunewhirl"));
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/tester/.local/share/dunewhirl"));
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/tester/.local/share/dunewhirl"));
    }
}

TEST(DataDir, StateFolderFollowsXdgStateHomeByTheSameRules) {
    EnvGuard home("HOME", "/home/tester");
    const struct {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/state/xdg", "/state/xdg/dunewhirl"},
        {"relative/xdg", "/home/tester/.local/state/dunewhirl"},
        {"", "/home/tester/.local/state/dunewhirl"},
        {nullptr, "/home/tester/.local/state/dunewhirl"},
    };
    for (const auto& c : cases) {
        EnvGuard xdg("XDG_STATE_HOME", c.xdg);
        EXPECT_EQ(DefaultStateDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
}  // namespace dw
