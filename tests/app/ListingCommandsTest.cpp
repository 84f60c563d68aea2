// The listing commands only read: whatever they find, the data folder is left exactly as
// it was, down to the companions SQLite keeps beside the file.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/NotificationsCommand.h"
#include "app/SettingsCommand.h"
#include "platform/core/Log.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/store/Store.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// Every file and folder under `dir`, with the size and a hash of each file's bytes; empty
// when the folder is not there. A -shm file is SQLite's shared memory, which every reader
// of a live store marks, so only its presence counts.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().lexically_relative(dir).native();
        if (e.is_directory() || name.ends_with("-shm")) {
            files[name] = "";
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[name] = std::to_string(bytes.str().size()) + " bytes, hash " +
                      std::to_string(std::hash<std::string>{}(bytes.str()));
    }
    return files;
}

void SavedStore(const fs::path& dir) {
    auto store = Store::Open(dir);
    store->SetInt("currentMoney", 12);
    StoredNotificationScheduler scheduler(store->database());
    NotificationChannel channel;
    channel.id = "channel-1";
    scheduler.RegisterNotificationChannel(channel);
    scheduler.SendNotification({"Dunewhirl", "Open it", "icon_0", "icon_1",
                                DateTime::FromParts(2027, 3, 1, 9, 0, 0)},
                               "channel-1");
}

void DamagedStore(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "settings.db", std::ios::binary) << std::string(4096, 'x');
    std::ofstream(dir / "settings.db-wal", std::ios::binary) << "stale wal";
}

void SettingsOnly(const fs::path& dir) {
    Store::Open(dir)->SetInt("currentMoney", 12);
}

struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // null: no folder at all
    int code;
    const char* settings;       // what `settings` prints
    const char* notifications;  // what `notifications` prints
    const char* error;          // a fragment of both commands' error line, or ""
};

TEST(ListingCommands, ReadWithoutCreatingMovingOrWritingAnything) {
    const Case cases[] = {
        {"no folder", nullptr, 0, "", "", ""},
        {"empty folder", [](const fs::path& d) { fs::create_directories(d); }, 0, "", "", ""},
        {"closed store", SavedStore, 0, "currentMoney\tint\t12\n",
         "channel-1\t1\t03/01/2027 09:00:00\tscheduled\tDunewhirl\tOpen it\n", ""},
        {"no schedule yet", SettingsOnly, 0, "currentMoney\tint\t12\n", "", ""},
        {"damaged store", DamagedStore, 1, "", "",
         "is damaged (file is not a database); it is left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir root;
        const fs::path dir = root.path() / "share" / "dunewhirl";
        if (c.make) c.make(dir);
        const auto before = Snapshot(root.path());
        CapturingLogSink log;

        std::ostringstream out, err;
        EXPECT_EQ(DumpSettings(dir, out, err), c.code);
        EXPECT_EQ(out.str(), c.settings);
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        std::ostringstream listed, why;
        EXPECT_EQ(ListNotifications(dir, listed, why), c.code);
        EXPECT_EQ(listed.str(), c.notifications);
        EXPECT_NE(why.str().find(c.error), std::string::npos) << why.str();

        EXPECT_EQ(Snapshot(root.path()), before);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(ListingCommands, ReadAStoreTheGameHasOpenWithoutTouchingIt) {
    test::TempDir dir;
    auto game = Store::Open(dir.path());
    // The store's own thread makes room ahead in the log and folds it in whenever it likes;
    // one round trip to it first, so that only the listing could touch the files between
    // the two snapshots. The value read is then only in the log.
    game->SetInt("currentMoney", 2);
    ASSERT_TRUE(game->Save());
    game->Checkpoint();
    game->SetInt("currentMoney", 3);
    ASSERT_TRUE(game->Save());
    game->SetInt("currentMoney", 4);  // not saved yet: the listing shows what is on disk
    const auto before = Snapshot(dir.path());
    std::ostringstream out, err;
    EXPECT_EQ(DumpSettings(dir.path(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "currentMoney\tint\t3\n");
    EXPECT_EQ(Snapshot(dir.path()), before);
}

}  // namespace
}  // namespace dw
