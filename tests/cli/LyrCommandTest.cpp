/*
 * Runs every lyr command through the real program against the simulated cameras. commands() runs
 * each data row twice, plain and with --json. It checks the exit status and that failures print
 * nothing on standard output and begin "lyr: " on standard error. JSON runs must give either an
 * error object with a message and exitStatus, or an object holding the listed keys. The other
 * tests chain several runs through one runner to check state kept between processes: set then get,
 * sim reset and LYR_SIM_STATE, broken state files, settings files, and the address force-ip gives.
 * Two tests load scenes with custom cameras.
 */
#include "LyrRunner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// Every command of `lyr` through the real program against the simulated cameras: exit status,
// what it prints, and its JSON document.
class LyrCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commands_data();
    void commands();
    void valuesSetInOneProcessAreReadInTheNext();
    void resetForgetsKeptValues();
    void ambiguousCameraListsTheMatches();
    void settingsFilesRoundTripAndCheckTheModel();
    void forcedAddressMakesTheCameraReachable();

private:
    // Recreated in init before each test and row; unlike the acquisition tests, no settings are
    // made.
    std::unique_ptr<LyrRunner> m_Lyr;
};

namespace
{
const QString kMono = QStringLiteral("DEV_02005E10A001");
// The rows show this camera is held by another application: only --access read-only opens it.
const QString kHeld = QStringLiteral("DEV_02005E10A003");
// Listed on a foreign subnet with no access until force-ip gives it a reachable address.
const QString kForeign = QStringLiteral("DEV_02005E10A004");
// A camera with no stream, so grab fails on it.
const QString kNoStream = QStringLiteral("DEV_02005E10A005");
} // namespace

void LyrCommandTest::init()
{
    m_Lyr = std::make_unique<LyrRunner>();
    QVERIFY(m_Lyr->valid());
}

