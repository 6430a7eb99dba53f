/*
 * Extracts the values of a device's chunk features from arrived buffers. The constructor finds the
 * features once from the device's description and makes a parser only if any exist. Read then
 * skips, for each buffer, the features whose chunks are absent and fills the frame record's value
 * list through ReadValue. The record is marked Driver on success and Failed otherwise.
 */
#include "ChunkReader.h"

namespace LyrApi {
namespace aravis {

using detail::ChunkValue;
using detail::FrameData;

namespace {

bool Carries(ArvBuffer* buffer, const ChunkFeatureFinder::Feature& feature)
{
    // A feature is carried only if every one of its chunk IDs is present in the buffer; one
    // missing chunk excludes it.
    for (const uint64_t id : feature.chunkIds)
    {
        size_t size = 0;
        if (arv_buffer_get_chunk_data(buffer, id, &size) == nullptr)
            return false;
    }
    return true;
}

} // namespace

ChunkReader::ChunkReader(ArvDevice* device)
{
    if (ArvGc* genicam = arv_device_get_genicam(device))
        m_Features = ChunkFeatureFinder::Find(genicam);
    if (!m_Features.empty())
        m_pParser = arv_device_create_chunk_parser(device);
}

ChunkReader::~ChunkReader()
{
    if (m_pParser != nullptr)
        g_object_unref(m_pParser);
}

void ChunkReader::Read(ArvBuffer* buffer, FrameData& data)
{
    // Chunks are found walking back from the end of what arrived: a buffer that did not arrive
    // whole has none to trust.
    data.chunkSource = FrameData::ChunkSource::Failed;
    if (arv_buffer_get_status(buffer) != ARV_BUFFER_STATUS_SUCCESS)
        return;
    std::vector<ChunkValue>& values = data.chunkValues;
    size_t count = 0;
    for (const ChunkFeatureFinder::Feature& feature : m_Features)
    {
        if (!Carries(buffer, feature))
            continue;
        // Slots are reused by index and appended only when the list is too short. For example, 5
        // values left from the last frame and 3 carried features reuse 3 slots, and the resize
        // below trims the other 2.
        if (count == values.size())
            values.emplace_back();
        if (!ReadValue(buffer, feature, values[count]))
            return;
        ++count;
    }
    values.resize(count);
    data.chunkSource = FrameData::ChunkSource::Driver;
}

bool ChunkReader::ReadValue(ArvBuffer* buffer, const ChunkFeatureFinder::Feature& feature, ChunkValue& value)
{
    if (m_pParser == nullptr)
        return false;
    value.name = feature.name;
    value.type = feature.type;
    const char* name = feature.name.c_str();
    GError* error = nullptr;
    const char* text = nullptr;
    switch (feature.type)
    {
    case ChunkValue::Type::Integer: value.integer = arv_chunk_parser_get_integer_value(m_pParser, buffer, name, &error); break;
    case ChunkValue::Type::Float: value.real = arv_chunk_parser_get_float_value(m_pParser, buffer, name, &error); break;
    case ChunkValue::Type::Boolean:
        value.integer = arv_chunk_parser_get_boolean_value(m_pParser, buffer, name, &error) ? 1 : 0;
        break;
    case ChunkValue::Type::Enumeration:
        // The entry's value and its name; a value that names no entry fails.
        value.integer = arv_chunk_parser_get_integer_value(m_pParser, buffer, name, &error);
        if (error == nullptr)
            text = arv_chunk_parser_get_string_value(m_pParser, buffer, name, &error);
        break;
    case ChunkValue::Type::String: text = arv_chunk_parser_get_string_value(m_pParser, buffer, name, &error); break;
    }
    if (error != nullptr)
    {
        g_error_free(error);
        return false;
    }
    // Numeric types clear the text so that a reused slot keeps no string from an earlier frame.
    if (feature.type != ChunkValue::Type::Enumeration && feature.type != ChunkValue::Type::String)
    {
        value.text.clear();
        return true;
    }
    if (text == nullptr)
        return false;
    value.text.assign(text);
    return true;
}

} // namespace aravis
} // namespace LyrApi
