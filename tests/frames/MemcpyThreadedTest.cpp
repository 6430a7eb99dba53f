/*
 * Tests split_copy and memcpy_threaded with 2 as template argument. Up to 2 MiB, split_copy gives
 * a single part. Beyond that it gives two parts that follow each other in both buffers, with any
 * odd byte in the last one. memcpy_threaded must copy exactly length bytes.
 */
#include "memcpy_threaded.h"

#include <QtTest>

#include <vector>

class MemcpyThreadedTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsAboveTwoMebibytes_data();
    void splitsAboveTwoMebibytes();
    void copiesEveryByte_data();
    void copiesEveryByte();
};

void MemcpyThreadedTest::splitsAboveTwoMebibytes_data()
{
    QTest::addColumn<unsigned long>("length");
    QTest::addColumn<QVector<unsigned long> >("partLengths");

    // An empty copy still yields one part, of length 0.
    QTest::newRow("empty") << 0ul << QVector<unsigned long>{0};
    QTest::newRow("exactly 2 MiB in one piece") << 2097152ul << QVector<unsigned long>{2097152};
    // 2097153 halves to 1048576, and the remaining 1048577 goes to the last part.
    QTest::newRow("one byte more in two") << 2097153ul << QVector<unsigned long>{1048576, 1048577};
    // 2448 × 2048 = 5013504 bytes, split into two equal halves of 2506752.
    QTest::newRow("a 2448 x 2048 frame") << 5013504ul << QVector<unsigned long>{2506752, 2506752};
}

void MemcpyThreadedTest::splitsAboveTwoMebibytes()
{
    QFETCH(unsigned long, length);
    QFETCH(QVector<unsigned long>, partLengths);

    // One extra byte keeps data() pointing into a real allocation even when length is 0.
    std::vector<unsigned char> source(length + 1);
    std::vector<unsigned char> destination(length + 1);
    const std::vector<copy_runable> parts = split_copy<2>(destination.data(), source.data(), length);

    QVector<unsigned long> lengths;
    unsigned long nOffset = 0;
    for (const copy_runable& part : parts)
    {
        // Parts are consecutive: each starts where the previous one ended, in both buffers.
        QCOMPARE(static_cast<const unsigned char*>(part.Source()) - source.data(), static_cast<std::ptrdiff_t>(nOffset));
        QCOMPARE(static_cast<unsigned char*>(part.Destination()) - destination.data(),
                 static_cast<std::ptrdiff_t>(nOffset));
        lengths.append(part.Length());
        nOffset += part.Length();
    }
    QCOMPARE(lengths, partLengths);
}

void MemcpyThreadedTest::copiesEveryByte_data()
{
    QTest::addColumn<unsigned long>("length");

    QTest::newRow("plain copy") << 4099ul;
    QTest::newRow("split copy of odd length") << 2097153ul;
}

void MemcpyThreadedTest::copiesEveryByte()
{
    QFETCH(unsigned long, length);

    std::vector<unsigned char> source(length);
    for (unsigned long i = 0; i < length; ++i)
    {
        // The pattern changes from byte to byte and between 256-byte blocks, so a shifted or
        // duplicated part would not compare equal.
        source[i] = static_cast<unsigned char>((i * 7) ^ (i >> 8));
    }
    // A guard byte past the end shows a copy that runs over.
    std::vector<unsigned char> destination(length + 1, 0xA5);

    memcpy_threaded<2>(destination.data(), source.data(), length);

    QVERIFY(std::equal(source.begin(), source.end(), destination.begin()));
    // An unchanged guard byte shows nothing was written past length.
    QCOMPARE(destination[length], static_cast<unsigned char>(0xA5));
}

QTEST_GUILESS_MAIN(MemcpyThreadedTest)
#include "MemcpyThreadedTest.moc"
