/*
 * Reaches through a connection to SQLite's own file object and maps index regions ahead of the
 * log's end. Progress is kept between calls, so each call maps only regions not yet ready.
 */
#include "platform/store/LogIndexRoom.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>

#include "platform/store/Database.h"

namespace dw {

LogIndexRoom::LogIndexRoom(Database& db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return;
    // xShmMap exists from version 2 of the method table. Otherwise file_ stays null and Extend
    // does nothing.
    if (file && file->pMethods && file->pMethods->iVersion >= 2 && file->pMethods->xShmMap)
        file_ = file;
}

void LogIndexRoom::Extend(std::int64_t frames) {
    if (!file_) return;
    // With 4,062 frames, (8,158 + 33) / 4,096 gives region 1; one frame more gives region 2.
    const int last = RegionOf(frames + kRegionFrames);
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (; ready_ <= last; ++ready_) {
        void volatile* region = nullptr;
        if (file_->pMethods->xShmMap(file_, ready_, kRegionBytes, 1, &region) != SQLITE_OK ||
            !region) {
            file_ = nullptr;
            return;
        }
        // Adding nothing, atomically: the page becomes writable in this process without a
        // word changing, even where SQLite already writes to it.
        auto* bytes = static_cast<char*>(const_cast<void*>(region));
        for (std::size_t at = 0; at < kRegionBytes; at += page)
            std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(bytes + at))
                .fetch_or(0, std::memory_order_relaxed);
    }
}

}  // namespace dw
