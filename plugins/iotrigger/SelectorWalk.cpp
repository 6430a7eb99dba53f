#include "SelectorWalk.h"

#include "FeatureManager.h"
#include "PluginLogCategory.h"

SelectorWalk::SelectorWalk(const FeatureManager& features, QStringList selector)
    : m_Features(features)
    , m_Selector(std::move(selector))
{
}

QString SelectorWalk::current() const
{
    return m_Features.GetStringValue(m_Selector);
}

bool SelectorWalk::select(const QString& sLine) const
{
    // A refused write still reads back the line selected before; only the line asked for counts,
    // or the caller would write the next feature to the wrong line.
    return m_Features.SetValue(m_Selector, sLine) == sLine;
}

QString SelectorWalk::run(const QStringList& lines, const std::function<void(int, bool)>& step, bool bAlsoUnselected) const
{
    const QString sRemembered = current();
    if (sRemembered.isEmpty())
    {
        return QString();
    }
    for (int i = 0; i < lines.size(); ++i)
    {
        const bool bSelected = select(lines[i]);
        if (bSelected || bAlsoUnselected)
        {
            step(i, bSelected);
        }
    }
    const QString sRestored = m_Features.SetValue(m_Selector, sRemembered);
    if (sRestored.isEmpty())
    {
        qCDebug(lcIoTrigger) << "Error: SetValue(" << m_Selector.join(", ") << ") retValue == ''";
    }
    return sRestored;
}
