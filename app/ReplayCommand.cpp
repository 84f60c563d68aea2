#include "app/ReplayCommand.h"

#include <fmt/format.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "content/BuildFingerprint.h"
#include "content/GameAssets.h"
#include "content/levels/MapDesign.h"
#include "content/replay/RunReplay.h"
#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/Store.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"

namespace dw {
namespace {

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 0x20)
            out += fmt::format("\\u{:04x}", c);
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A replay this build can re-simulate, or the reason it cannot (exit 2).
std::optional<RunRecord> Load(const std::string& bytes, const std::string& what, std::ostream& err) {
    DecodedRun d = DecodeRun(bytes);
    if (!d.run) {
        err << what << ": " << d.error << "\n";
        return std::nullopt;
    }
    if (d.fingerprint != BuildFingerprint()) {
        err << what << ": recorded by another build (" << d.fingerprint << "; this build is "
            << BuildFingerprint() << "), so it cannot be re-simulated here\n";
        return std::nullopt;
    }
    return std::move(d.run);
}

void PrintRun(std::ostream& out, const char* kind, const StoredRun& r) {
    out << fmt::format(
        "{{\"kind\":\"{}\",\"map\":{},\"difficulty\":{},\"player\":{},\"date\":{},\"car\":{},"
        "\"score\":{},\"time\":{:.2f},\"distance\":{:.1f},\"bytes\":{},\"fingerprint\":{}}}\n",
        kind, Quoted(r.map), Quoted(r.difficulty), Quoted(r.player), Quoted(r.date), r.car,
        r.score, r.time, r.distance, r.replay.size(), Quoted(r.fingerprint));
}

int List(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    const auto file = dir / "settings.db";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return 0;
    std::string error;
    auto db = Database::Open(file, &error);
    if (!db) {
        err << "cannot open " << file.string() << ": " << error << "\n";
        return 1;
    }
    RunTables tables(*db, /*readOnly=*/true);
    for (const StoredRun& r : tables.AllBest()) PrintRun(out, "best", r);
    for (const StoredRun& r : tables.AllImported()) PrintRun(out, "imported", r);
    for (const HistoryRow& h : tables.History()) {
        out << fmt::format(
            "{{\"kind\":\"run\",\"id\":{},\"date\":{},\"map\":{},\"difficulty\":{},\"car\":{},"
            "\"time\":{:.2f},\"distance\":{:.1f},\"score\":{},\"finished\":{}}}\n",
            h.id, Quoted(h.date), Quoted(h.map), Quoted(h.difficulty), h.car, h.time,
            h.distance, h.score, h.finished ? "true" : "false");
    }
    return 0;
}

}  // namespace

int RunReplayCommand(const ReplayArgs& a, std::ostream& out, std::ostream& err) {
    const bool byMap = a.map.has_value() || !a.difficulty.empty();
    if (byMap) {
        if (!a.map || *a.map < 1 || *a.map > kMapCount) {
            err << "--map takes 1 to " << kMapCount << "\n";
            return 2;
        }
        if (a.difficulty != "easy" && a.difficulty != "hard") {
            err << "--difficulty takes easy or hard\n";
            return 2;
        }
    }
    if (a.action == "list") {
        if (byMap || !a.file.empty()) {
            err << "replay list takes only --data-dir\n";
            return 2;
        }
        return List(a.dataDir, out, err);
    }
    if (a.action == "verify" && byMap == !a.file.empty()) {
        err << "replay verify takes either --map N --difficulty easy|hard or --file F\n";
        return 2;
    }
    if (a.action == "export" && (!byMap || a.file.empty())) {
        err << "replay export takes --map N --difficulty easy|hard FILE\n";
        return 2;
    }
    if (a.action == "import" && (byMap || a.file.empty())) {
        err << "replay import takes FILE\n";
        return 2;
    }
    if (a.action != "verify" && a.action != "export" && a.action != "import") {
        err << "replay takes list, verify, export or import\n";
        return 2;
    }

    Log::SetConsole(false);
    std::string bytes;
    std::string what = a.file;
    if (a.action == "import" || (a.action == "verify" && !byMap)) {
        auto read = ReadFile(a.file);
        if (!read) {
            err << "cannot read " << a.file << "\n";
            return 2;
        }
        bytes = std::move(*read);
    } else {
        auto store = Store::Open(a.dataDir);
        RunTables tables(store->database());
        const auto best = tables.Best(std::to_string(*a.map), a.difficulty);
        if (!best) {
            err << "no best run stored for map " << *a.map << " " << a.difficulty << "\n";
            return 1;
        }
        if (a.action == "export") {
            std::ofstream file(a.file, std::ios::binary | std::ios::trunc);
            file.write(best->replay.data(), static_cast<std::streamsize>(best->replay.size()));
            if (!file.flush()) {
                err << "cannot write " << a.file << "\n";
                return 1;
            }
            return 0;
        }
        bytes = best->replay;
        what = fmt::format("best run of map {} {}", *a.map, a.difficulty);
    }

    auto run = Load(bytes, what, err);
    if (!run) return 2;
    const GameAssets assets = GameAssets::Generate();
    const ReplayResult result = ReplayRun(assets, *run);
    if (a.action == "verify") {
        out << result.Json() << std::endl;
        return result.match ? 0 : 1;
    }
    if (!result.match) {
        err << a.file << ": the run does not replay as recorded (edited?); nothing stored\n";
        return 2;
    }
    auto store = Store::Open(a.dataDir);
    RunTables tables(store->database());
    if (!tables.StoreImported(*run, bytes)) {
        err << "cannot store the imported run\n";
        return 1;
    }
    out << result.Json() << std::endl;
    return 0;
}

}  // namespace dw