void LyrCommandTest::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The rows use 2 for arguments or values the program rejects and 1 for failures of an
    // otherwise valid request.
    QTest::addColumn<int>("exitCode");
    // On standard output after success, on standard error after a failure.
    QTest::addColumn<QString>("fragment");
    // Keys the JSON object must contain on success; rows with an empty list only need an object.
    QTest::addColumn<QStringList>("jsonKeys");

    const QStringList none;
    QTest::newRow("list") << QStringList{"list"} << 0 << "DEV_02005E10A001  Lyra G-507B  serial 50710001  Quorvane  169.254.10.1"
                          << QStringList{"transportLayers", "cameras"};
    QTest::newRow("list shows held and foreign cameras") << QStringList{"list"} << 0 << "none (not reachable, foreign subnet)" << none;
    QTest::newRow("features filtered") << QStringList{"features", kMono, "ExposureTime"} << 0 << "ExposureTime  float  RW"
                                       << QStringList{"camera", "features"};
    QTest::newRow("features visibility") << QStringList{"features", kMono, "--visibility", "wizard"} << 2
                                         << "--visibility must be beginner, expert or guru" << none;
    QTest::newRow("get") << QStringList{"get", kMono, "PixelFormat", "GevCurrentIPAddress"} << 0
                         << "PixelFormat=Mono8\nGevCurrentIPAddress=169.254.10.1" << QStringList{"camera", "values"};
    // A camera can be named by serial, IP address, MAC with dashes, or its index in the list, as
    // well as by ID.
    QTest::newRow("get by serial") << QStringList{"get", "50710001", "PixelFormat"} << 0 << "PixelFormat=Mono8" << none;
    QTest::newRow("get by IP") << QStringList{"get", "169.254.10.1", "PixelFormat"} << 0 << "PixelFormat=Mono8" << none;
    QTest::newRow("get by MAC") << QStringList{"get", "02-00-5E-10-A0-01", "PixelFormat"} << 0 << "PixelFormat=Mono8" << none;
    QTest::newRow("get by index") << QStringList{"get", "0", "DeviceModelName"} << 0 << "DeviceModelName=Lyra G-507B" << none;
    QTest::newRow("get a command") << QStringList{"get", kMono, "AcquisitionStart"} << 1 << "is a command" << none;
    QTest::newRow("get unknown feature") << QStringList{"get", kMono, "Nonsense"} << 1 << "has no feature 'Nonsense': -3" << none;
    QTest::newRow("set") << QStringList{"set", kMono, "Width=640", "Gain=2.5", "PixelFormat=Mono12"} << 0
                         << "Width=640\nGain=2.5\nPixelFormat=Mono12" << QStringList{"camera", "values"};
    QTest::newRow("set refused") << QStringList{"set", kMono, "ExposureTime=1"} << 1
                                 << "Cannot set ExposureTime to 1: -11 (The value was not valid" << none;
    // Width=640 had already been written when ExposureTime failed, and the message names it.
    QTest::newRow("set names what was written") << QStringList{"set", kMono, "Width=640", "ExposureTime=1"} << 1
                                                << "Cannot set ExposureTime to 1 (written before: Width=640): -11" << none;
    QTest::newRow("set no value") << QStringList{"set", kMono, "Width=wide"} << 2 << "'wide' is no value for Width" << none;
    QTest::newRow("set no assignment") << QStringList{"set", kMono, "Width"} << 2 << "'Width' is no FEATURE=VALUE" << none;
    QTest::newRow("unknown camera") << QStringList{"get", "DEV_NOPE", "Width"} << 1 << "No camera matches 'DEV_NOPE'" << none;
    // Full access fails while another application holds the camera, and the message points to
    // read-only access.
    QTest::newRow("held camera, full access") << QStringList{"get", kHeld, "Width"} << 1
                                              << "another application holds it (--access read-only opens it for reading): -6" << none;
    QTest::newRow("held camera, read-only") << QStringList{"--access", "read-only", "get", kHeld, "DeviceModelName"} << 0
                                            << "DeviceModelName=Lyra G-1240B" << none;
    QTest::newRow("run") << QStringList{"run", kMono, "GevTimestampControlLatch"} << 0 << "GevTimestampControlLatch done"
                         << QStringList{"camera", "command", "done"};
    QTest::newRow("run no command") << QStringList{"run", kMono, "Width"} << 2 << "Width is no command feature" << none;
    // The address is read as hex with or without 0x; the output gives the value in hex and
    // decimal, 0x01080001 being 17301505.
    QTest::newRow("register read") << QStringList{"register", "read", kMono, "0x10010"} << 0 << "0x00010010=0x01080001 (17301505)"
                                   << QStringList{"address", "value", "hex"};
    // 0x280 is 640, so the printed decimal confirms that the hex value was parsed.
    QTest::newRow("register write") << QStringList{"register", "write", kMono, "10000", "0x280"} << 0 << "0x00010000=0x00000280 (640)"
                                    << none;
    // 0x10002 is not a multiple of 4.
    QTest::newRow("register address not aligned") << QStringList{"register", "read", kMono, "10002"} << 2
                                                  << "The register address must be a multiple of 4." << none;
    QTest::newRow("register address not hex") << QStringList{"register", "read", kMono, "1000G"} << 2
                                              << "The register address must be hexadecimal" << none;
    // 4294967296 is 2^32, one more than the largest 32-bit value.
    QTest::newRow("register value too large") << QStringList{"register", "write", kMono, "10000", "4294967296"} << 2
                                              << "The decimal value is larger than 4294967295." << none;
    QTest::newRow("register unmapped") << QStringList{"register", "read", kMono, "0"} << 1 << "Read Memory Failed! (address 0x00000000): -32"
                                       << none;
    QTest::newRow("settings load without xml") << QStringList{"settings", "load", kMono, "camera.txt"} << 2
                                               << "Invalid xml file selected.\nFile must be of type '*.xml'" << none;
    QTest::newRow("settings read-only") << QStringList{"--access", "read-only", "settings", "save", kMono, "camera"} << 1
                                        << "Camera must be opened in FULL ACCESS mode to use this feature" << none;
    QTest::newRow("grab without stream") << QStringList{"grab", kNoStream, "-n", "1", "-o", "."} << 1 << "has no stream and cannot acquire"
                                         << none;
    QTest::newRow("grab without -o") << QStringList{"grab", kMono, "-n", "1"} << 2 << "'lyr grab' needs -n and -o" << none;
    QTest::newRow("grab tiff16 of 8 bits") << QStringList{"grab", kMono, "-n", "1", "-o", ".", "--format", "tiff16"} << 1
                                           << "16-bit TIFF needs a grey or Bayer pixel format of more than 8 bits" << none;
    QTest::newRow("grab unknown format") << QStringList{"grab", kMono, "-n", "1", "-o", ".", "--format", "gif"} << 2
                                         << "--format must be png, bmp, tiff, tiff16 or raw" << none;
    QTest::newRow("stream read-only") << QStringList{"--access", "read-only", "stream", kMono, "--seconds", "1"} << 1
                                      << "Streaming needs full access" << none;
    // A group mask of 4294967295 sets all 32 bits.
    QTest::newRow("action") << QStringList{"action", "1", "2", "4294967295"} << 0 << "Action Command has been sent"
                            << QStringList{"interface", "deviceKey", "groupKey", "groupMask", "scheduled", "sent"};
    QTest::newRow("action scheduled") << QStringList{"action", "1", "2", "3", "--time", "1000000"} << 0
                                      << "Scheduled Action Command has been sent (at 1000000)" << none;
    QTest::newRow("action delayed") << QStringList{"action", "1", "2", "3", "--delay", "20", "--reference", kMono} << 0
                                    << "Scheduled Action Command has been sent" << none;
    QTest::newRow("action key too large") << QStringList{"action", "4294967296", "1", "1"} << 2 << "Invalid Device Key entered: -7"
                                          << none;
    QTest::newRow("action bad destination") << QStringList{"action", "1", "1", "1", "--destination", "1.2.3"} << 2
                                            << "Invalid IP address entered" << none;
    QTest::newRow("force-ip zero MAC") << QStringList{"force-ip", "00:00:00:00:00:00", "169.254.1.1", "255.255.0.0", "0.0.0.0"} << 2
                                       << "Invalid MAC address given (00:00:00:00:00:00 names no device): -7" << none;
    QTest::newRow("force-ip mask") << QStringList{"force-ip", "02:00:5e:10:a0:04", "169.254.1.1", "255.0.255.0", "0.0.0.0"} << 2
                                   << "Invalid Subnet mask given (255.0.255.0 is not contiguous)" << none;
    QTest::newRow("sim reset") << QStringList{"sim", "reset"} << 0 << "start from their defaults" << QStringList{"removed"};
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: lyr [--json]" << none;
    QTest::newRow("help command") << QStringList{"help", "grab"} << 0 << "--format VALUE" << none;
    QTest::newRow("help unknown command") << QStringList{"help", "nope"} << 2 << "Unknown command 'nope'" << none;
    QTest::newRow("no command") << QStringList{} << 2 << "No command given" << none;
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "Unknown command 'frobnicate'" << none;
    QTest::newRow("unknown option") << QStringList{"get", "--bogus", kMono, "Width"} << 2 << "Unknown option '--bogus' for 'get'" << none;
    QTest::newRow("missing argument") << QStringList{"get", kMono} << 2 << "Missing arguments for 'get'. Usage: lyr get CAM FEATURE..."
                                      << none;
}

