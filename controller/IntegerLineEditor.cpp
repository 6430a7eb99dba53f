/*
 * Builds one label and one validated line edit for an integer feature in one of three notations.
 * The setup's read result or text fills the edit. Return parses the text and passes the clamp, the
 * write and the read-back to request(). The reply logs each failed step, then updates the label
 * and edit only if the window is still open. showValue takes a decimal string and shows it in the
 * editor's notation.
 */
#include "IntegerLineEditor.h"

#include "EditorSetup.h"
#include "EditorWindow.h"
#include "Helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <limits>

namespace
{
// Four dot-separated numbers from 0 to 255.
const QString kIPv4Pattern =
    QStringLiteral("(([01]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])\\.){3}([01]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
// Up to eight hex digits, so a typed value never exceeds 32 bits.
const QString kHexPattern = QStringLiteral("([0-9a-fA-F]){1,8}");
// This also accepts an empty text or a lone "-", so parse must reject both.
const QString kDecimalPattern = QStringLiteral("-?[0-9]*");
constexpr int kMaximumControlHeight = 20;

// Carries the result of each step out of the request. The fields of a step that did not run keep
// their defaults, which the reply tells apart by checking the earlier results first.
struct IntegerWrite
{
    LyrErrorType rangeResult = LyrErrorSuccess;
    qint64 nWritten = 0;
    LyrErrorType writeResult = LyrErrorSuccess;
    bool bReadable = false;
    LyrErrorType readResult = LyrErrorSuccess;
    int64_t nRead = 0;
};

// Clamps into the feature's range, writes, and reads back what the camera holds if it can be read.
IntegerWrite clampAndWrite(const LyrApi::FeaturePtr& feature, qint64 nValue)
{
    IntegerWrite write;
    int64_t nMinimum = 0;
    int64_t nMaximum = 0;
    write.rangeResult = feature->GetRange(nMinimum, nMaximum);
    if (write.rangeResult != LyrErrorSuccess)
    {
        // Without a range, nothing is written or read.
        return write;
    }
    // A value parsed as the largest qint64 is clamped here to the feature's maximum.
    write.nWritten = std::clamp<qint64>(nValue, nMinimum, nMaximum);
    write.writeResult = feature->SetValue(int64_t(write.nWritten));
    // A failed IsReadable counts as not readable, so no read is tried and no read error is
    // reported.
    if (feature->IsReadable(write.bReadable) == LyrErrorSuccess && write.bReadable)
    {
        write.readResult = feature->GetValue(write.nRead);
    }
    return write;
}
} // namespace

IntegerLineEditor::IntegerLineEditor(const LyrApi::FeaturePtr& feature, const QString& sName,
                                     const QString& sDisplayName, EditorHost& host, Notation notation,
                                     const EditorSetup& setup)
    : EditorBase(feature, sName, sDisplayName, host)
    , m_Notation(notation)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_Label = new QLabel(editorWindow);
    m_Label->setObjectName(QStringLiteral("label"));
    m_Label->setMaximumHeight(kMaximumControlHeight);
    m_Edit = new QLineEdit(editorWindow);
    m_Edit->setObjectName(QStringLiteral("value"));
    m_Edit->setMaximumHeight(kMaximumControlHeight);
    QString sPattern = kDecimalPattern;
    switch (m_Notation)
    {
    case Notation::IPv4:
        sPattern = kIPv4Pattern;
        m_Edit->setMinimumWidth(kMaximumControlHeight);
        break;
    case Notation::Hexadecimal:
        sPattern = kHexPattern;
        m_Edit->setMaxLength(8);
        break;
    case Notation::Decimal:
        m_Edit->setMinimumWidth(kMaximumControlHeight);
        break;
    }
    // In hexadecimal, the label ends with " 0x" in front of the digits typed in the edit.
    m_Label->setText(labelText(QString()));
    m_Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(sPattern), m_Edit));
    editorWindow->controls()->addWidget(m_Label);
    editorWindow->controls()->addWidget(m_Edit);

    // A failed read shows "Read Error" as text; Return then parses that text, which fails in every
    // notation, and nothing is written.
    if (setup.valueResult != LyrErrorSuccess)
    {
        m_Edit->insert(tr("Read Error"));
    }
    // The camera may know a better hexadecimal form than the low 32 bits.
    else if (m_Notation == Notation::Hexadecimal && setup.textResult == LyrErrorSuccess && !setup.sIntegerText.empty())
    {
        m_Edit->insert(QString::fromStdString(setup.sIntegerText));
    }
    else
    {
        m_Edit->insert(format(setup.nValue));
    }
    show(EditorWindow::kDefaultHeight);
    connect(m_Edit, &QLineEdit::returnPressed, this, &IntegerLineEditor::onConfirmClick);
}

