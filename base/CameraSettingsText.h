#pragma once

#include <LyrApi/LyrApi.h>

#include <QCoreApplication>
#include <QString>

#include <vector>

// What the viewer's settings-file actions and `lyr settings` share: the SDK's persistence record,
// the ".xml" rule, the check of the file's camera model and every text they show. The texts keep
// the viewer dialog's translation context, so its translations stay valid.
class CameraSettingsText
{
    Q_DECLARE_TR_FUNCTIONS(CameraSettingsFiles)

public:
    // The SDK's persistence record: what is saved, which modules, replay passes, logging.
    static const LyrApi::LyrFeaturePersistSettings kPersistSettings;

    // The model named by the file's first "CameraInfo" element.
    struct FileModel
    {
        // False when the file cannot be opened.
        bool bOpened = false;
        // False when the file is no well-formed XML up to the "CameraInfo" element.
        bool bReadable = true;
        bool bFound = false;
        QString sModel;
    };

    static QString saveTitle();
    static QString loadTitle();

    // A file chosen for saving gets ".xml" when it lacks it.
    static QString withSuffix(const QString& sFileName);
    static bool hasSuffix(const QString& sFileName);
    // The suffix without its dot, as file dialogs take it.
    static QString defaultSuffix();
    static FileModel readModel(const QString& sFileName);

    static QString fullAccessRequired();
    static QString noFileSelected();
    static QString invalidSuffix();
    static QString cannotOpen();
    static QString cannotValidateModel();
    // The models, followed by a blank line; modelDiffers adds the viewer's question.
    static QString modelMismatch(const QString& sCameraModel, const QString& sFileModel);
    static QString modelDiffers(const QString& sCameraModel, const QString& sFileModel);

    static QString saveFailed(LyrErrorType error, const QString& sFileName);
    static QString saveFailedLog(LyrErrorType error);
    static QString saveSucceeded(const QString& sFileName);
    // sProblem names the file and the reason (AtomicFile's texts).
    static QString cannotSave(const QString& sProblem);
    static QString cannotSaveLog(const QString& sProblem);
    // Values the camera did not give: what they are, and the question whether to save without them.
    static QString unreadFeatures(const std::vector<LyrApi::LyrSettingsFailure>& failures);
    static QString saveWithoutQuestion(const QString& sFileName);
    static QString unreadFeaturesLog(const std::vector<LyrApi::LyrSettingsFailure>& failures);
    static QString notSavedLog(const QString& sFileName);
    static QString savedWithout(const QString& sFileName);

    // The failure text lists at most a few features; the log line names them all.
    static QString loadFailed(LyrErrorType error, const QString& sFileName,
                              const std::vector<LyrApi::LyrSettingsFailure>& failures);
    static QString loadFailedLog(LyrErrorType error);
    static QString featuresNotSetLog(const QString& sFileName, const std::vector<LyrApi::LyrSettingsFailure>& failures);
    static QString loadSucceeded(const QString& sFileName);
};
