/*
 * Checks the arguments, plays one map with the chosen driver and reports the result. The cheap
 * checks come first, each returning 2 with a line on `err`, so a bad argument costs no asset
 * generation. Then a store, the assets and the options go into RunAutodrive. A recording, if one
 * came back, is written before the JSON line, and the store is saved last.
 */
#include "app/AutodriveCommand.h"

#include <fstream>
#include <ostream>

#include "content/GameAssets.h"
#include "content/autodrive/Autodrive.h"
#include "content/cars/CarHandling.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "state/RunRecord.h"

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
    if (args.driver != "bot" && args.driver != "person" && args.driver != "up") {
        err << "--driver takes bot, person or up\n";
        return 2;
    }
    if (!args.saveReplay.empty()) {
        // A bare name such as "run.bin" has an empty parent path, which is no folder; made
        // absolute first, it is checked against the working folder.
        const auto parent = std::filesystem::absolute(args.saveReplay).parent_path();
        std::error_code ec;
        if (!std::filesystem::is_directory(parent, ec)) {
            err << "--save-replay: no folder " << parent.string() << "\n";
            return 2;
        }
    }
    Log::SetConsole(false);
    std::unique_ptr<Store> store = args.dataDir ? Store::Open(*args.dataDir) : Store::InMemory();
    const GameAssets assets = GameAssets::Generate();
    AutodriveOptions options{
        .map = args.map,
        .difficulty = args.difficulty == "hard" ? Difficulty::Hard : Difficulty::Easy,
        .car = args.car,
        .record = !args.saveReplay.empty(),
        .driver = args.driver == "person" ? Driver::Person
                  : args.driver == "up"   ? Driver::HoldUp
                                          : Driver::Bot};
    const AutodriveResult result = RunAutodrive(assets, *store, options);
    if (result.recording) {
        const std::string bytes = EncodeRun(*result.recording);
        std::ofstream file(args.saveReplay, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here makes a failed open or a full disk show while it can still be reported.
        // The return then skips both the JSON line and the save.
        if (!file.flush()) {
            err << "cannot write " << args.saveReplay << "\n";
            return 1;
        }
    }
    out << result.Json() << std::endl;
    store->Save();
    return 0;
}

}  // namespace dw
