// A shared library without Qt plug-in metadata.
extern "C" int notAPluginValue()
{
    return 7;
}