QString IntegerLineEditor::labelText(const QString& sMessage) const
{
    return m_Notation == Notation::Hexadecimal ? sMessage + QStringLiteral(" 0x") : sMessage;
}

QString IntegerLineEditor::format(qint64 nValue) const
{
    switch (m_Notation)
    {
    case Notation::IPv4:
        return Helper::IPv4ToString(nValue);
    case Notation::Hexadecimal:
        // Only the low 32 bits are shown; for example, -1 becomes "ffffffff".
        return QString::number(quint64(nValue) & 0xFFFFFFFFu, 16);
    case Notation::Decimal:
        break;
    }
    return QString::number(nValue);
}

bool IntegerLineEditor::parse(qint64& nValue) const
{
    const QString sText = m_Edit->text();
    bool bOk = false;
    switch (m_Notation)
    {
    case Notation::IPv4:
        nValue = Helper::StringToIPv4(sText);
        // Only a non-negative result is taken as an address.
        return nValue >= 0;
    case Notation::Hexadecimal:
        // Empty text fails here, and the validator allows at most eight digits, so a successful
        // reading always fits.
        nValue = sText.toLongLong(&bOk, 16);
        return bOk;
    case Notation::Decimal:
        break;
    }
    if (sText.isEmpty() || sText == QLatin1String("-"))
    {
        return false;
    }
    nValue = sText.toLongLong(&bOk, 10);
    if (!bOk)
    {
        // Only digits pass the validator: a failed reading is a number beyond 64 bits, which the
        // range clamps.
        nValue = sText.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min()
                                                     : std::numeric_limits<qint64>::max();
    }
    return true;
}

void IntegerLineEditor::onConfirmClick()
{
    m_Label->setText(labelText(QString()));
    qint64 nValue = 0;
    if (!parse(nValue))
    {
        return;
    }
    // The first callable copies the feature and the value and uses nothing of the editor. The
    // second receives its result together with whether the window is still open.
    request([feature = feature(), nValue] { return clampAndWrite(feature, nValue); },
            [this, log = failureLog()](bool bOpen, const IntegerWrite& write) {
                QString sMessage;
                if (write.rangeResult != LyrErrorSuccess)
                {
                    sMessage = tr("WRITE ERROR!!!");
                    log(QStringLiteral("GetRange"), QString(), write.rangeResult);
                }
                else if (write.writeResult != LyrErrorSuccess)
                {
                    sMessage = tr("WRITE ERROR!!!");
                    log(QStringLiteral("SetValue"), QString::number(write.nWritten), write.writeResult);
                }
                // A read failure replaces any write message, so the label shows the last failing
                // step.
                if (write.rangeResult == LyrErrorSuccess && write.bReadable && write.readResult != LyrErrorSuccess)
                {
                    sMessage = tr("READ ERROR!!!");
                    log(QStringLiteral("GetValue"), QString(), write.readResult);
                }
                // Failures are logged even for a closed window, but its widgets are no longer
                // touched.
                if (!bOpen)
                {
                    return;
                }
                m_Label->setText(labelText(sMessage));
                // The edit is replaced only by a value read back; otherwise the typed text stays.
                if (write.rangeResult == LyrErrorSuccess && write.bReadable && write.readResult == LyrErrorSuccess)
                {
                    m_Edit->clear();
                    m_Edit->insert(format(write.nRead));
                }
            });
}

void IntegerLineEditor::showValue(const QString& sValue)
{
    bool bOk = false;
    // The incoming text is read as decimal, whatever the notation, and then shown in this editor's
    // notation.
    const qint64 nValue = sValue.toLongLong(&bOk);
    if (bOk)
    {
        m_Edit->setText(format(nValue));
    }
}
