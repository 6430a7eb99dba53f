#include "PixelFormatTable.h"

#include <algorithm>

namespace LyrApi {
namespace sim {

using F = PixelFormatTable::Family;
using L = PixelFormatTable::Layout;
using P = PixelFormatTable::Phase;

const std::vector<PixelFormatTable::Entry>& PixelFormatTable::Entries()
{
    static const std::vector<Entry> entries{
        {"Mono8", LyrPixelFormatMono8, F::Mono, L::Byte, 8, P::None},
        {"Mono10", LyrPixelFormatMono10, F::Mono, L::Word, 10, P::None},
        {"Mono10p", LyrPixelFormatMono10p, F::Mono, L::LsbPacked, 10, P::None},
        {"Mono12", LyrPixelFormatMono12, F::Mono, L::Word, 12, P::None},
        {"Mono12Packed", LyrPixelFormatMono12Packed, F::Mono, L::Packed12, 12, P::None},
        {"Mono12p", LyrPixelFormatMono12p, F::Mono, L::LsbPacked, 12, P::None},
        {"Mono14", LyrPixelFormatMono14, F::Mono, L::Word, 14, P::None},
        {"Mono16", LyrPixelFormatMono16, F::Mono, L::Word, 16, P::None},
        {"BayerGR8", LyrPixelFormatBayerGR8, F::Bayer, L::Byte, 8, P::GR},
        {"BayerRG8", LyrPixelFormatBayerRG8, F::Bayer, L::Byte, 8, P::RG},
        {"BayerGB8", LyrPixelFormatBayerGB8, F::Bayer, L::Byte, 8, P::GB},
        {"BayerBG8", LyrPixelFormatBayerBG8, F::Bayer, L::Byte, 8, P::BG},
        {"BayerGR10", LyrPixelFormatBayerGR10, F::Bayer, L::Word, 10, P::GR},
        {"BayerRG10", LyrPixelFormatBayerRG10, F::Bayer, L::Word, 10, P::RG},
        {"BayerGB10", LyrPixelFormatBayerGB10, F::Bayer, L::Word, 10, P::GB},
        {"BayerBG10", LyrPixelFormatBayerBG10, F::Bayer, L::Word, 10, P::BG},
        {"BayerGR10p", LyrPixelFormatBayerGR10p, F::Bayer, L::LsbPacked, 10, P::GR},
        {"BayerRG10p", LyrPixelFormatBayerRG10p, F::Bayer, L::LsbPacked, 10, P::RG},
        {"BayerGB10p", LyrPixelFormatBayerGB10p, F::Bayer, L::LsbPacked, 10, P::GB},
        {"BayerBG10p", LyrPixelFormatBayerBG10p, F::Bayer, L::LsbPacked, 10, P::BG},
        {"BayerGR12", LyrPixelFormatBayerGR12, F::Bayer, L::Word, 12, P::GR},
        {"BayerRG12", LyrPixelFormatBayerRG12, F::Bayer, L::Word, 12, P::RG},
        {"BayerGB12", LyrPixelFormatBayerGB12, F::Bayer, L::Word, 12, P::GB},
        {"BayerBG12", LyrPixelFormatBayerBG12, F::Bayer, L::Word, 12, P::BG},
        {"BayerGR12p", LyrPixelFormatBayerGR12p, F::Bayer, L::LsbPacked, 12, P::GR},
        {"BayerRG12p", LyrPixelFormatBayerRG12p, F::Bayer, L::LsbPacked, 12, P::RG},
        {"BayerGB12p", LyrPixelFormatBayerGB12p, F::Bayer, L::LsbPacked, 12, P::GB},
        {"BayerBG12p", LyrPixelFormatBayerBG12p, F::Bayer, L::LsbPacked, 12, P::BG},
        {"BayerGR12Packed", LyrPixelFormatBayerGR12Packed, F::Bayer, L::Packed12, 12, P::GR},
        {"BayerRG12Packed", LyrPixelFormatBayerRG12Packed, F::Bayer, L::Packed12, 12, P::RG},
        {"BayerGB12Packed", LyrPixelFormatBayerGB12Packed, F::Bayer, L::Packed12, 12, P::GB},
        {"BayerBG12Packed", LyrPixelFormatBayerBG12Packed, F::Bayer, L::Packed12, 12, P::BG},
        {"BayerGR16", LyrPixelFormatBayerGR16, F::Bayer, L::Word, 16, P::GR},
        {"BayerRG16", LyrPixelFormatBayerRG16, F::Bayer, L::Word, 16, P::RG},
        {"BayerGB16", LyrPixelFormatBayerGB16, F::Bayer, L::Word, 16, P::GB},
        {"BayerBG16", LyrPixelFormatBayerBG16, F::Bayer, L::Word, 16, P::BG},
        {"RGB8", LyrPixelFormatRgb8, F::Rgb, L::Rgb8, 8, P::None},
        {"BGR8", LyrPixelFormatBgr8, F::Rgb, L::Bgr8, 8, P::None},
        {"ARGB8", LyrPixelFormatArgb8, F::Rgb, L::Rgba8, 8, P::None},
        {"BGRA8", LyrPixelFormatBgra8, F::Rgb, L::Bgra8, 8, P::None},
        {"RGB16", LyrPixelFormatRgb16, F::Rgb, L::Rgb16, 16, P::None},
        {"YUV411", LyrPixelFormatYuv411, F::Yuv, L::Yuv411, 8, P::None},
        {"YUV422", LyrPixelFormatYuv422, F::Yuv, L::Yuv422, 8, P::None},
        {"YUV444", LyrPixelFormatYuv444, F::Yuv, L::Yuv444, 8, P::None},
        {"YCbCr411_8_CbYYCrYY", LyrPixelFormatYCbCr411_8_CbYYCrYY, F::Yuv, L::Yuv411, 8, P::None},
        {"YCbCr422_8_CbYCrY", LyrPixelFormatYCbCr422_8_CbYCrY, F::Yuv, L::Yuv422, 8, P::None},
        {"YCbCr8_CbYCr", LyrPixelFormatYCbCr8_CbYCr, F::Yuv, L::Yuv444, 8, P::None},
    };
    return entries;
}

const PixelFormatTable::Entry* PixelFormatTable::Find(LyrPixelFormatType code)
{
    const auto& entries = Entries();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.code == code; });
    return it == entries.end() ? nullptr : &*it;
}

const PixelFormatTable::Entry* PixelFormatTable::Find(const std::string& name)
{
    const auto& entries = Entries();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return name == entry.name; });
    return it == entries.end() ? nullptr : &*it;
}

uint32_t PixelFormatTable::RowBytes(LyrPixelFormatType code, uint32_t width)
{
    return static_cast<uint32_t>((uint64_t(width) * LyrPixelFormatBitsPerPixel(code) + 7) / 8);
}

} // namespace sim
} // namespace LyrApi
