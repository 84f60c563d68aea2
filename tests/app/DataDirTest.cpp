/*
 * Checks how the default data, cache and state folders are derived from the environment: an
 * absolute XDG variable wins, otherwise a folder under HOME is used. Each test changes the real
 * process environment through guards that undo their change on leaving scope.
 */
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
    // A null `value` unsets the variable, which differs from setting it to an empty text.
    EnvGuard(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv may invalidate the pointer getenv returned.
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
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    // Empty when the variable was not set, so the destructor unsets it again.
    std::optional<std::string> old_;
};

// Each folder prefers its absolute XDG variable and ignores a relative or empty one.
TEST(DataDir, PrefersAnAbsoluteXdgFolder) {
    struct Case {
        const char* variable;
        std::filesystem::path (*folder)();
        const char* fallback;
    };
    const Case cases[] = {{"XDG_DATA_HOME", DefaultDataDir, "/home/tester/.local/share/dunewhirl"},
                          {"XDG_CACHE_HOME", DefaultCacheDir, "/home/tester/.cache/dunewhirl"}};
    // A fixed HOME makes the fallback paths the same on every machine.
    EnvGuard home("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        {
            EnvGuard xdg(c.variable, "/data/xdg");
            EXPECT_EQ(c.folder(), std::filesystem::path("/data/xdg/dunewhirl"));
        }
        // The cast gives all three list items one type, which the loop's braced list needs.
        for (const char* ignored : {"relative/xdg", "", static_cast<const char*>(nullptr)}) {
            EnvGuard xdg(c.variable, ignored);
            EXPECT_EQ(c.folder(), std::filesystem::path(c.fallback));
        }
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
        // Streaming a null char pointer is undefined, so the unset case prints a word instead.
        EXPECT_EQ(DefaultStateDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
}  // namespace dw
