#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class FeatureManager;

// Cameras expose one set of per-line features behind a selector: to work on line i, select it,
// use the features, and put the selector back as the user left it.
class SelectorWalk
{
public:
    // selector: alternative names of the selector feature.
    SelectorWalk(const FeatureManager& features, QStringList selector);

    // The selector's current value; empty when it cannot be read.
    QString current() const;
    // Selects line; false when the camera refused it.
    bool select(const QString& sLine) const;

    // Calls step(i, selected) for each line after selecting it; rows whose select failed are
    // skipped unless bAlsoUnselected. The selector is put back afterwards. A selector that cannot
    // be read runs no step. Returns what writing the selector back gave.
    QString run(const QStringList& lines, const std::function<void(int, bool)>& step, bool bAlsoUnselected = false) const;

private:
    const FeatureManager& m_Features;
    QStringList m_Selector;
};
