// Remembered window bounds are used only where the user can reach the
// window's title bar; otherwise the window comes back centred on the
// primary screen, never larger than the screen it lands on.

#include "ScreenPlacement.h"
#include "TestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using TScreens = QList<QRect>;
// Lets a list of screen rectangles be a column of the test data.
Q_DECLARE_METATYPE(TScreens)

namespace {
// A 1920 x 1080 monitor with a 40 pixel panel, and a 1280 x 1024 one on its right.
const QRect Wide(0, 0, 1920, 1040);
// Starts at x 1920, so it adjoins Wide with no gap.
const QRect Right(1920, 0, 1280, 1024);
// Height of the title bar passed to PlaceOnScreens in every data row.
constexpr int Title = 30;
} // namespace

class TestScreenPlacement : public QObject {
    Q_OBJECT
private slots:
    void placement_data() {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<TScreens>("screens");
        // Index into screens of the primary screen, where windows off every screen are expected
        // centred.
        QTest::addColumn<int>("primary");
        QTest::addColumn<QRect>("expected");
        const TScreens one{Wide};
        const TScreens two{Wide, Right};
        // Wide centred: x = (1920 − 1000) / 2 = 460, and y = (1040 − 680 − 30) / 2 = 165, so the
        // expected y also leaves out the 30 title pixels.
        const QRect centred(460, 165, 1000, 680);
        QTest::newRow("normal") << QRect(100, 100, 1000, 680) << one << 0 << QRect(100, 100, 1000, 680);
        QTest::newRow("off to the right") << QRect(2500, 100, 1000, 680) << one << 0 << centred;
        QTest::newRow("negative") << QRect(-3000, -2000, 1000, 680) << one << 0 << centred;
        QTest::newRow("below the screen") << QRect(100, 1030, 1000, 680) << one << 0 << centred;
        // With the 30 pixel title bar starting at y −25 only 5 of its rows lie on the screen and
        // the window is moved; from −15, 15 rows remain and it stays.
        QTest::newRow("title bar above the screen") << QRect(100, -25, 1000, 680) << one << 0 << centred;
        QTest::newRow("title bar half on the screen") << QRect(100, -15, 1000, 680) << one << 0
                                                      << QRect(100, -15, 1000, 680);
        QTest::newRow("left part off, title bar reachable") << QRect(-900, 100, 1000, 680) << one << 0
                                                            << QRect(-900, 100, 1000, 680);
        QTest::newRow("a sliver at the left edge") << QRect(-950, 100, 1000, 680) << one << 0 << centred;
        // The height is capped at 1040 − 30 = 1010 and the window moved to the screen's corner.
        QTest::newRow("larger than the screen") << QRect(50, 40, 2500, 1600) << one << 0 << QRect(0, 0, 1920, 1010);
        QTest::newRow("wider than the screen, moved onto it")
            << QRect(300, 200, 2500, 600) << one << 0 << QRect(0, 200, 1920, 600);
        QTest::newRow("larger and off every screen") << QRect(5000, 5000, 2500, 1600) << one << 0
                                                     << QRect(0, 0, 1920, 1010);
        QTest::newRow("narrow window, whole title bar") << QRect(10, 10, 60, 40) << one << 0 << QRect(10, 10, 60, 40);
        QTest::newRow("on the second screen") << QRect(2000, 100, 1000, 680) << two << 0 << QRect(2000, 100, 1000, 680);
        QTest::newRow("second screen unplugged") << QRect(2000, 100, 1000, 680) << one << 0 << centred;
        // Of its width 1500 to 2500, 580 pixels lie on Right and 420 on Wide, so Right wins; its
        // height is capped at 1024 − 30 = 994.
        QTest::newRow("astride both: the larger share") << QRect(1500, 100, 1000, 1000) << two << 0
                                                        << QRect(1920, 0, 1000, 994);
        // Centred on Right: x = 1920 + (1280 − 1000) / 2 = 2060, y = (1024 − 680 − 30) / 2 = 157.
        QTest::newRow("centred on the primary one") << QRect(-5000, 0, 1000, 680) << two << 1
                                                    << QRect(2060, 157, 1000, 680);
        // With no screens the bounds come back unchanged.
        QTest::newRow("no screens") << QRect(-5000, 0, 1000, 680) << TScreens{} << 0 << QRect(-5000, 0, 1000, 680);
    }
    void placement() {
        QFETCH(QRect, bounds);
        QFETCH(TScreens, screens);
        QFETCH(int, primary);
        QFETCH(QRect, expected);
        QCOMPARE(PlaceOnScreens(bounds, screens, primary, Title), expected);
    }

    // On the application's own screens the title bar of a window that was
    // off every screen lands on the primary one.
    void applicationScreens() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect available = screen->availableGeometry();
        const QRect placed = PlaceOnScreens(QRect(available.right() + 5000, available.bottom() + 5000, 300, 200));
        // Only the top 20 rows at the window's width must lie in the primary screen's free area,
        // and the 300 x 200 size must survive.
        QVERIFY(available.contains(QRect(placed.topLeft(), QSize(placed.width(), 20))));
        QCOMPARE(placed.size(), QSize(300, 200));
    }
};
TAVLO_TEST(TestScreenPlacement);

#include "tst_ScreenPlacement.moc"
