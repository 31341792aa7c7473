/*
 * Tests the startup splash and the about window. The splash reads time from a TTickClock, here a
 * TFakeClock whose time moves only inside WaitForEvents, so Hide can be checked for how long the
 * splash stays without real sleeping. RunSplash shows the splash, advances the clock by the main
 * window's creation time, and records through the destroyed signal how long the splash was
 * visible, while OnWait samples both windows on every wait. The about-window tests read the
 * version text from the program's file info or from a written version file, check the pixels of
 * the version label, and drive the picture and the link with the mouse.
 */
#include "support/uFileInfo.h"
#include "support/uStartbildInfoFenster.h"

#include "common/OffscreenScreen.h"
#include "common/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Time moves only when the splash waits; each wait lets at most 40 ms pass.
class TFakeClock : public TTickClock
{
public:
    // An arbitrary non-zero start; only differences between readings are used.
    qint64 Now = 1000000;
    int Waits = 0;
    std::function<void()> OnWait;

    qint64 Ticks() override { return Now; }
    // Each wait adds min(maxMs, 40), so time reaches a deadline in steps no bigger than 40 ms; the
    // quick-window test allows up to 2040 ms for that.
    void WaitForEvents(int maxMs) override
    {
        ++Waits;
        if (OnWait)
            OnWait();
        // Events are processed before time moves, so the splash can be deleted inside a wait and
        // the destroyed handler reads the time it was closed at.
        QCoreApplication::processEvents();
        Now += std::min(maxMs, 40);
    }
};

struct SplashRun
{
    // Stays -1 until the splash window is destroyed.
    qint64 VisibleMs = -1;
    // Both flags start true and are ANDed on each wait, so they stay true only if every wait saw
    // the window shown; with no waits at all they stay true.
    bool MainShownWhileWaiting = true;
    bool SplashShownWhileWaiting = true;
};

// Creating the main window takes creationMs; how long is the splash shown?
SplashRun RunSplash(int creationMs)
{
    TFakeClock clock;
    TSplash splash(clock);
    splash.Show(ProgramFileInfo());
    const qint64 shownAt = clock.Now;
    SplashRun run;
    // Deletion of the window marks the end of its visibility.
    QObject::connect(splash.Window(), &QObject::destroyed, [&] { run.VisibleMs = clock.Now - shownAt; });
    QWidget mainWindow;
    // Creating the main window is made to take creationMs between Show and Hide.
    clock.Now += creationMs;
    clock.OnWait = [&] {
        run.MainShownWhileWaiting = run.MainShownWhileWaiting && mainWindow.isVisible();
        run.SplashShownWhileWaiting = run.SplashShownWhileWaiting && splash.Window() && splash.Window()->isVisible();
    };
    // Hide shows the main window, then waits on the clock until the splash may go.
    splash.Hide(&mainWindow);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(splash.Window(), nullptr);
    return run;
}

QString WriteVersionFile(const QTemporaryDir &dir, const QByteArray &fixed)
{
    QFile file(dir.filePath(QStringLiteral("version.bin")));
    // An empty path is returned if the file cannot be opened.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("\x02TESSARO-VERSIONINFO\x1e\\\x1f" + fixed + "\x1e\x03");
    return file.fileName();
}

} // namespace

TEST(Splash, StaysTwoSecondsWhenTheMainWindowIsQuick)
{
    const SplashRun run = RunSplash(500);
    // Created after 500 ms, the splash stays until 2000 ms, plus at most one 40 ms wait step.
    EXPECT_GE(run.VisibleMs, 2000);
    EXPECT_LE(run.VisibleMs, 2040);
    EXPECT_TRUE(run.MainShownWhileWaiting) << "the main window is usable while the splash waits";
    EXPECT_TRUE(run.SplashShownWhileWaiting);
}

TEST(Splash, GoesRightAfterASlowMainWindow)
{
    // Created after more than two seconds, the splash goes at once, with no time added by waiting.
    EXPECT_EQ(RunSplash(3000).VisibleMs, 3000);
}