void LyrCommandTest::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, fragment);
    QFETCH(QStringList, jsonKeys);

    const LyrRunner::Result text = m_Lyr->run(arguments);
    QCOMPARE(text.nExitCode, exitCode);
    // Success text is looked for on standard output, failure text on standard error.
    const QString sPrinted = exitCode == 0 ? text.out() : text.err();
    QVERIFY2(sPrinted.contains(fragment), qPrintable(QStringLiteral("'%1' not in:\n%2").arg(fragment, sPrinted)));
    if (exitCode != 0)
    {
        QVERIFY2(text.stdOut.isEmpty(), text.stdOut.constData());
        // Failures write only to standard error, always with the "lyr: " prefix.
        QVERIFY(text.err().startsWith(QStringLiteral("lyr: ")));
    }
    // Help and an empty command line have no JSON form, so only text is checked. The isEmpty test
    // must come first because first() needs a non-empty list.
    if (arguments.isEmpty() || arguments.contains(QStringLiteral("--help")) || arguments.first() == QLatin1String("help"))
    {
        return;
    }

    // --json goes in front as a global option, before the command.
    const LyrRunner::Result json = m_Lyr->run(QStringList{"--json"} + arguments);
    QCOMPARE(json.nExitCode, exitCode);
    if (exitCode != 0)
    {
        QVERIFY(json.stdOut.isEmpty());
        // In JSON mode a failure is an object on standard error whose "error" member carries a
        // message and the same exit status.
        const QJsonObject error = QJsonDocument::fromJson(json.stdErr).object().value("error").toObject();
        QVERIFY2(error.value("message").toString().size() > 0, json.stdErr.constData());
        QCOMPARE(error.value("exitStatus").toInt(), exitCode);
        return;
    }
    const QJsonDocument document = json.json();
    QVERIFY2(document.isObject(), json.stdOut.constData());
    for (const QString& sKey : jsonKeys)
    {
        QVERIFY2(document.object().contains(sKey), qPrintable(sKey));
    }
}

