#pragma once

#include "TabExtensionInterface.h"

class ViewerWindow;

// A viewer window as its plug-in tabs see it: the frame-rate reset and the acquisition state,
// typed, instead of the window's slot and signal names.
class ViewerTabContext : public TabHostContext
{
public:
    explicit ViewerTabContext(ViewerWindow& window);

    void resetFrameRate() override;
    void onAcquisitionChanged(QObject& receiver, std::function<void(bool)> handler) override;

private:
    ViewerWindow& m_Window;
};
