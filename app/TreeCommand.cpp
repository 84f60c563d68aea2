/*
 * Builds the game's scenes without a window or saved data, runs one frame of the chosen scene and
 * prints its objects as tab-separated lines. RunTreeCommand sets up the engine and hooks a printer
 * into the render step; PrintTree then walks the scenes, using ComponentName for readable type
 * names.
 */
#include "app/TreeCommand.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <typeinfo>

#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"

namespace dw {

// `typeInfo` must point to a std::type_info. The demangled string is allocated with malloc, hence
// std::free as the deleter; if demangling fails, the raw name is used. Namespaces are dropped, so
// "dw::Foo" becomes "Foo".
std::string ComponentName(const void* typeInfo) {
    const auto& info = *static_cast<const std::type_info*>(typeInfo);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

void PrintTree(Engine& engine, std::ostream& out) {
    // A std::function, because the lambda has to call itself. A parent prints before its children,
    // and inactive objects are listed too.
    std::function<void(SceneObject&)> print = [&](SceneObject& o) {
        out << o.Path() << '\t' << o.tag << '\t' << o.layer << '\t'
            << (o.activeInHierarchy() ? "active" : "inactive") << '\t';
        bool first = true;
        for (const auto& c : o.components()) {
            out << (first ? "" : ",") << ComponentName(&typeid(*c));
            first = false;
        }
        out << '\n';
        for (SceneObject* child : o.children()) print(*child);
    };
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (SceneObject* root : scene->roots()) print(*root);
}

int RunTreeCommand(const std::string& sceneArg, std::ostream& out, std::ostream& err) {
    Log::SetConsole(false);
    Clock clock;
    SeedSource seeds(clock);
    // A fixed seed makes random choices in the scene the same on each run.
    seeds.Fix(1);
    auto store = Store::InMemory();
    const GameAssets assets = GameAssets::Generate();
    // The engine gets pointers to the store, clock and seeds, so they are declared before it and
    // outlive it.
    Engine engine(MakeGameScenes(assets), EngineServices{store.get(), &clock, &seeds});
    auto index = engine.sceneTable().Resolve(sceneArg);
    if (!index) {
        err << "no scene " << sceneArg << "\n";
        return 2;
    }
    // Printed at the render step of the first frame, so a scene that asks for another one
    // at once (the menu sends a new player to the tutorial) is still the one listed.
    struct PrintAtRender : FrameSystem {
        std::ostream* out;
        bool done = false;
        void OnRender(Engine& e) override {
            if (!done) PrintTree(e, *out);
            done = true;
        }
    } printer;
    printer.out = &out;
    engine.AddSystem(&printer);
    engine.LoadSceneNow(*index);
    engine.Frame(1.f / 60.f);
    // The printer is declared after the engine and so is destroyed first; it has to be taken out
    // before that.
    engine.RemoveSystem(&printer);
    return 0;
}

}  // namespace dw
