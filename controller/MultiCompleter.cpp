/*
 * Offers completions for the segment after the last '|' of the filter text and rebuilds the whole
 * text when one is chosen. update() fills its string list model with every name containing that
 * segment. pathFromIndex keeps the earlier segments in front of the chosen entry.
 */
#include "MultiCompleter.h"

#include <QLineEdit>
#include <QStringListModel>

namespace
{
const QChar kSeparator = QLatin1Char('|');
}

MultiCompleter::MultiCompleter(const QStringList& names, QObject* parent)
    : QCompleter(parent)
    , m_AllNames(names)
    , m_CompletionModel(new QStringListModel(this))
{
    setModel(m_CompletionModel);
}

void MultiCompleter::setNames(const QStringList& names)
{
    m_AllNames = names;
}

void MultiCompleter::update(const QString& sText)
{
    // Without a '|', lastIndexOf gives -1, so the segment starts at 0. Leading spaces are skipped;
    // for example, "Width| Gai" gives "Gai".
    int nStart = sText.lastIndexOf(kSeparator) + 1;
    while (nStart < sText.size() && sText.at(nStart) == QLatin1Char(' '))
    {
        ++nStart;
    }
    const QString sPattern = sText.mid(nStart);

    QStringList offered;
    for (const QString& sName : qAsConst(m_AllNames))
    {
        if (sName.contains(sPattern, caseSensitivity()))
        {
            offered.append(sName);
        }
    }

    m_CompletionModel->setStringList(offered);
    m_sLastPattern = sPattern;
    // The popup is refreshed even when nothing matches.
    complete();
}

QString MultiCompleter::pathFromIndex(const QModelIndex& index) const
{
    const QString sEntry = QCompleter::pathFromIndex(index);
    const auto* lineEdit = qobject_cast<const QLineEdit*>(widget());
    if (lineEdit == nullptr)
    {
        return sEntry;
    }

    const QString sText = lineEdit->text();
    const int nLast = sText.lastIndexOf(kSeparator);
    if (nLast < 0)
    {
        return sEntry;
    }
    // With "Width| Gai" in the field, choosing "Gain" yields "Width|Gain": the space after the
    // separator is dropped.
    return sText.left(nLast) + kSeparator + sEntry;
}