void LyrCommandTest::valuesSetInOneProcessAreReadInTheNext()
{
    QCOMPARE(m_Lyr->run({"set", kMono, "ExposureTime=5000", "DeviceUserID=line 3"}).nExitCode, 0);
    const LyrRunner::Result next = m_Lyr->run({"get", kMono, "ExposureTime", "DeviceUserID"});
    QCOMPARE(next.nExitCode, 0);
    QCOMPARE(next.out(), QStringLiteral("ExposureTime=5000\nDeviceUserID=line 3\n"));
    // Another folder is another machine's runtime: nothing is kept there.
    const LyrRunner::Result elsewhere = LyrRunner().run({"get", kMono, "DeviceUserID"});
    QCOMPARE(elsewhere.out(), QStringLiteral("DeviceUserID=\n"));
}

void LyrCommandTest::resetForgetsKeptValues()
{
    QCOMPARE(m_Lyr->run({"set", kMono, "ExposureTime=5000"}).nExitCode, 0);
    // Only kMono was set since init, so exactly one state file is removed.
    QCOMPARE(m_Lyr->run({"sim", "reset"}).out(), QStringLiteral("Simulated cameras start from their defaults again (1 kept state file(s) removed)\n"));
    QVERIFY(!m_Lyr->run({"get", kMono, "ExposureTime"}).out().contains(QStringLiteral("=5000")));

    QCOMPARE(m_Lyr->run({"set", kMono, "ExposureTime=6000"}).nExitCode, 0);
    // Built from m_Lyr; only this runner gets LYR_SIM_STATE=reset, and its get must not see the
    // kept 6000.
    LyrRunner resetting(*m_Lyr);
    resetting.setEnvironment(QStringLiteral("LYR_SIM_STATE"), QStringLiteral("reset"));
    QVERIFY(!resetting.run({"get", kMono, "ExposureTime"}).out().contains(QStringLiteral("=6000")));

    // A kept file that cannot be read is ignored with a line on standard error.
    QCOMPARE(m_Lyr->run({"set", kMono, "ExposureTime=7000"}).nExitCode, 0);
    // Kept values live in the runtime directory as lyrapi/<camera ID>.state; here the file is
    // overwritten with text that is not valid JSON.
    QFile state(m_Lyr->runtimeDirectory() + QStringLiteral("/lyrapi/") + kMono + QStringLiteral(".state"));
    QVERIFY(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
    state.write("{ broken");
    state.close();
    const LyrRunner::Result ignored = m_Lyr->run({"get", kMono, "ExposureTime"});
    QCOMPARE(ignored.nExitCode, 0);
    QVERIFY(!ignored.out().contains(QStringLiteral("=7000")));
    // The get still succeeds with default values and only warns on standard error.
    QVERIFY2(ignored.err().contains(QStringLiteral("kept values of DEV_02005E10A001 are ignored")), ignored.stdErr.constData());
}

void LyrCommandTest::ambiguousCameraListsTheMatches()
{
    // Two cameras with the same serial S1, so the serial alone cannot choose one.
    QVERIFY(m_Lyr->useScene(R"({"transportLayers": [{"id": "T", "name": "T", "type": "USB3Vision",
        "interfaces": [{"id": "I", "name": "I", "type": "USB3Vision"}]}],
        "cameras": [{"id": "A", "model": "M", "serialNumber": "S1", "family": "USB3Vision", "interfaces": ["I"]},
                    {"id": "B", "model": "M", "serialNumber": "S1", "family": "USB3Vision", "interfaces": ["I"]}]})"));
    const LyrRunner::Result ambiguous = m_Lyr->run({"get", "S1", "Width"});
    QCOMPARE(ambiguous.nExitCode, 1);
    // The error lists each match with index, ID, model and serial, so the user can pick one.
    QVERIFY2(ambiguous.err().contains(QStringLiteral("'S1' names more than one camera; use an index or ID of these:\n  0  A  M  serial S1\n  1  B  M  serial S1")),
             ambiguous.stdErr.constData());
    QVERIFY(ambiguous.err().contains(QStringLiteral("-39")));
    // The ID is unique, so naming the camera by B works.
    QCOMPARE(m_Lyr->run({"get", "B", "Width"}).nExitCode, 0);
}

