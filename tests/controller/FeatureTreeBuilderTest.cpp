/*
 * Checks FeatureTreeBuilder against SearchingBuilder, a slow reference that finds every parent row
 * by searching the whole QStandardItemModel for its name. Both get the same placements, with
 * beginModule called whenever the module changes. The two models are then compared as indented
 * text produced by dump. A second test pins the concrete tree for a few paths. It shows that
 * category rows are shared per depth within a module, and that a feature without a category goes
 * under a "/" row.
 */
#include "FeatureItem.h"
#include "FeatureTreeBuilder.h"

#include <QStandardItemModel>
#include <QTest>

namespace
{
// One feature: its module, its slash-separated category path (empty or "/" for none) and its name.
struct Placement
{
    QString sModule;
    QString sCategory;
    QString sFeature;
};

// The placement the indexed builder must reproduce: every parent found by searching the whole
// model for its name, first the row of the module under the expected grandparent, else the last.
class SearchingBuilder
{
public:
    explicit SearchingBuilder(QStandardItemModel& model)
        : m_Model(model)
    {
    }

    // Forgets which category names were placed, so the next module creates rows of its own.
    void beginModule() { m_Placed.clear(); }

    void add(const Placement& placement)
    {
        // Puts the module in as the first segment and splits on slashes. For example, Camera with
        // /A/X gives "/Camera/A/X", which splits to "", "Camera", "A", "X". An empty category
        // gives "/Camera/", which splits to "", "Camera", "".
        QStringList segments =
            QStringLiteral("/%1%2").arg(placement.sModule, placement.sCategory.isEmpty() ? "/" : placement.sCategory).split('/');
        for (QString& sSegment : segments)
        {
            // Empty segments become "/". This covers the leading one at index 0 and the trailing
            // empty one of an uncategorized feature, which names the row such features go under.
            sSegment = sSegment.isEmpty() ? QStringLiteral("/") : sSegment;
        }
        // Index 0 is never placed; depths run from 1, the module row, to nDeepest.
        const int nDeepest = segments.size() - 1;
        m_Placed.resize(std::max(m_Placed.size(), nDeepest + 1));
        for (int nDepth = 1; nDepth <= nDeepest; ++nDepth)
        {
            // A name is placed once per depth within a module, whatever its parent. So /B/X after
            // /A/X adds no second X, and f2 lands under A's X.
            if (m_Placed[nDepth].contains(segments[nDepth]))
            {
                continue;
            }
            m_Placed[nDepth].insert(segments[nDepth]);
            // The second column of a category row is an empty FeatureItem, so dump shows nothing
            // after "=" for it.
            QList<QStandardItem*> row{new FeatureItem(segments[nDepth], segments[nDepth], placement.sModule),
                                      new FeatureItem({}, {}, {})};
            if (nDepth == 1)
            {
                m_Model.appendRow(row);
            }
            else
            {
                // At depth 2 the grandparent asked for is "/" from index 0. Module rows are top
                // level and have no parent item, so the match fails and the last item named like
                // the module is taken.
                parent(segments[nDepth - 1], segments[nDepth - 2], placement.sModule)->appendRow(row);
            }
        }
        // The feature goes under the row of the deepest segment, found the same way; its value
        // column carries "v".
        parent(segments[nDeepest], segments[nDeepest - 1], placement.sModule)
            ->appendRow({new FeatureItem(placement.sFeature, placement.sFeature, placement.sModule),
                         new FeatureItem(placement.sFeature, "v", placement.sModule)});
    }

private:
    QStandardItem* parent(const QString& sName, const QString& sGrandParent, const QString& sModule) const
    {
        // findItems searches column 0 recursively for the exact text. The first hit whose module
        // and parent text both match wins.
        const QList<QStandardItem*> items = m_Model.findItems(sName, Qt::MatchExactly | Qt::MatchRecursive);
        for (QStandardItem* item : items)
        {
            if (static_cast<FeatureItem*>(item)->getModuleName() == sModule && item->parent() != nullptr
                && item->parent()->text() == sGrandParent)
            {
                return item;
            }
        }
        // With no full match the last hit is used. This relies on the named row having been placed
        // before it is looked up.
        return items.last();
    }

