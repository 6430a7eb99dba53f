#include "TabExtensionInterface.h"

// A tab plug-in whose get fails after it has started building, as one that finds its camera
// unsuitable half-way. It counts its calls and the parents the host deleted in properties.
class FailingTabPlugin : public TabExtensionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TabExtensionInterface_iid)
    Q_INTERFACES(TabExtensionInterface)

public:
    int get(const QSharedPointer<QVector<LyrApi::FeaturePtr>>&, QWidget& parent, TabHostContext& host,
            QMap<QString, QVariant>*) override
    {
        setProperty("gets", property("gets").toInt() + 1);
        new QWidget(&parent);
        parent.setAccessibleName("Failing");
        connect(&parent, &QObject::destroyed, this, [this] { setProperty("deletedParents", property("deletedParents").toInt() + 1); });
        // Heard only while the failed tab's parent lives, which the host deletes at once.
        host.onAcquisitionChanged(parent, [this](bool) { setProperty("connections", property("connections").toInt() + 1); });
        return 4;
    }
};

#include "FailingTabPlugin.moc"
