/*
 * Exercises CameraTreeWindow on its own, with no SDK behind it. Each slot builds a fresh
 * TreeFixture, so no state carries from one test to the next. The fixture fills the tree through
 * createItem, setText and setCameraID, shows it, and works out screen points on a line's name and
 * on its check box. Tests then send real mouse clicks and key presses through QTest and record
 * cameraClicked and rightMouseClicked with QSignalSpy. Last, they check the line's check state and
 * whether the whole tree is still enabled.
 */
#include "CameraTreeWindow.h"

#include <QtTest>

namespace
{
// The three ways clicks() drives a camera line. The data table carries them as int, so the enum
// needs no metatype registration.
enum Input
{
    CheckBoxClick,
    NameClick,
    SpaceKey
};

// One transport layer with one interface, one camera line and a second, disabled camera line.
struct TreeFixture
{
    CameraTreeWindow tree;
    QTreeWidgetItem* transportLayer;
    QTreeWidgetItem* interfaceLine;
    QTreeWidgetItem* camera;
    QTreeWidgetItem* disabledCamera;

    TreeFixture()
    {
        // The second argument marks a camera line: lines() checks that only such a line is
        // user-checkable and tagged "camera".
        transportLayer = tree.createItem(nullptr, false);
        tree.setText(transportLayer, QStringLiteral("Lyr GigE Vision TL"));
        transportLayer->setWhatsThis(0, QStringLiteral("/tl/gige"));
        interfaceLine = tree.createItem(transportLayer, false);
        tree.setText(interfaceLine, QStringLiteral("Simulated Ethernet 0"));
        camera = tree.createItem(interfaceLine, true);
        tree.setText(camera, QStringLiteral("Lyra G-507B(169.254.1.1)-1"));
        CameraTreeWindow::setCameraID(camera, QStringLiteral("LyrGigETL::GigE_Eth0::DEV_1"));
        disabledCamera = tree.createItem(interfaceLine, true);
        tree.setText(disabledCamera, QStringLiteral("Lyra G-319B-4"));
        // ignoredClicks uses this line to check that a disabled camera reports nothing and stays
        // unchecked.
        disabledCamera->setDisabled(true);
        // Child lines only get an on-screen rectangle once their parents are expanded and the
        // widget is shown; the tests still wait for exposure before clicking.
        tree.expandAll();
        tree.resize(400, 300);
        tree.show();
    }

    QPoint textPoint(QTreeWidgetItem* item) const
    {
        // Aims 20 pixels right of the line's centre so the click lands on the name, not on the
        // check box or icon at the left. For example, a line spanning x 0 to 400 is hit at x 220.
        return tree.visualItemRect(item).center() + QPoint(20, 0);
    }

    QPoint checkBoxPoint(QTreeWidgetItem* item) const
    {
        // Asks the current style where it draws the check indicator inside this line's rectangle,
        // so the click hits the box under any style rather than at a guessed offset.
        QStyleOptionViewItem option;
        option.initFrom(tree.viewport());
        option.rect = tree.visualItemRect(item);
        // Without this flag the style would lay the line out as having no check box.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree).center();
    }
};
} // namespace

class CameraTreeWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void lines();
    void linesAreFoundByTheirCameraID();
    void clicks_data();
    void clicks();
    void rightPressAsksWithoutChecking();
    void ignoredClicks();
    void checkCurrentLineSurvivesClear();
};