    QStandardItemModel& m_Model;
    QVector<QSet<QString>> m_Placed;
};

// Renders the tree depth-first, one line per row: column-0 text indented two spaces per level, its
// module in brackets, then column 1's text.
QStringList dump(const QStandardItem* parent, const QString& sIndent = QString())
{
    QStringList lines;
    for (int nRow = 0; nRow < parent->rowCount(); ++nRow)
    {
        const auto* item = static_cast<const FeatureItem*>(parent->child(nRow, 0));
        lines << sIndent + item->text() + " [" + item->getModuleName() + "] = " + parent->child(nRow, 1)->text();
        lines << dump(item, sIndent + "  ");
    }
    return lines;
}
} // namespace

Q_DECLARE_METATYPE(QVector<Placement>)

class FeatureTreeBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void placesRowsAsASearchOfTheWholeModelWould_data();
    void placesRowsAsASearchOfTheWholeModelWould();
    void sharesCategoryRowsWithinAModule();
};

void FeatureTreeBuilderTest::placesRowsAsASearchOfTheWholeModelWould_data()
{
    QTest::addColumn<QVector<Placement>>("placements");

    QTest::newRow("categories of two modules") << QVector<Placement>{
        {"Camera", "/AcquisitionControl", "Width"},       {"Camera", "/ImageFormatControl", "Height"},
        {"Camera", "/AcquisitionControl", "Gain"},        {"Stream 0", "/AcquisitionControl", "StreamID"},
        {"Stream 0", "/StreamInformation", "StreamType"}, {"Camera", "/AcquisitionControl/Sub", "Deep"}};
    QTest::newRow("without category") << QVector<Placement>{
        {"Camera", "", "Loose"}, {"Camera", "/A", "Placed"}, {"Camera", "/", "AlsoLoose"}};
    QTest::newRow("same name under two parents") << QVector<Placement>{
        {"Camera", "/A/X", "f1"}, {"Camera", "/B/X", "f2"}, {"Camera", "/B/Y/X", "f3"}, {"Camera", "/A/X", "f4"}};
    QTest::newRow("a feature named like a category") << QVector<Placement>{
        {"Camera", "/A", "X"}, {"Camera", "/A/X", "f1"}, {"Interface", "/A/X", "X"}, {"Interface", "/A/X", "f2"}};
    QTest::newRow("deep paths and a later branch") << QVector<Placement>{
        {"Camera", "/A/B/C/D/E", "deep"}, {"Camera", "/Z/B", "z"}, {"Camera", "/A/B/C", "c"},
        {"Local Device", "/A/B", "l"}, {"Camera", "/A/Q/B", "q"}, {"Local Device", "/A/B/C/D/E/F/G/H/I/J/K", "k"}};
}

void FeatureTreeBuilderTest::placesRowsAsASearchOfTheWholeModelWould()
{
    QFETCH(QVector<Placement>, placements);

    // indexed is built by the class under test and searched by the reference. Only their dumps are
    // compared, so both must place every row alike.
    QStandardItemModel indexed;
    QStandardItemModel searched;
    FeatureTreeBuilder builder(indexed);
    SearchingBuilder reference(searched);
    QString sModule;
    for (const Placement& placement : placements)
    {
        // Each module is read in one go.
        if (placement.sModule != sModule)
        {
            builder.beginModule();
            reference.beginModule();
            sModule = placement.sModule;
        }
        builder.addFeature(placement.sModule, placement.sCategory, placement.sFeature, placement.sFeature, "v");
        reference.add(placement);
    }
    QCOMPARE(dump(indexed.invisibleRootItem()), dump(searched.invisibleRootItem()));
}

void FeatureTreeBuilderTest::sharesCategoryRowsWithinAModule()
{
    QStandardItemModel model;
    FeatureTreeBuilder builder(model);
    builder.beginModule();
    builder.addFeature("Camera", "/A/X", "f1", "F 1", "1");
    builder.addFeature("Camera", "/B/X", "f2", "F 2", "2");
    builder.addFeature("Camera", "", "f3", "F 3", "3");

    // X is placed once per depth and module: the feature of /B/X joins the row under A.
    const QStringList expected{"Camera [Camera] = ", "  A [Camera] = ",   "    X [Camera] = ", "      F 1 [Camera] = 1",
                               "      F 2 [Camera] = 2", "  B [Camera] = ", "  / [Camera] = ", "    F 3 [Camera] = 3"};
    QCOMPARE(dump(model.invisibleRootItem()), expected);
    // The module row is shown in bold.
    QVERIFY(model.item(0)->font().bold());
}

QTEST_MAIN(FeatureTreeBuilderTest)
#include "FeatureTreeBuilderTest.moc"
