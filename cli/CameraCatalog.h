#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

#include <vector>

// The cameras as `lyr list` numbers them, and the one a CAM argument names. A camera seen through
// two transport layers is listed under each; an ID, serial number or address that names only
// such copies names one device and is no ambiguity.
class CameraCatalog
{
public:
    struct Entry
    {
        int nIndex = 0;
        LyrApi::CameraPtr camera;
        QString sID;
        QString sExtendedID;
        QString sModel;
        QString sSerial;
        QString sTransportLayer;
        QString sInterface;
        // From the device list (readDeviceLists); IP and MAC for GigE cameras only.
        QString sVendor;
        QString sIP;
        QString sMAC;
        LyrApi::LyrAccessModeType permitted = LyrApi::LyrAccessModeNone;
    };

    // Throws CliError when the SDK cannot list its cameras.
    explicit CameraCatalog(LyrApi::LyrSystem& system);

    const std::vector<Entry>& entries() const { return m_Entries; }

    // Fills in vendor, IP and MAC address from the interfaces' device lists, once.
    void readDeviceLists();

    // By index, ID, extended ID, serial number, IP or MAC address (either separator, any letter
    // case). Throws CliError naming the candidates when nothing or more than one device matches.
    const Entry& find(const QString& sCamera);

    // "free", "read-only (held by another application)", "none (not reachable)".
    static QString accessText(LyrApi::LyrAccessModeType permitted);

private:
    LyrApi::LyrSystem& m_System;
    std::vector<Entry> m_Entries;
    bool m_bDeviceListsRead = false;
};