void CameraTreeWindowTest::lines()
{
    TreeFixture f;
    QCOMPARE(f.tree.headerItem()->text(0), QStringLiteral("Detected Cameras"));
    QCOMPARE(f.camera->whatsThis(0), QStringLiteral("camera"));
    QCOMPARE(f.camera->checkState(0), Qt::Unchecked);
    QVERIFY(f.camera->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(f.interfaceLine->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(f.interfaceLine->whatsThis(0).isEmpty());
}

void CameraTreeWindowTest::linesAreFoundByTheirCameraID()
{
    TreeFixture f;
    // The same device under another transport layer: same text, another ID.
    QTreeWidgetItem* twin = f.tree.createItem(f.interfaceLine, true);
    f.tree.setText(twin, f.camera->text(0));
    CameraTreeWindow::setCameraID(twin, QStringLiteral("LyrMixedTL::Mixed_Eth0::DEV_1"));

    // Look-up goes by ID, not by text, so the twin with the same text is told apart.
    QCOMPARE(f.tree.cameraLine(QStringLiteral("LyrGigETL::GigE_Eth0::DEV_1")), f.camera);
    QCOMPARE(f.tree.cameraLine(QStringLiteral("LyrMixedTL::Mixed_Eth0::DEV_1")), twin);
    // An ID that no line carries gives nullptr.
    QCOMPARE(f.tree.cameraLine(QStringLiteral("LyrGigETL::GigE_Eth0::DEV_9")), nullptr);
}

void CameraTreeWindowTest::clicks_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<bool>("openRequested");
    QTest::addColumn<bool>("treeEnabledAfter");
    // In every row openRequested is the opposite of checkedBefore. Only the check box leaves the
    // tree disabled; a name click or Space keeps it enabled.
    QTest::newRow("check box of a closed camera") << int(CheckBoxClick) << false << true << false;
    QTest::newRow("check box of an open camera") << int(CheckBoxClick) << true << false << false;
    QTest::newRow("name of a closed camera") << int(NameClick) << false << true << true;
    QTest::newRow("name of an open camera") << int(NameClick) << true << false << true;
    // The keyboard does what the mouse does, instead of only toggling the check box.
    QTest::newRow("Space on a closed camera") << int(SpaceKey) << false << true << true;
    QTest::newRow("Space on an open camera") << int(SpaceKey) << true << false << true;
}

void CameraTreeWindowTest::clicks()
{
    QFETCH(int, input);
    QFETCH(bool, checkedBefore);
    QFETCH(bool, openRequested);
    QFETCH(bool, treeEnabledAfter);

    TreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.tree));
    // The state is set before the spies exist, so only the simulated input below is recorded.
    f.camera->setCheckState(0, checkedBefore ? Qt::Checked : Qt::Unchecked);
    QSignalSpy clicked(&f.tree, &CameraTreeWindow::cameraClicked);
    QSignalSpy right(&f.tree, &CameraTreeWindow::rightMouseClicked);

    if (input == SpaceKey)
    {
        // Space acts on the current item, so the camera line must be made current first.
        f.tree.setCurrentItem(f.camera);
        QTest::keyClick(&f.tree, Qt::Key_Space);
    }
    else
    {
        const QPoint pos = input == CheckBoxClick ? f.checkBoxPoint(f.camera) : f.textPoint(f.camera);
        QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }

    // Every left-button or key input reports rightMouseClicked exactly once, with false.
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.at(0).at(0).toBool(), false);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("LyrGigETL::GigE_Eth0::DEV_1"));
    // The second argument is the open request: true exactly when the line was unchecked before.
    QCOMPARE(clicked.at(0).at(1).toBool(), openRequested);
    // Either way the line shows the request, so a failed open has a checked line to undo.
    QCOMPARE(f.camera->checkState(0), openRequested ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(f.tree.isEnabled(), treeEnabledAfter);
}

void CameraTreeWindowTest::rightPressAsksWithoutChecking()
{
    TreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.tree));
    QSignalSpy clicked(&f.tree, &CameraTreeWindow::cameraClicked);
    QSignalSpy right(&f.tree, &CameraTreeWindow::rightMouseClicked);

    // Right-clicking an unchecked camera reports the right button and an open request, but the
    // check box stays unchecked.
    QTest::mouseClick(f.tree.viewport(), Qt::RightButton, Qt::NoModifier, f.textPoint(f.camera));

    QCOMPARE(right.count(), 1);
    QCOMPARE(right.at(0).at(0).toBool(), true);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(1).toBool(), true);
    QCOMPARE(f.camera->checkState(0), Qt::Unchecked);
}

void CameraTreeWindowTest::ignoredClicks()
{
    TreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.tree));
    QSignalSpy clicked(&f.tree, &CameraTreeWindow::cameraClicked);
    QSignalSpy right(&f.tree, &CameraTreeWindow::rightMouseClicked);

    QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, Qt::NoModifier, f.textPoint(f.interfaceLine));
    // A click on an interface line and a click on a disabled camera line both emit no
    // cameraClicked.
    QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, Qt::NoModifier, f.textPoint(f.disabledCamera));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(f.disabledCamera->checkState(0), Qt::Unchecked);

    // Below the last line: not even the button is reported.
    right.clear();
    // Five pixels in and two above the viewport's bottom edge, under the last of the four lines in
    // the 300-pixel-high window.
    QTest::mouseClick(f.tree.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, f.tree.viewport()->height() - 2));
    QCOMPARE(right.count(), 0);
    QCOMPARE(clicked.count(), 0);
}

void CameraTreeWindowTest::checkCurrentLineSurvivesClear()
{
    TreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.tree));
    // A name click on an unchecked camera checks it and makes it current, which is what
    // setCheckCurrentItem then acts on.
    QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, Qt::NoModifier, f.textPoint(f.camera));
    f.tree.setCheckCurrentItem(false);
    QCOMPARE(f.camera->checkState(0), Qt::Unchecked);

    // Deletes every line, including the one that was current.
    f.tree.clear();
    f.tree.setCheckCurrentItem(true); // must find no line rather than a freed one
}

QTEST_MAIN(CameraTreeWindowTest)
#include "CameraTreeWindowTest.moc"
