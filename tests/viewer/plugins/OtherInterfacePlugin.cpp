#include <QObject>
#include <QtPlugin>

// A Qt plug-in of some other program: it loads, but offers no tab interface.
class OtherInterface
{
public:
    virtual ~OtherInterface() = default;
    virtual int answer() const = 0;
};
Q_DECLARE_INTERFACE(OtherInterface, "com.example.Plugin.OtherInterface/1.0")

class OtherInterfacePlugin : public QObject, public OtherInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.example.Plugin.OtherInterface/1.0")
    Q_INTERFACES(OtherInterface)

public:
    int answer() const override
    {
        return 42;
    }
};

#include "OtherInterfacePlugin.moc"