TEST(Splash, ClosedEarlyItIsGoneAndNothingWaits)
{
    TFakeClock clock;
    TSplash splash(clock);
    splash.Show(ProgramFileInfo());
    ASSERT_NE(splash.Window(), nullptr);
    EXPECT_EQ(splash.Window()->size(), QSize(400, 300));
    EXPECT_EQ(splash.Window()->lbVersion->text(), QStringLiteral("Version 1.01"));
    EXPECT_FALSE(splash.Window()->Image1->pixmap().isNull());

    // The window is deleted only once posted deferred deletes are sent; Window() then returns
    // null.
    splash.Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(splash.Window(), nullptr);
    // With no main window and the splash already gone, Hide must not wait even once.
    splash.Hide(nullptr);
    EXPECT_EQ(clock.Waits, 0);
}

TEST(AboutWindow, ShowsTheVersionWithTwoDigitParts)
{
    TDlgInfo program(ProgramFileInfo());
    EXPECT_EQ(program.Version->text(), QStringLiteral("1.01.02.62"));
    // Written in the window's text colour, as dark as its other texts, not greyed out.
    const QImage version = program.Version->grab().toImage();
    // The darkest grey level over all pixels of the grabbed label, that is, the ink of the text.
    int darkest = 255;
    for (int y = 0; y < version.height(); ++y)
        for (int x = 0; x < version.width(); ++x)
            darkest = std::min(darkest, qGray(version.pixel(x, y)));
    // Within 16 grey levels of the normal text colour, and more than 32 levels darker than the
    // disabled text colour.
    EXPECT_LE(darkest, qGray(program.palette().color(QPalette::WindowText).rgb()) + 16);
    EXPECT_LT(darkest, qGray(program.palette().color(QPalette::Disabled, QPalette::WindowText).rgb()) - 32);
    EXPECT_EQ(program.windowTitle(), QStringLiteral("Infos"));
    EXPECT_EQ(program.Image1->pixmap().size(), QSize(400, 300));

    QTemporaryDir dir;
    TFileInfo wide(WriteVersionFile(dir, "1.300.2.62 1.300.2.62"));
    // From the version file the test expects a part of 300 to show as 44, the others with two
    // digits.
    EXPECT_EQ(TDlgInfo(wide).Version->text(), QStringLiteral("1.44.02.62"));
    TFileInfo none(dir.filePath(QStringLiteral("fehlt.bin")));
    // A missing version file gives zero in every part.
    EXPECT_EQ(TDlgInfo(none).Version->text(), QStringLiteral("0.00.00.00"));
}

TEST(AboutWindow, ShiftClickOnThePictureShowsTheCredits)
{
    TScriptedDialogs dialogs;
    TDlgInfo dialog(ProgramFileInfo());
    dialog.show();
    // A click without Shift shows no message.
    QTest::mouseClick(dialog.Image1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages.empty());
    QTest::mouseClick(dialog.Image1, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, TDlgInfo::Credits);
}

TEST(AboutWindow, LinkOpensTheAddressAndReportsABrowserFailure)
{
    TScriptedDialogs dialogs;
    TDlgInfo dialog(ProgramFileInfo());
    QList<QUrl> opened;
    bool browserWorks = true;
    // The opener returns whether a browser could be started; the test sets it false to bring up
    // the error message.
    dialog.SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return browserWorks;
    });
    dialog.show();
    QTest::mouseClick(dialog.lblKelmar, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(TDlgInfo::WebAddress));
    EXPECT_TRUE(dialogs.Messages.empty());

    browserWorks = false;
    QTest::mouseClick(dialog.lblKelmar, Qt::LeftButton);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Der Internet-Browser konnte nicht geöffnet werden")});
}

// On a screen of ratio 2 both windows show their pictures with twice the
// pixels at the same size.
TEST(SplashAndAbout, PicturesAreSharpAtRatioTwo)
{
    // An offscreen screen with device pixel ratio 2 for the rest of this test.
    const TOffscreenScreen screen(QSize(960, 540), 2);
    ASSERT_TRUE(screen.Usable());
    TStartbild splash(ProgramFileInfo());
    TDlgInfo about(ProgramFileInfo());
    for (const QLabel *image : {splash.Image1, about.Image1}) {
        // The pixmap holds twice the physical pixels of the label, yet its device-independent size
        // equals the label's size.
        EXPECT_EQ(image->pixmap().size(), 2 * image->size());
        EXPECT_EQ(image->pixmap().deviceIndependentSize().toSize(), image->size());
    }
    EXPECT_EQ(splash.size(), QSize(400, 300));
}
