// GigE Vision control packets: acknowledges as they arrive from the network, and the commands
// the driver builds from fuzzed fields, which must carry those fields in their header.

#include "aravis/GvcpPacket.h"
#include "aravis/GvcpSender.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

using LyrApi::aravis::GvcpPacket;
using LyrApi::aravis::GvcpSender;

namespace
{

// The header of a command the driver built must read back as what it was built from.
void checkHeader(const std::vector<uint8_t>& packet, uint16_t command, uint16_t requestId)
{
    GvcpPacket::Ack header;
    if (!GvcpPacket::ParseAck(packet.data(), packet.size(), header) || header.code != command ||
        header.id != requestId || header.length != packet.size() - 8)
    {
        std::abort();
    }
}

// An acknowledge is taken for the request its own header names exactly when the datagram holds the
// body its length field announces, and the body is those bytes and no more.
void checkReply(const uint8_t* data, size_t size, const GvcpPacket::Ack& ack)
{
    GvcpPacket::Reply reply;
    const bool whole = size - 8 >= ack.length;
    if (GvcpPacket::ParseReply(data, size, ack.code, ack.id, reply) != whole)
    {
        std::abort();
    }
    if (whole && (reply.ack.status != ack.status || reply.body != std::vector<uint8_t>(data + 8, data + 8 + ack.length)))
    {
        std::abort();
    }
    // Another request's acknowledge is never taken.
    if (GvcpPacket::ParseReply(data, size, ack.code, static_cast<uint16_t>(ack.id + 1), reply))
    {
        std::abort();
    }
    uint32_t value = 0;
    if (GvcpPacket::RegisterValue(reply.body, value) != (whole && ack.length >= 4))
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GvcpPacket::Ack ack;
    if (GvcpPacket::ParseAck(data, size, ack))
    {
        GvcpSender::ErrorOfStatus(ack.status);
        checkReply(data, size, ack);
    }
    else if (size >= 8)
    {
        std::abort();
    }

    FuzzedDataProvider input(data, size);
    const auto requestId = input.ConsumeIntegral<uint16_t>();
    const bool acknowledge = input.ConsumeBool();
    checkHeader(GvcpPacket::ForceIp(requestId, acknowledge, input.ConsumeIntegral<uint64_t>(), input.ConsumeIntegral<uint32_t>(),
                                    input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegral<uint32_t>()),
                GvcpPacket::kForceIpCommand, requestId);
    checkHeader(GvcpPacket::Action(requestId, acknowledge, input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegral<uint32_t>(),
                                   input.ConsumeIntegral<uint32_t>(), input.ConsumeBool(), input.ConsumeIntegral<uint64_t>()),
                GvcpPacket::kActionCommand, requestId);
    checkHeader(GvcpPacket::ReadRegister(requestId, input.ConsumeIntegral<uint32_t>()), GvcpPacket::kReadRegisterCommand,
                requestId);
    return 0;
}