void LyrCommandTest::settingsFilesRoundTripAndCheckTheModel()
{
    QTemporaryDir folder;
    // The base has no extension; save adds .xml, as the printed path shows.
    const QString sBase = folder.filePath(QStringLiteral("camera"));
    QCOMPARE(m_Lyr->run({"set", kMono, "Width=800"}).nExitCode, 0);
    const LyrRunner::Result saved = m_Lyr->run({"settings", "save", kMono, sBase});
    QCOMPARE(saved.nExitCode, 0);
    QCOMPARE(saved.out(), QStringLiteral("Successfully saved device settings to\n'%1.xml'\n").arg(sBase));
    // Changed after saving, so loading must bring Width back to 800.
    QCOMPARE(m_Lyr->run({"set", kMono, "Width=640"}).nExitCode, 0);
    const LyrRunner::Result loaded = m_Lyr->run({"settings", "load", kMono, sBase + ".xml"});
    QCOMPARE(loaded.nExitCode, 0);
    QCOMPARE(m_Lyr->run({"get", kMono, "Width"}).out(), QStringLiteral("Width=800\n"));

    // A camera of another model; the XML is refused and the message suggests --force.
    const LyrRunner::Result otherModel = m_Lyr->run({"settings", "load", "DEV_1800C500M0007", sBase + ".xml"});
    QCOMPARE(otherModel.nExitCode, 1);
    QVERIFY2(otherModel.err().contains(QStringLiteral("Selected camera model is different from xml file.\n[camera: Vela 1800 C-500m]\n"
                                                      "[xml: Lyra G-507B]")),
             otherModel.stdErr.constData());
    QVERIFY(otherModel.err().contains(QStringLiteral("Use --force")));
    // A missing file is a failure (1), not a usage error.
    const LyrRunner::Result missing = m_Lyr->run({"settings", "load", kMono, folder.filePath(QStringLiteral("none.xml"))});
    QCOMPARE(missing.nExitCode, 1);
    QVERIFY(missing.err().contains(QStringLiteral("Could not open xml file.")));
}

void LyrCommandTest::forcedAddressMakesTheCameraReachable()
{
    QVERIFY(m_Lyr->run({"list"}).out().contains(QStringLiteral("10.0.0.5  02:00:5e:10:a0:04  none")));
    // The MAC is given in upper case; list prints it in lower case.
    const LyrRunner::Result sent = m_Lyr->run({"force-ip", "02:00:5E:10:A0:04", "169.254.10.4", "255.255.0.0", "0.0.0.0"});
    QCOMPARE(sent.nExitCode, 0);
    QCOMPARE(sent.out(), QStringLiteral("Force IP command has been sent successfully\n"));
    // The camera keeps the address until it restarts, as a real one does.
    QVERIFY(m_Lyr->run({"list"}).out().contains(QStringLiteral("169.254.10.4  02:00:5e:10:a0:04  free")));
    // Reached by ID, the camera now reports the forced address.
    QCOMPARE(m_Lyr->run({"get", kForeign, "GevCurrentIPAddress"}).out(), QStringLiteral("GevCurrentIPAddress=169.254.10.4\n"));
}

// Supplies main with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(LyrCommandTest)
#include "LyrCommandTest.moc"
