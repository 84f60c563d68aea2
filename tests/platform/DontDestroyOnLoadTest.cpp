#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"

namespace dw {
namespace {

struct Keeper : Behaviour {
    void Awake() override { engine().DontDestroyOnLoad(gameObject()); }
};

struct Waker : Behaviour {
    std::vector<std::string>* woken;
    explicit Waker(std::vector<std::string>* w) : woken(w) {}
    void Awake() override { woken->push_back(gameObject().name); }
};

// An Awake that keeps its object across loads takes it out of the scene being woken;
// the object created after it must still wake.
TEST(DontDestroyOnLoad, KeptInAwakeDoesNotSkipTheNextObject) {
    std::vector<std::string> woken;
    SceneTable table;
    table.Add("Menu", [&](Scene& s) {
        s.CreateObject("Service").AddComponent<Keeper>();
        s.CreateObject("Next").AddComponent<Waker>(&woken);
        s.CreateObject("Last").AddComponent<Waker>(&woken);
    });
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    EXPECT_EQ(woken, (std::vector<std::string>{"Next", "Last"}));
    EXPECT_EQ(&h.engine->Find("Service")->scene(), &h.engine->persistentScene());
}

}  // namespace
}  // namespace dw
