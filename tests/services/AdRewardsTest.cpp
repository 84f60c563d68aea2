/*
 * Checks how AdChannel offers an event: in order of subscription, until a receiver returns true,
 * passing over receivers whose owner is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "services/AdRewards.h"

namespace dw {
namespace {

struct Ping {
    int value = 0;
};

TEST(AdChannel, OffersInOrderUntilOneReceiverTakesTheEvent) {
    AdChannel<Ping> channel;
    Object declines, takes, later;
    std::vector<int> calls;
    // Each receiver records its number times 100 plus the value, so 107, 207 shows the order, and
    // 307 would show a call after the event was taken.
    channel.Subscribe(declines, [&](const Ping& p) {
        calls.push_back(1 * 100 + p.value);
        return false;
    });
    channel.Subscribe(takes, [&](const Ping& p) {
        calls.push_back(2 * 100 + p.value);
        return true;
    });
    channel.Subscribe(later, [&](const Ping& p) {
        calls.push_back(3 * 100 + p.value);
        return true;
    });
    EXPECT_TRUE(channel.Publish({7}));
    EXPECT_EQ(calls, (std::vector<int>{107, 207}));
}

TEST(AdChannel, NothingTakesAnEventWithoutALiveReceiver) {
    AdChannel<Ping> channel;
    EXPECT_FALSE(channel.Publish({}));

    int delivered = 0;
    auto gone = std::make_unique<Object>();
    // This receiver would take the event if called, so the false result and the zero count both
    // show it was passed over.
    channel.Subscribe(*gone, [&](const Ping&) { return ++delivered > 0; });
    gone.reset();
    EXPECT_FALSE(channel.Publish({}));
    EXPECT_EQ(delivered, 0);

    Object declines;
    channel.Subscribe(declines, [](const Ping&) { return false; });
    EXPECT_FALSE(channel.Publish({}));
}

}  // namespace
}  // namespace dw
