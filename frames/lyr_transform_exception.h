#pragma once

#include <exception>
#include <string>

namespace Ovq
{
// A failure of the pixel-format helpers: the function that failed, why, and an SDK error code.
class lyr_transform_exception : public std::exception
{
public:
    // Null texts are kept as empty strings.
    lyr_transform_exception(const char* sFunction, const char* sMessage, int nErrorCode);

    const char* what() const noexcept override;
    const std::string& Function() const { return m_Function; }
    const std::string& Message() const { return m_Message; }
    int ErrorCode() const { return m_ErrorCode; }

private:
    std::string m_Function;
    std::string m_Message;
    int m_ErrorCode;
};
} // namespace Ovq
