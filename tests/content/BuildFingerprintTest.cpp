/*
 * Checks that the fingerprint is a fixed-length hex text that depends on the code version alone.
 */
#include "content/BuildFingerprint.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dw {
namespace {

TEST(BuildFingerprint, IsSixteenHexDigitsOfThisBuildsVersion) {
    const std::string& f = BuildFingerprint();
    ASSERT_EQ(f.size(), 16u);
    for (char c : f) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << f;
    EXPECT_EQ(f, FingerprintOf(BuildCodeVersion()));
    // The same address twice means one stored string is handed out, not a new one per call.
    EXPECT_EQ(&f, &BuildFingerprint());
    EXPECT_GT(std::strlen(BuildCodeVersion()), 0u);
}

TEST(BuildFingerprint, ChangesWithTheCodeVersion) {
    EXPECT_NE(FingerprintOf("0123456789ab"), FingerprintOf("0123456789ab+dirty"));
    EXPECT_NE(FingerprintOf("0123456789ab"), FingerprintOf("0123456789ac"));
    EXPECT_EQ(FingerprintOf("0123456789ab"), FingerprintOf("0123456789ab"));
}

}  // namespace
}  // namespace dw
