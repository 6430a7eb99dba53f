/*
 * Tests which replies a GvcpPeer accepts and how GvcpSender::Combine merges results from several
 * networks. A unicast peer accepts only the device's address and port. A forced-address peer
 * accepts its new address, or any address when that address is 0, but only on the given port.
 * Outcome cases read before and next and expect combined.
 */
#include "aravis/GvcpPeer.h"
#include "aravis/GvcpSender.h"

#include <gtest/gtest.h>

using LyrApi::aravis::GvcpPeer;
using LyrApi::aravis::GvcpSender;

namespace {

// Two addresses that differ only in their last byte.
constexpr uint32_t kDevice = 0xC0A80A05;
constexpr uint32_t kOtherHost = 0xC0A80A06;

struct PeerCase
{
    const char* name;
    GvcpPeer peer;
    uint32_t address;
    uint16_t port;
    bool accepted;
};

class GvcpPeerTest : public ::testing::TestWithParam<PeerCase>
{
};

TEST_P(GvcpPeerTest, OnlyTheAddressedDeviceAnswers)
{
    const PeerCase& c = GetParam();
    // Accepts sees only the sender's address and port, as given in each case.
    EXPECT_EQ(c.peer.Accepts(c.address, c.port), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, GvcpPeerTest,
    ::testing::Values(PeerCase{"UnicastDevice", GvcpPeer::Unicast(kDevice, 3956), kDevice, 3956, true},
                      PeerCase{"UnicastOtherHost", GvcpPeer::Unicast(kDevice, 3956), kOtherHost, 3956, false},
                      PeerCase{"UnicastOtherPort", GvcpPeer::Unicast(kDevice, 3956), kDevice, 3957, false},
                      PeerCase{"ForcedNewAddress", GvcpPeer::ForcedAddress(kDevice, 3956), kDevice, 3956, true},
                      PeerCase{"ForcedOldAddress", GvcpPeer::ForcedAddress(kDevice, 3956), kOtherHost, 3956, false},
                      PeerCase{"ForcedOtherPort", GvcpPeer::ForcedAddress(kDevice, 3956), kDevice, 40000, false},
                      // Told to find an address of its own, the device answers from one nobody knows.
                      PeerCase{"ForcedZeroAnyAddress", GvcpPeer::ForcedAddress(0, 3956), kOtherHost, 3956, true},
                      PeerCase{"ForcedZeroOtherPort", GvcpPeer::ForcedAddress(0, 3956), kOtherHost, 40000, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct OutcomeCase
{
    const char* name;
    LyrErrorType before;
    LyrErrorType next;
    LyrErrorType combined;
};

class GvcpOutcomeTest : public ::testing::TestWithParam<OutcomeCase>
{
};

// Results on several networks: success anywhere wins, then the first that is not a timeout.
TEST_P(GvcpOutcomeTest, NetworksCombine)
{
    const OutcomeCase& c = GetParam();
    // Order matters: RefusalThenSilence keeps InvalidAccess, and FirstRefusalStays keeps Busy over
    // a later IO error, while a timeout gives way to any other result.
    EXPECT_EQ(GvcpSender::Combine(c.before, c.next), c.combined);
}

INSTANTIATE_TEST_SUITE_P(
    Results, GvcpOutcomeTest,
    ::testing::Values(OutcomeCase{"SilenceThenSuccess", LyrErrorTimeout, LyrErrorSuccess, LyrErrorSuccess},
                      OutcomeCase{"RefusalThenSuccess", LyrErrorInvalidAccess, LyrErrorSuccess, LyrErrorSuccess},
                      OutcomeCase{"SendFailureThenSuccess", LyrErrorIO, LyrErrorSuccess, LyrErrorSuccess},
                      OutcomeCase{"SilenceThenRefusal", LyrErrorTimeout, LyrErrorInvalidAccess, LyrErrorInvalidAccess},
                      OutcomeCase{"RefusalThenSilence", LyrErrorInvalidAccess, LyrErrorTimeout, LyrErrorInvalidAccess},
                      OutcomeCase{"FirstRefusalStays", LyrErrorBusy, LyrErrorIO, LyrErrorBusy},
                      OutcomeCase{"SilenceEverywhere", LyrErrorTimeout, LyrErrorTimeout, LyrErrorTimeout}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
