// The watch-ad button of the toolbox panel with the advertising service and the scripted
// advertising SDK behind it.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/AdsFixture.h"
#include "state/TickCount.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

bool WatchAdEnabled(ToolBoxManager& boxes) {
    return boxes.buttons[2]->GetComponent<ui::Button>()->interactable;
}

TEST(ToolboxAdvertisement, TheButtonFollowsTheLoadedAdAndTheSlotsLifetimeLimit) {
    test::AdsRun run;
    run.store->SetInt(keys::WatchAd(1), 2);  // two watched for earlier toolboxes of slot 1
    run.StartInMenuWithOpeningToolbox();
    ToolBoxManager& boxes = *ToolBoxManager::instance;
    boxes.ChestButtonClick(1);
    EXPECT_FALSE(WatchAdEnabled(boxes));  // nothing loaded yet

    run.scripted.Fire(test::kChest, AdEvent::Loaded);
    run.Frames();
    boxes.ChestButtonClick(1);
    EXPECT_TRUE(WatchAdEnabled(boxes));  // 2 is within a limit of 2

    CapturingLogSink log;
    boxes.WatchAd();
    EXPECT_TRUE(log.Has("Rewarded ad on!"));
    EXPECT_EQ(run.scripted.record(test::kChest).shows, 1);
    run.scripted.Fire(test::kChest, AdEvent::EarnedReward);
    run.scripted.Fire(test::kChest, AdEvent::Closed);
    run.Frames(2);
    EXPECT_EQ(run.store->GetInt(keys::WatchAd(1)), 3);
    EXPECT_FALSE(WatchAdEnabled(boxes));
    boxes.ChestButtonClick(1);
    EXPECT_FALSE(WatchAdEnabled(boxes));  // the limit holds for the slot's whole life
    EXPECT_EQ(run.store->GetString(keys::ChestTicks(1)),
              FormatTickCount(run.clock.Now().ticks - 36'000'000'000));
}

}  // namespace
}  // namespace dw
