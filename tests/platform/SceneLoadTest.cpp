// Scene loads in any sequence, back to back or with frames between: objects asked to go
// during a load (a service's duplicate that removes itself in Awake, a banner on a timer)
// are destroyed once, with the scene or on their own, and nothing outlives its scene.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {
namespace {

struct Record {
    int made = 0;
    int awoken = 0;
    std::map<int, int> destroyed;  // instance -> OnDestroy calls
};

// The game's service pattern: the first copy is kept across loads, a later copy (from
// loading the scene again) removes itself at once.
struct Service : Behaviour {
    explicit Service(Record& r) : record(r), id(r.made++) {}
    void Awake() override {
        ++record.awoken;
        for (SceneObject* o : engine().FindAllWithTag("Service"))
            if (o != &gameObject() && &o->scene() == &engine().persistentScene()) {
                engine().Destroy(&gameObject());
                return;
            }
        engine().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override { ++record.destroyed[id]; }
    Record& record;
    int id;
};

struct Counted : Behaviour {
    explicit Counted(Record& r) : record(r), id(r.made++) {}
    void Awake() override { ++record.awoken; }
    void OnDestroy() override { ++record.destroyed[id]; }
    Record& record;
    int id;
};

// Goes after half a second of game time, asked in Awake.
struct Banner : Counted {
    using Counted::Counted;
    void Awake() override {
        Counted::Awake();
        engine().Destroy(&gameObject(), 0.5f);
    }
};

// Removes a child of its own in Awake.
struct Tidy : Counted {
    using Counted::Counted;
    void Awake() override {
        Counted::Awake();
        engine().Destroy(gameObject().GetChild(0));
    }
};

SceneTable Scenes(Record& r) {
    SceneTable table;
    table.Add("Menu", [&r](Scene& s) {
        SceneObject& service = s.CreateObject("Service");
        service.tag = "Service";
        service.AddComponent<Service>(r);
        s.CreateObject("Banner").AddComponent<Banner>(r);
        SceneObject& tidy = s.CreateObject("Tidy");
        tidy.AddComponent<Tidy>(r);
        s.CreateObject("Scrap", &tidy).AddComponent<Counted>(r);
    });
    table.Add("Level", [&r](Scene& s) {
        s.CreateObject("Ground").AddComponent<BoxCollider2D>(Vec2{50.f, 1.f});
        SceneObject& car = s.CreateObject("Car");
        car.SetPosition({0.f, 3.f, 0.f});
        car.AddComponent<Rigidbody2D>();
        car.AddComponent<BoxCollider2D>(Vec2{2.f, 1.f});
        car.AddComponent<Counted>(r);
        s.CreateObject("Banner").AddComponent<Banner>(r);
    });
    return table;
}

TEST(SceneLoads, AnySequenceOfLoadsWithOrWithoutFramesIsSafe) {
    // A digit loads that scene at once; "f" runs a frame, "F" a second of frames, "m"
    // and "l" ask for the menu or the level at the end of the next frame.
    const char* sequences[] = {
        "0 0 1 f",  "0 0 0 1 1 0 f f", "0 f 0 0 1 f", "1 1 0 0 f F", "0 F 0 F 1 F 0 f",
        "0 m 0 f",  "1 l 0 0 f f",     "0 0 m f 1 f", "1 0 1 0 1 0 F",
    };
    for (const char* sequence : sequences) {
        Record r;
        test::EngineHarness h(Scenes(r));
        std::istringstream steps(sequence);
        std::string step;
        while (steps >> step) {
            if (step == "f") {
                h.Frames(1);
            } else if (step == "F") {
                h.RunFor(1.0);
            } else if (step == "m" || step == "l") {
                h.engine->LoadScene(step == "m" ? 0 : 1);
            } else {
                h.engine->LoadSceneNow(std::stoi(step));
            }
        }
        h.Frames(2);
        int destroyed = 0;
        for (auto [id, calls] : r.destroyed) {
            EXPECT_EQ(calls, 1) << sequence << ": instance " << id;
            ++destroyed;
        }
        // What woke and is still in a scene has not heard OnDestroy; all else that woke
        // has (an object removed before it woke never hears it).
        int kept = 0;
        h.engine->ForEachObject([&](SceneObject& o) {
            for (const auto& c : o.components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken()) ++kept;
        });
        EXPECT_EQ(kept + destroyed, r.awoken) << sequence;
        EXPECT_EQ(h.engine->FindAllWithTag("Service").size(), 1u) << sequence;
        // The scene loaded last is whole: only what it asked to remove is gone.
        const bool level = h.engine->activeScene().name() == "Level";
        for (const char* name : level ? std::vector<const char*>{"Ground", "Car"}
                                      : std::vector<const char*>{"Tidy"})
            EXPECT_NE(h.engine->Find(name), nullptr) << sequence << ": " << name;
        if (!level) {
            EXPECT_EQ(h.engine->Find("Scrap"), nullptr) << sequence;
        }
    }
}

TEST(SceneLoads, ObjectsOfBothScenesDestroyedInOneFrameLeaveTheirOwnScenes) {
    // The kept scene's list is tidied after the active one's objects are freed: each
    // object has to be sorted to its scene before any goes.
    SceneTable table;
    table.Add("Menu", [](Scene& s) {
        s.CreateObject("Kept");
        s.CreateObject("Here");
        s.CreateObject("Stays");
    });
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    SceneObject* kept = h.engine->Find("Kept");
    ASSERT_NE(kept, nullptr);
    h.engine->DontDestroyOnLoad(*kept);
    h.Frames(1);
    h.engine->Destroy(h.engine->Find("Here"));
    h.engine->Destroy(kept);
    h.Frames(1);
    EXPECT_EQ(h.engine->Find("Here"), nullptr);
    EXPECT_EQ(h.engine->Find("Kept"), nullptr);
    EXPECT_NE(h.engine->Find("Stays"), nullptr);
    h.Frames(1);
}

}  // namespace
}  // namespace dw
