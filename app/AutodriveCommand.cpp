#include "app/AutodriveCommand.h"

#include <ostream>

#include "content/GameAssets.h"
#include "content/autodrive/Autodrive.h"
#include "content/cars/CarHandling.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace dw {

int RunAutodriveCommand(const AutodriveArgs& args, std::ostream& out, std::ostream& err) {
    if (args.map < 1 || args.map > kMapCount) {
        err << "--map takes 1 to " << kMapCount << "\n";
        return 2;
    }
    if (args.car < 0 || args.car >= kCarTemplateCount) {
        err << "--car takes 0 to " << kCarTemplateCount - 1 << "\n";
        return 2;
    }
    if (args.difficulty != "easy" && args.difficulty != "hard") {
        err << "--difficulty takes easy or hard\n";
        return 2;
    }
    Log::SetConsole(false);
    std::unique_ptr<Store> store = args.dataDir ? Store::Open(*args.dataDir) : Store::InMemory();
    const GameAssets assets = GameAssets::Generate();
    AutodriveOptions options{
        .map = args.map,
        .difficulty = args.difficulty == "hard" ? Difficulty::Hard : Difficulty::Easy,
        .car = args.car};
    out << RunAutodrive(assets, *store, options).Json() << std::endl;
    store->Save();
    return 0;
}

}  // namespace dw
