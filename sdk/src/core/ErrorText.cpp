/*
 * Keeps one error text per thread in a thread-local string; Set replaces it, Clear empties it,
 * Last reads it.
 */
#include "ErrorText.h"

#include <utility>

namespace LyrApi {
namespace detail {

namespace {

std::string& Current()
{
    thread_local std::string text;
    return text;
}

} // namespace

void ErrorText::Set(std::string text)
{
    Current() = std::move(text);
}

void ErrorText::Clear()
{
    Current().clear();
}

const std::string& ErrorText::Last()
{
    return Current();
}

} // namespace detail
} // namespace LyrApi
