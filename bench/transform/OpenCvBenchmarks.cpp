/*
 * Registers Google Benchmark cases that time the OpenCV calls needed to turn each raw pixel format
 * into 8-bit BGRA, with OpenCV limited to one thread. Each format gets a lambda holding its
 * conversion chain. registerOne wraps that lambda with random input of the format's byte count and
 * a preallocated BGRA output, and names the case by source and size.
 */
#include "OpenCvBenchmarks.h"

#include "BenchmarkSupport.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <functional>
#include <string>

namespace
{

// The 12p unpacking a user writes before OpenCV can see the samples.
void unpack12p(const uint8_t* packed, uint16_t* samples, size_t pixels)
{
    // Each pass turns three bytes into two 12-bit samples. The first sample is byte 0 plus the low
    // nibble of byte 1, and the second is the high nibble of byte 1 plus byte 2 shifted up. For
    // example, 0x34 0x12 0xAB gives 0x234 and 0xAB1.
    for (size_t i = 0; i + 1 < pixels; i += 2, packed += 3)
    {
        samples[i] = uint16_t(packed[0] | ((packed[1] & 0x0F) << 8));
        samples[i + 1] = uint16_t((packed[1] >> 4) | (packed[2] << 4));
    }
}

void registerOne(const std::string& source, uint32_t width, uint32_t height, int type, uint64_t bytes,
                 std::function<void(const cv::Mat&, cv::Mat&)> chain)
{
    const std::string name =
        "BM_OpenCV/" + source + "/" + std::to_string(width) + "x" + std::to_string(height);
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        // The input is generated once, outside the timed loop. The cv::Mat only wraps the vector's
        // buffer, without copying it.
        std::vector<uint8_t> input = randomBytes(bytes);
        const cv::Mat in(int(height), int(width), type, input.data());
        cv::Mat out(int(height), int(width), CV_8UC4);
        // out already has the target size and type, so cvtColor writes into it in place. Only the
        // intermediate Mats inside a chain are allocated on each iteration.
        for (auto _ : state)
        {
            chain(in, out);
            benchmark::DoNotOptimize(out.data);
            benchmark::ClobberMemory();
        }
    })->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

void registerOpenCvBenchmarks(uint32_t width, uint32_t height)
{
    cv::setNumThreads(1);
    const uint64_t pixels = uint64_t(width) * height;
    registerOne("BayerRG8", width, height, CV_8UC1, pixels,
                [](const cv::Mat& in, cv::Mat& out) { cv::cvtColor(in, out, cv::COLOR_BayerBG2BGRA); });
    registerOne("BayerRG12", width, height, CV_16UC1, pixels * 2, [](const cv::Mat& in, cv::Mat& out) {
        cv::Mat rgb16, rgb8;
        cv::cvtColor(in, rgb16, cv::COLOR_BayerBG2BGR);
        // Dividing by 16 maps 12-bit values onto 8 bits. 4095/16 = 255.9, which rounds and
        // saturates to 255.
        rgb16.convertTo(rgb8, CV_8U, 1.0 / 16);
        cv::cvtColor(rgb8, out, cv::COLOR_BGR2BGRA);
    });
    // For 2448x2048, 5,013,504 pixels need 7,520,256 packed bytes. in is declared as one byte per
    // pixel, but only its data pointer reaches unpack12p, which reads the whole buffer.
    registerOne("BayerRG12p", width, height, CV_8UC1, pixels * 3 / 2, [pixels](const cv::Mat& in, cv::Mat& out) {
        cv::Mat samples(in.rows, in.cols, CV_16UC1), rgb16, rgb8;
        unpack12p(in.data, samples.ptr<uint16_t>(), pixels);
        cv::cvtColor(samples, rgb16, cv::COLOR_BayerBG2BGR);
        rgb16.convertTo(rgb8, CV_8U, 1.0 / 16);
        cv::cvtColor(rgb8, out, cv::COLOR_BGR2BGRA);
    });
    registerOne("YUV422", width, height, CV_8UC2, pixels * 2,
                [](const cv::Mat& in, cv::Mat& out) { cv::cvtColor(in, out, cv::COLOR_YUV2BGRA_UYVY); });
    registerOne("Mono8", width, height, CV_8UC1, pixels,
                [](const cv::Mat& in, cv::Mat& out) { cv::cvtColor(in, out, cv::COLOR_GRAY2BGRA); });
    for (const auto& [name, scale] : {std::pair<const char*, double>{"Mono12", 1.0 / 16}, {"Mono16", 1.0 / 256}})
    {
        // The chain is shared, and only the scale differs: 1/16 for 12-bit data and 1/256 for
        // 16-bit data. The scale is copied explicitly because a structured binding cannot be
        // captured directly in C++17.
        registerOne(name, width, height, CV_16UC1, pixels * 2, [scale = scale](const cv::Mat& in, cv::Mat& out) {
            cv::Mat grey;
            in.convertTo(grey, CV_8U, scale);
            cv::cvtColor(grey, out, cv::COLOR_GRAY2BGRA);
        });
    }
}
