// A device that fills frames in place is lent the queued frames while capture runs, and has them
// taken back before the application's Revoke, RevokeAll, Flush or EndCapture returns; a filled
// frame from a lending taken back is never delivered.
#include "core/StreamEngine.h"
#include "core/StreamListener.h"

#include <LyrApi/Frame.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using LyrApi::FramePtr;
using LyrApi::detail::FrameCore;
using LyrApi::detail::StreamEngine;

namespace {

class LendingRecorder : public LyrApi::detail::StreamListener
{
public:
    void Lend(const FramePtr& frame, uint64_t lending) override { lent.push_back({frame, lending}); }
    void Reclaim() override
    {
        ++reclaims;
        lent.clear();
    }

    struct Loan
    {
        FramePtr frame;
        uint64_t lending;
    };
    std::vector<Loan> lent;
    int reclaims = 0;
};

void Fill(FrameCore&) {}

// Three frames announced, queued and lent while capture runs.
class StreamEngineLendingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Engine.SetListener(&m_Listener);
        for (int k = 0; k < 3; ++k)
        {
            m_Frames.push_back(std::make_shared<LyrApi::Frame>(64));
            ASSERT_EQ(m_Engine.Announce(m_Frames.back()), LyrErrorSuccess);
            ASSERT_EQ(m_Engine.Queue(m_Frames.back()), LyrErrorSuccess);
        }
        // Queued before capture: lent only when it starts, in order.
        EXPECT_TRUE(m_Listener.lent.empty());
        ASSERT_EQ(m_Engine.StartCapture(), LyrErrorSuccess);
        ASSERT_EQ(m_Listener.lent.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m_Listener.lent[k].frame, m_Frames[k]);
    }

    void TearDown() override { m_Engine.SetListener(nullptr); }

    LendingRecorder m_Listener;
    StreamEngine m_Engine{1};
    std::vector<FramePtr> m_Frames;
};

} // namespace

TEST_F(StreamEngineLendingTest, LentFrameIsDeliveredOnceAndLentAgainWhenQueued)
{
    const auto loan = m_Listener.lent[1];
    EXPECT_EQ(m_Engine.Deliver(loan.frame, loan.lending, Fill), StreamEngine::Delivery::Delivered);
    EXPECT_EQ(m_Engine.Deliver(loan.frame, loan.lending, Fill), StreamEngine::Delivery::Withdrawn);
    EXPECT_EQ(m_Engine.Statistics().delivered, 1u);
    // Lent frames count as queued.
    EXPECT_EQ(m_Engine.Queue(m_Frames[0]), LyrErrorAlready);
    EXPECT_EQ(m_Engine.Queue(loan.frame), LyrErrorSuccess);
    ASSERT_EQ(m_Listener.lent.size(), 4u);
    EXPECT_EQ(m_Listener.lent.back().frame, loan.frame);
    EXPECT_EQ(m_Listener.reclaims, 0);
}

struct WithdrawalCase
{
    const char* name;
    std::function<LyrErrorType(StreamEngine&, const std::vector<FramePtr>&)> withdraw;
    // The frames lent again right after, by index.
    std::vector<size_t> lentAgain;
    // Whether the engine still holds queued frames once the listener is gone: the next copying
    // delivery fills the first.
    bool stillQueued;
};

class StreamEngineWithdrawalTest : public StreamEngineLendingTest, public ::testing::WithParamInterface<WithdrawalCase>
{
};

TEST_P(StreamEngineWithdrawalTest, FramesComeBackBeforeTheCallReturns)
{
    const WithdrawalCase& c = GetParam();
    const auto loans = m_Listener.lent;
    ASSERT_EQ(c.withdraw(m_Engine, m_Frames), LyrErrorSuccess);
    EXPECT_EQ(m_Listener.reclaims, 1);
    ASSERT_EQ(m_Listener.lent.size(), c.lentAgain.size());
    for (size_t k = 0; k < c.lentAgain.size(); ++k)
    {
        EXPECT_EQ(m_Listener.lent[k].frame, m_Frames[c.lentAgain[k]]);
        EXPECT_NE(m_Listener.lent[k].lending, loans[0].lending);
    }
    // What the device filled under the old lending is dropped.
    for (const auto& loan : loans)
        EXPECT_NE(m_Engine.Deliver(loan.frame, loan.lending, Fill), StreamEngine::Delivery::Delivered);
    EXPECT_EQ(m_Engine.Statistics().delivered, 0u);
    m_Engine.SetListener(nullptr);
    m_Engine.StartCapture();
    EXPECT_EQ(m_Engine.Deliver(Fill), c.stillQueued ? StreamEngine::Delivery::Delivered : StreamEngine::Delivery::Underrun);
}

INSTANTIATE_TEST_SUITE_P(
    Withdrawals, StreamEngineWithdrawalTest,
    ::testing::Values(
        WithdrawalCase{"Revoke", [](StreamEngine& e, const std::vector<FramePtr>& f) { return e.Revoke(f[0]); }, {1, 2}, true},
        WithdrawalCase{"RevokeAll", [](StreamEngine& e, const std::vector<FramePtr>&) { return e.RevokeAll(); }, {}, false},
        WithdrawalCase{"Flush", [](StreamEngine& e, const std::vector<FramePtr>&) { return e.Flush(); }, {}, false},
        WithdrawalCase{"EndCapture", [](StreamEngine& e, const std::vector<FramePtr>&) { return e.EndCapture(); }, {}, true},
        WithdrawalCase{"Detach",
                       [](StreamEngine& e, const std::vector<FramePtr>&) {
                           e.SetListener(nullptr);
                           return LyrErrorSuccess;
                       },
                       {},
                       true}),
    [](const auto& info) { return std::string(info.param.name); });
