/*
 * Turns an error from the camera library into the SDK's error code and stores its message as this
 * thread's last error text. Only the library's device and GenICam domains are mapped code by code,
 * through DeviceError and GenICamError; any other domain and any unlisted device code give
 * LyrErrorIO, and any unlisted GenICam code gives LyrErrorXml.
 */
#include "AravisError.h"

#include "core/ErrorText.h"

#include <arv.h>

namespace LyrApi {
namespace aravis {

namespace {

LyrErrorType DeviceError(int code)
{
    switch (code)
    {
    case ARV_DEVICE_ERROR_WRONG_FEATURE: return LyrErrorWrongType;
    case ARV_DEVICE_ERROR_FEATURE_NOT_FOUND:
    case ARV_DEVICE_ERROR_NOT_FOUND:
    case ARV_DEVICE_ERROR_GENICAM_NOT_FOUND: return LyrErrorNotFound;
    case ARV_DEVICE_ERROR_NOT_CONNECTED: return LyrErrorDeviceNotOpen;
    case ARV_DEVICE_ERROR_TIMEOUT: return LyrErrorTimeout;
    case ARV_DEVICE_ERROR_INVALID_PARAMETER:
    case ARV_DEVICE_ERROR_PROTOCOL_ERROR_INVALID_PARAMETER: return LyrErrorBadParameter;
    case ARV_DEVICE_ERROR_NO_STREAM_CHANNEL: return LyrErrorNotSupported;
    // Not being the controlling application and the device refusing a write both mean the caller
    // lacks the access, so all three codes give LyrErrorInvalidAccess.
    case ARV_DEVICE_ERROR_NOT_CONTROLLER:
    case ARV_DEVICE_ERROR_PROTOCOL_ERROR_WRITE_PROTECT:
    case ARV_DEVICE_ERROR_PROTOCOL_ERROR_ACCESS_DENIED: return LyrErrorInvalidAccess;
    case ARV_DEVICE_ERROR_PROTOCOL_ERROR_NOT_IMPLEMENTED: return LyrErrorNotImplemented;
    case ARV_DEVICE_ERROR_PROTOCOL_ERROR_INVALID_ADDRESS:
    case ARV_DEVICE_ERROR_PROTOCOL_ERROR_BAD_ALIGNMENT: return LyrErrorInvalidAddress;
    case ARV_DEVICE_ERROR_PROTOCOL_ERROR_BUSY: return LyrErrorBusy;
    default: return LyrErrorIO;
    }
}

LyrErrorType GenICamError(int code)
{
    switch (code)
    {
    case ARV_GC_ERROR_OUT_OF_RANGE:
    case ARV_GC_ERROR_ENUM_ENTRY_NOT_FOUND:
    case ARV_GC_ERROR_INVALID_LENGTH:
    case ARV_GC_ERROR_SET_FROM_STRING_UNDEFINED: return LyrErrorInvalidValue;
    case ARV_GC_ERROR_NODE_NOT_FOUND: return LyrErrorNotFound;
    case ARV_GC_ERROR_READ_ONLY: return LyrErrorInvalidAccess;
    case ARV_GC_ERROR_EMPTY_ENUMERATION: return LyrErrorNotAvailable;
    case ARV_GC_ERROR_NO_DEVICE_SET: return LyrErrorDeviceNotOpen;
    // A GenICam code not listed is taken as a fault in the device description.
    default: return LyrErrorXml;
    }
}

} // namespace

LyrErrorType TakeError(GError*& error)
{
    if (error == nullptr)
        return LyrErrorSuccess;
    // The code is all a caller can act on; the library's words are what a user can act on.
    detail::ErrorText::Set(error->message != nullptr ? error->message : "");
    LyrErrorType result = LyrErrorIO;
    if (error->domain == ARV_DEVICE_ERROR)
        result = DeviceError(error->code);
    else if (error->domain == ARV_GC_ERROR)
        result = GenICamError(error->code);
    // The domain and code are read before this frees the error and sets the caller's pointer to
    // null.
    g_clear_error(&error);
    return result;
}

} // namespace aravis
} // namespace LyrApi
