#pragma once

#include <QString>

#include <map>

// Logo pictures of the camera vendors the viewer knows, keyed by a text that occurs in the vendor
// names the SDK reports.
class VendorIconMap
{
public:
    static const std::map<QString, QString>& entries();

    // The picture of the first key (in key order) that occurs in sFirst and, unless sSecond is
    // empty, also in sSecond; empty when there is none.
    static QString findVendor(const QString& sFirst, const QString& sSecond);
};
