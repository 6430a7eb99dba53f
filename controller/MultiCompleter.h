#pragma once

#include <QCompleter>
#include <QStringList>

class QStringListModel;

// Completes the segment after the last "|" of a filter text such as "Width|Gain", so that one
// field can hold several name patterns.
class MultiCompleter : public QCompleter
{
    Q_OBJECT

public:
    MultiCompleter(const QStringList& names, QObject* parent);

    // The names to offer from now on, e.g. once the tree is built.
    void setNames(const QStringList& names);

    // Offers every known name that contains the segment being typed and opens the popup.
    void update(const QString& sText);

    // The whole field text that choosing the entry produces: earlier segments are kept.
    QString pathFromIndex(const QModelIndex& index) const override;

private:
    // In the tree's reading order, duplicates kept: several modules may share a display name.
    QStringList m_AllNames;
    QStringListModel* m_CompletionModel;
    QString m_sLastPattern;
};
