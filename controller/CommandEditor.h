#pragma once

#include "EditorBase.h"

class QPushButton;

// A command: an "Execute..." button. Acquisition commands take the viewer's Freerun state along;
// "GVSPAdjustPacketSize" keeps the tree and the viewer's menus disabled under a wait splash until
// it is done or its time limit has passed, while the GUI goes on.
class CommandEditor : public EditorBase
{
    Q_OBJECT

public:
    CommandEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                  EditorHost& host);

    void onCmdButtonClick();

protected:
    void showValue(const QString& sValue) override;

private:
    // Host-level: the wait outlives the editor, which the user may close meanwhile.
    static void waitForPacketSize(EditorHost& host, const LyrApi::FeaturePtr& command, const FailureLog& log);

    QPushButton* m_Button;
};
