#include "Faces.h"

#include <QtTest>

// The fitting searches sizes and widths in a fixed order; the predicates here stand in for a
// text's measure so that the order, the steps and the floor are what is checked.
class FacesTest : public QObject {
    Q_OBJECT
private slots:
    void pointsStepByQuartersFromTheFontsOwnSize();
    void narrowsBeforeItShrinks();
    void nothingFittingGivesTheSmallestAndNarrowest();
    void pixelsStepByWholePixels();
};

void FacesTest::pointsStepByQuartersFromTheFontsOwnSize()
{
    QList<double> tried;
    const QFont f = largestFitting(formFont(9), 7, [&](const QFont& c) {
        tried << c.pointSizeF();
        return c.pointSizeF() <= 8.25;
    });
    QCOMPARE(f.pointSizeF(), 8.25);
    QCOMPARE(tried, (QList<double>{9, 8.75, 8.5, 8.25}));
}

void FacesTest::narrowsBeforeItShrinks()
{
    const QFont f = largestFitting(
        condensedFont(8.25), 7, [](const QFont& c) { return c.stretch() <= QFont::Condensed; }, QFont::ExtraCondensed);
    QCOMPARE(f.pointSizeF(), 8.25);
    QCOMPARE(f.stretch(), int(QFont::Condensed));

    const QFont own = largestFitting(formFont(8.25), 7, [](const QFont& c) { return c.pointSizeF() <= 8; });
    // No narrowest stretch keeps the font's own width.
    QCOMPARE(own.stretch(), formFont(8.25).stretch());
}

void FacesTest::nothingFittingGivesTheSmallestAndNarrowest()
{
    const QFont f = largestFitting(condensedFont(8.25), 7, [](const QFont&) { return false; }, QFont::ExtraCondensed);
    QCOMPARE(f.pointSizeF(), 7.0);
    QCOMPARE(f.stretch(), int(QFont::ExtraCondensed));
}

void FacesTest::pixelsStepByWholePixels()
{
    QList<int> tried;
    const QFont f = largestFittingPixels(condensedFont(8, true), 10, 8, [&](const QFont& c) {
        tried << c.pixelSize();
        return c.pixelSize() <= 9;
    });
    QCOMPARE(f.pixelSize(), 9);
    QCOMPARE(tried, (QList<int>{10, 9}));
    QVERIFY(f.bold());
    QCOMPARE(largestFittingPixels(condensedFont(8), 10, 8, [](const QFont&) { return false; }).pixelSize(), 8);
}

QTEST_MAIN(FacesTest)
#include "FacesTest.moc"
