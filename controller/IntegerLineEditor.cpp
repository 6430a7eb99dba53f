#include "IntegerLineEditor.h"

#include "EditorWindow.h"
#include "Helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <limits>

namespace
{
const QString kIPv4Pattern =
    QStringLiteral("(([01]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])\\.){3}([01]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
const QString kHexPattern = QStringLiteral("([0-9a-fA-F]){1,8}");
const QString kDecimalPattern = QStringLiteral("-?[0-9]*");
constexpr int kMaximumControlHeight = 20;
} // namespace

IntegerLineEditor::IntegerLineEditor(const LyrApi::FeaturePtr& feature, const QString& sName,
                                     const QString& sDisplayName, EditorHost& host, Notation notation)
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
    m_Label->setText(labelText(QString()));
    m_Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(sPattern), m_Edit));
    editorWindow->controls()->addWidget(m_Label);
    editorWindow->controls()->addWidget(m_Edit);

    int64_t nValue = 0;
    if (feature->GetValue(nValue) != LyrErrorSuccess)
    {
        m_Edit->insert(tr("Read Error"));
    }
    else
    {
        std::string sText;
        // The camera may know a better hexadecimal form than the low 32 bits.
        if (m_Notation == Notation::Hexadecimal && feature->GetValue(sText) == LyrErrorSuccess && !sText.empty())
        {
            m_Edit->insert(QString::fromStdString(sText));
        }
        else
        {
            m_Edit->insert(format(nValue));
        }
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
        return nValue >= 0;
    case Notation::Hexadecimal:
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
    int64_t nMinimum = 0;
    int64_t nMaximum = 0;
    LyrErrorType result = feature()->GetRange(nMinimum, nMaximum);
    if (result != LyrErrorSuccess)
    {
        m_Label->setText(labelText(tr("WRITE ERROR!!!")));
        logFailure(QStringLiteral("GetRange"), QString(), result);
        return;
    }
    nValue = std::clamp<qint64>(nValue, nMinimum, nMaximum);
    result = feature()->SetValue(int64_t(nValue));
    if (result != LyrErrorSuccess)
    {
        m_Label->setText(labelText(tr("WRITE ERROR!!!")));
        logFailure(QStringLiteral("SetValue"), QString::number(nValue), result);
    }
    bool bReadable = false;
    if (feature()->IsReadable(bReadable) == LyrErrorSuccess && bReadable)
    {
        showCameraValue();
    }
}

void IntegerLineEditor::showCameraValue()
{
    int64_t nValue = 0;
    const LyrErrorType result = feature()->GetValue(nValue);
    if (result != LyrErrorSuccess)
    {
        m_Label->setText(labelText(tr("READ ERROR!!!")));
        logFailure(QStringLiteral("GetValue"), QString(), result);
        return;
    }
    m_Edit->clear();
    m_Edit->insert(format(nValue));
}

void IntegerLineEditor::showValue(const QString& sValue)
{
    bool bOk = false;
    const qint64 nValue = sValue.toLongLong(&bOk);
    if (bOk)
    {
        m_Edit->setText(format(nValue));
    }
}
