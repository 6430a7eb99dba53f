#pragma once

#include <LyrApi/LyrApi.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>

class ViewerWindow;

// One simulated device through the soak: whether it is plugged, the viewer window that has it
// open, and the frames its openings delivered. The SDK counts a stream's frames from the camera's
// open, the viewer its received frames from the last Freerun start, so both are read as
// differences to the last reading of the same window.
class SoakCamera
{
public:
    SoakCamera(std::string sID, QString sExtendedID);

    const std::string& id() const;
    const QString& extendedID() const;

    bool isPlugged() const;
    // Since the last plug or unplug, in milliseconds.
    qint64 msSincePlugChange() const;
    void setPlugged(bool bPlugged);

    // The open viewer window of this device, or null; looked up among the window's children.
    ViewerWindow* viewer() const;
    void setViewer(ViewerWindow* viewer);
    bool isStreaming() const;

    // Reads the counters of the open window's stream and viewer; false with the reason in
    // sFailure when the SDK refused a reading.
    bool poll(QString& sFailure);
    // Milliseconds since a frame last reached the viewer while it streamed.
    qint64 msWithoutFrame() const;

    quint64 delivered() const;
    quint64 incomplete() const;
    quint64 underrun() const;
    quint64 receivedByViewer() const;
    int openings() const;

private:
    bool readStreamCounter(const LyrApi::StreamPtr& stream, const char* sName, quint64& nLast, quint64& nTotal,
                           QString& sFailure);
    void readViewerCounter();

    std::string m_sID;
    QString m_sExtendedID;
    bool m_bPlugged = true;
    QElapsedTimer m_SincePlugChange;
    QPointer<ViewerWindow> m_Viewer;
    bool m_bWasStreaming = false;
    QElapsedTimer m_SinceFrame;

    quint64 m_nLastDelivered = 0;
    quint64 m_nLastIncomplete = 0;
    quint64 m_nLastUnderrun = 0;
    quint64 m_nLastReceived = 0;
    quint64 m_nDelivered = 0;
    quint64 m_nIncomplete = 0;
    quint64 m_nUnderrun = 0;
    quint64 m_nReceived = 0;
    int m_nOpenings = 0;
};
