/*
 * Keeps the known cameras as heap records in a vector and finds them by extended ID or by camera
 * handle with linear searches. add reads the identity before it touches the vector. missingFrom
 * and keepOnly compare each record's camera handle against a fresh camera list, so the caller can
 * act on the missing cameras before their records go.
 */
#include "CameraRegistry.h"

#include "CameraQueries.h"

#include <algorithm>

CameraInfo* CameraRegistry::find(const std::string& sExtendedID) const
{
    const auto it = std::find_if(m_Records.begin(), m_Records.end(), [&sExtendedID](const auto& record) {
        return record->ExtendedID() == sExtendedID;
    });
    return it != m_Records.end() ? it->get() : nullptr;
}

CameraInfo* CameraRegistry::find(const LyrApi::CameraPtr& camera) const
{
    const auto it = std::find_if(m_Records.begin(), m_Records.end(),
                                 [&camera](const auto& record) { return *record == camera; });
    return it != m_Records.end() ? it->get() : nullptr;
}

LyrErrorType CameraRegistry::add(const LyrApi::CameraPtr& camera, const QString& sDisplayName,
                                 const QString& sVendorName, CameraInfo*& info, QString& sFailure)
{
    std::string sExtendedID;
    std::string sPath;
    QString sStep;
    const LyrErrorType error = CameraInfo::readIdentity(camera, sExtendedID, sPath, sStep);
    if (error != LyrErrorSuccess)
    {
        sFailure = failureLine(sStep + QStringLiteral(" <") + sDisplayName + QStringLiteral(">"), error);
        return error;
    }
    // Replacing copies the new record over the old object, so pointers to it stay valid. The old
    // record's open flag and access lists are reset as well, since the new record starts closed
    // with none.
    CameraInfo record(camera, sExtendedID, sPath, sDisplayName, sVendorName);
    info = find(sExtendedID);
    if (info != nullptr)
    {
        *info = std::move(record);
    }
    else
    {
        // unique_ptr keeps each record's address fixed when the vector grows.
        m_Records.push_back(std::make_unique<CameraInfo>(std::move(record)));
        info = m_Records.back().get();
    }
    return LyrErrorSuccess;
}

std::vector<LyrApi::CameraPtr> CameraRegistry::missingFrom(const LyrApi::CameraPtrVector& cameras) const
{
    std::vector<LyrApi::CameraPtr> missing;
    for (const auto& record : m_Records)
    {
        if (std::find(cameras.begin(), cameras.end(), record->Cam()) == cameras.end())
        {
            missing.push_back(record->Cam());
        }
    }
    return missing;
}

void CameraRegistry::keepOnly(const LyrApi::CameraPtrVector& cameras)
{
    m_Records.erase(std::remove_if(m_Records.begin(), m_Records.end(),
                                   [&cameras](const auto& record) {
                                       // Records whose handle is not in cameras are removed, and
                                       // remove_if keeps the others in their order.
                                       return std::find(cameras.begin(), cameras.end(), record->Cam())
                                              == cameras.end();
                                   }),
                    m_Records.end());
}

std::vector<CameraInfo*> CameraRegistry::elsewhere(const CameraInfo& info) const
{
    std::vector<CameraInfo*> others;
    for (const auto& record : m_Records)
    {
        // The record passed in has its own path, so it is never among the results.
        if (record->DisplayName() == info.DisplayName() && record->TransportLayerPath() != info.TransportLayerPath())
        {
            others.push_back(record.get());
        }
    }
    return others;
}
