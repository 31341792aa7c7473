/*
 * Tests the assistant window THelpWindow: which step picture it shows, how it falls back when a
 * picture or its double-size version is missing, the advert link, the language switch, the stored
 * flag for not showing it again, and where it places itself beside the main window and away from
 * the program's dialogs. Pictures and language files are written into a temporary root that
 * Resources::TRootOverride points the program at. Each picture is one flat colour, so a test tells
 * which one is shown by sampling its centre. TUrlRecorder takes over http and https openings
 * through QDesktopServices so no browser starts, and WhileModal runs a check from a zero-delay
 * timer while a modal dialog's event loop runs.
 */
#include "common/OffscreenScreen.h"
#include "locale/uHMRegistry.h"
#include "locale/ulocalize.h"
#include "model/uBogenlayout.h"
#include "support/uDialogService.h"
#include "support/uProductPictures.h"
#include "support/uResources.h"
#include "ui/FHelpWindow.h"
#include "ui/uBogenDialog.h"
#include "ui/uDialogWatch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// Records the addresses the program hands to the desktop.
class TUrlRecorder : public QObject
{
    Q_OBJECT

public:
    // With an object and a slot name registered, QDesktopServices::openUrl calls Open instead of
    // the system handler for as long as the recorder exists.
    TUrlRecorder()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    }
    // Unregistering is needed because QDesktopServices keeps a plain pointer to this object.
    ~TUrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> Opened;

public slots:
    // The slot's name must match the string given to setUrlHandler.
    void Open(const QUrl &url) { Opened << url; }
};

// Pictures of one flat colour each, so a test can tell which one is shown.
class HelpWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        // The flag is reset so each window starts with the box unticked unless a test sets it.
        Settings().WriteBool(QStringLiteral("Assistent"), QStringLiteral("DontShowAgain"), false);
    }
    void TearDown() override
    {
        // Switching back to language 0 keeps a failed test from leaving the next one in another
        // language.
        if (Localizer().LanguageIndex() != 0)
            Localizer().SetLanguage(0);
    }

    // Writes a picture of ClientWidth by ClientHeight, times scale, as JPEG to type/name; the file
    // has no extension, so the format is given explicitly.
    void AddPicture(const QString &type, int name, const QColor &colour, int scale = 1)
    {
        QDir(FRoot.path()).mkpath(type);
        QImage picture(THelpWindow::ClientWidth * scale, THelpWindow::ClientHeight * scale, QImage::Format_RGB32);
        picture.fill(colour);
        // ASSERT_TRUE returns only from this helper; the test continues after a failed save.
        ASSERT_TRUE(picture.save(FRoot.path() + '/' + type + '/' + QString::number(name), "JPEG"));
    }
    void AddLanguage(int resource)
    {
        QDir(FRoot.path()).mkpath(QStringLiteral("LANG"));
        QFile file(FRoot.path() + QStringLiteral("/LANG/") + QString::number(resource));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A minimal language file that only gives the window's caption, with CRLF line ends.
        file.write("[THelpWindow]\r\nHelpWindow.Caption=Assistant\r\n");
    }

    static QPixmap ShownPixmap(const THelpWindow &window)
    {
        return window.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap();
    }
    static QColor Shown(const THelpWindow &window)
    {
        const QImage shown = ShownPixmap(window).toImage();
        // Samples the centre pixel; JPEG is lossy, so Near compares with a tolerance.
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }
    // Each channel may differ by up to 15, which covers the loss of a flat colour saved as JPEG.
    static bool Near(const QColor &a, const QColor &b)
    {
        return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16
            && std::abs(a.blue() - b.blue()) < 16;
    }
    static QCheckBox *CheckBox(const THelpWindow &window)
    {
        return window.findChild<QCheckBox *>(QStringLiteral("chDontShowAgain"));
    }

    QTemporaryDir FRoot;
};

TEST_F(HelpWindowTest, StartPictureFallsBackToTheFirstStep)
{
    AddPicture(QStringLiteral("JPEGDEU"), 101, Qt::red);
    Resources::TRootOverride root(FRoot.path());
    THelpWindow window(nullptr);
    // Only picture 101 exists, and the window is expected to start on PictureEigeneDaten showing
    // it in red.
    EXPECT_EQ(window.Picture(), THelpWindow::PictureEigeneDaten);
    EXPECT_TRUE(Near(Shown(window), Qt::red));
}

TEST_F(HelpWindowTest, MissingStepPictureKeepsThePreviousOne)
{
    AddPicture(QStringLiteral("JPEGDEU"), 101, Qt::red);
    AddPicture(QStringLiteral("JPEGDEU"), 103, Qt::blue);
    Resources::TRootOverride root(FRoot.path());
    THelpWindow window(nullptr);
    // Blue comes only from picture 103, so PictureDrucken shows that file.
    window.ShowPicture(THelpWindow::PictureDrucken);
    EXPECT_TRUE(Near(Shown(window), Qt::blue));
    EXPECT_FALSE(CheckBox(window)->isHidden());

    // PictureAfterPrint has no file: the step changes, but the blue picture stays and the checkbox
    // is hidden.
    window.ShowPicture(THelpWindow::PictureAfterPrint);
    EXPECT_EQ(window.Picture(), THelpWindow::PictureAfterPrint);
    EXPECT_TRUE(Near(Shown(window), Qt::blue));
    EXPECT_TRUE(CheckBox(window)->isHidden());
}

TEST_F(HelpWindowTest, OnlyTheAdvertPictureOpensTheLink)
{
    AddPicture(QStringLiteral("JPEGDEU"), 101, Qt::red);
    // The advert picture comes from its own folder under the same number 101.
    AddPicture(QStringLiteral("JPEGWERBUNG"), 101, Qt::green);
    Resources::TRootOverride root(FRoot.path());
    TUrlRecorder urls;
    THelpWindow window(nullptr);
    auto *image = window.findChild<QLabel *>(QStringLiteral("Image1"));

    // A click on an ordinary step picture opens nothing.
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_TRUE(urls.Opened.isEmpty());

    window.ShowPicture(THelpWindow::PictureAdvert);
    EXPECT_TRUE(Near(Shown(window), Qt::green));
    // The hand cursor marks the advert as a link; on another step the arrow comes back.
    EXPECT_EQ(image->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(CheckBox(window)->isHidden());
    QTest::mouseClick(image, Qt::LeftButton);
    ASSERT_EQ(urls.Opened.size(), 1);
    EXPECT_EQ(urls.Opened.first().scheme(), QStringLiteral("https"));

    window.ShowPicture(THelpWindow::PictureLayout);
    EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);
    // After leaving the advert a click adds no address.
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_EQ(urls.Opened.size(), 1);
}

TEST_F(HelpWindowTest, LanguageSwitchReloadsTheShownStep)
{
    // Resources 100 and 101 each get a language file, so the switch to language 1 can load the
    // caption.
    AddLanguage(100);
    AddLanguage(101);
    AddPicture(QStringLiteral("JPEGDEU"), 101, Qt::red);
    AddPicture(QStringLiteral("JPEGDEU"), 102, Qt::blue);
    AddPicture(QStringLiteral("JPEGENG"), 102, Qt::yellow);
    Resources::TRootOverride root(FRoot.path());
    THelpWindow window(nullptr);
    window.ShowPicture(THelpWindow::PictureLayout);
    ASSERT_TRUE(Near(Shown(window), Qt::blue));

    // The shown step is reloaded from the JPEGENG folder, so the picture turns yellow without
    // another ShowPicture call.
    Localizer().SetLanguage(1);
    EXPECT_EQ(window.Picture(), THelpWindow::PictureLayout);
    EXPECT_TRUE(Near(Shown(window), Qt::yellow));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Assistant"));
}

TEST_F(HelpWindowTest, DontShowAgainIsStoredAndReadBack)
{
    // Reads the stored flag directly, with false as its default.
    auto stored = [] { return Settings().ReadBool(QStringLiteral("Assistent"), QStringLiteral("DontShowAgain"), false); };
    auto window = std::make_unique<THelpWindow>(nullptr);
    EXPECT_FALSE(window->GetDontShowAgain());
    // The setter writes to the settings at once.
    window->SetDontShowAgain(true);
    EXPECT_TRUE(stored());

    window = std::make_unique<THelpWindow>(nullptr);
    EXPECT_TRUE(window->GetDontShowAgain());
    // Ticked off by the user: written when the window goes.
    CheckBox(*window)->setChecked(false);
    EXPECT_TRUE(stored());
    window.reset();
    EXPECT_FALSE(stored());
}

// The assistant's centre sits on the main window's lower right corner, pushed
// back into the work area.
TEST_F(HelpWindowTest, ShowBesidePlacesTheWindowAtTheMainWindowsCorner)
{
    // The available geometry leaves out areas reserved by the desktop.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(work.x() + 20, work.y() + 20, 300, 200);
    THelpWindow window(&main);
    window.ShowBeside(&main);
    ASSERT_TRUE(window.isVisible());
    const QRect mainFrame = main.frameGeometry();
    const QRect own = window.frameGeometry();
    // Centre on the corner: for instance, a main frame from x 20 with width 300 and an assistant
    // 400 wide give x = 320 - 200 = 120.
    EXPECT_EQ(own.x(), mainFrame.x() + mainFrame.width() - own.width() / 2);
    EXPECT_EQ(own.y(), mainFrame.y() + mainFrame.height() - own.height() / 2);

    // Already visible: stays where it is.
    main.move(work.x() + 40, work.y() + 40);
    // A second ShowBeside on a visible window does not move it.
    window.ShowBeside(&main);
    EXPECT_EQ(window.frameGeometry().topLeft(), own.topLeft());
    // Hidden again, so the next ShowBeside places it anew.
    window.hide();

    // The main window moves to the work area's lower right; centred on that corner the assistant
    // would stick out, so it is pushed back until its right and bottom edges meet the work area's.
    main.move(work.x() + work.width() - main.frameGeometry().width(),
              work.y() + work.height() - main.frameGeometry().height());
    window.ShowBeside(&main);
    EXPECT_EQ(window.frameGeometry().x() + window.frameGeometry().width(), work.x() + work.width());
    EXPECT_EQ(window.frameGeometry().y() + window.frameGeometry().height(), work.y() + work.height());
}

TEST_F(HelpWindowTest, DontShowAgainBoxIsNamedAndSitsBelowThePicture)
{
    THelpWindow window(nullptr);
    window.ShowPicture(THelpWindow::PictureLayout);
    window.show();
    const QCheckBox *box = CheckBox(window);
    const auto *image = window.findChild<QLabel *>(QStringLiteral("Image1"));
    for (const char *code : {"deu", "cze", "fra"}) {
        const auto language = std::find_if(std::begin(LanguageTable), std::end(LanguageTable),
                                           [code](const TLanguageInfo &info) { return qstrcmp(info.Code, code) == 0; });
        Localizer().SetLanguage(int(language - std::begin(LanguageTable)));
        // processEvents lets the language change lay the window out again before its geometry is
        // read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(box->text().isEmpty()) << code;
        EXPECT_FALSE(box->toolTip().isEmpty()) << code;
        EXPECT_EQ(box->accessibleName(), box->text()) << code;
        // The box starts at or below the picture's bottom edge, and its width covers its size
        // hint, so its text is not cut off.
        EXPECT_GE(box->geometry().top(), image->geometry().bottom()) << code;
        EXPECT_TRUE(window.rect().contains(box->geometry())) << code;
        EXPECT_GE(box->width(), box->sizeHint().width()) << code;
    }
    // French is the last language set.
    EXPECT_EQ(box->text(), QStringLiteral("Ne plus afficher"));
}

// At device pixel ratio 2 the double-size picture is shown, at the same
// logical size; a picture without one falls back to the plain picture.
TEST_F(HelpWindowTest, ScreensOfRatioTwoGetTheDoubleSizePictures)
{
    AddPicture(QStringLiteral("JPEGDEU"), 101, Qt::red);
    // Picture 101 has a double-size version in blue; picture 102 has none.
    AddPicture(DoubleSizeType(QStringLiteral("JPEGDEU")), 101, Qt::blue, 2);
    AddPicture(QStringLiteral("JPEGDEU"), 102, Qt::yellow);
    Resources::TRootOverride root(FRoot.path());
    {
        // Scoped so this window at ratio 1 is gone before the ratio-2 screen is set up.
        THelpWindow window(nullptr);
        EXPECT_EQ(ShownPixmap(window).size(), QSize(THelpWindow::ClientWidth, THelpWindow::ClientHeight));
        EXPECT_TRUE(Near(Shown(window), Qt::red));
    }
    // A ratio-2 screen for the rest of the test; windows made from now on pick the double-size
    // pictures.
    const TOffscreenScreen screen(QSize(960, 540), 2);
    ASSERT_TRUE(screen.Usable());
    THelpWindow window(nullptr);
    const QPixmap shown = ShownPixmap(window);
    EXPECT_TRUE(Near(Shown(window), Qt::blue));
    EXPECT_EQ(shown.size(), QSize(2 * THelpWindow::ClientWidth, 2 * THelpWindow::ClientHeight));
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(THelpWindow::ClientWidth, THelpWindow::ClientHeight));
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("Image1"))->size(),
              QSize(THelpWindow::ClientWidth, THelpWindow::ClientHeight));

    // Without a double-size file for this step, the plain picture is shown at its single size.
    window.ShowPicture(THelpWindow::PictureLayout);
    EXPECT_TRUE(Near(Shown(window), Qt::yellow));
    EXPECT_EQ(ShownPixmap(window).size(), QSize(THelpWindow::ClientWidth, THelpWindow::ClientHeight));
}

// Runs check while the dialog that open() brings up is shown, then closes it.
void WhileModal(const std::function<void()> &open, const std::function<void(QWidget &)> &check)
{
    bool checked = false;
    // The timer fires only once open() has entered the dialog's event loop, so the active modal
    // widget is that dialog; closing it lets open() return, and checked stays false if the timer
    // never ran.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Pending events are handled first, so the assistant has reacted to the new dialog before
        // check reads any geometry.
        QCoreApplication::processEvents();
        check(*dialog);
        checked = true;
        dialog->close();
    });
    open();
    EXPECT_TRUE(checked);
}

// On a 1280 x 720 screen and on 1920 x 1080 at scale 2 the assistant's frame
// stays inside the screen and clear of every dialog shown, and goes back to
// its place beside the main window when they are closed.
TEST_F(HelpWindowTest, StaysOnTheScreenAndClearOfTheProgramsDialogs)
{
    struct TScreen
    {
        QSize Size;
        qreal Ratio;
    };
    // The second screen is 960 by 540 at ratio 2, that is 1920 by 1080 physical pixels.
    for (const TScreen &size : {TScreen{QSize(1280, 720), 1}, TScreen{QSize(960, 540), 2}}) {
        const TOffscreenScreen screen(size.Size, size.Ratio);
        ASSERT_TRUE(screen.Usable());
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // The work area equals the screen size, so the offscreen screen reserves no space.
        ASSERT_EQ(work.size(), size.Size);
        QWidget main;
        // Inset by a tenth of the work area on each side: at 1280 by 720 the main window is 1024
        // by 576, offset 128 and 72 from the work area's corner.
        main.setGeometry(work.adjusted(work.width() / 10, work.height() / 10, -work.width() / 10, -work.height() / 10));
        main.show();
        THelpWindow assistant(&main);
        assistant.ShowBeside(&main);
        // Every closing dialog must bring the assistant back to exactly this frame.
        const QRect home = assistant.frameGeometry();
        ASSERT_TRUE(work.contains(home)) << size.Size.width();
        // Dialogs opened through the dialog service get the main window as their parent.
        Dialogs().SetParentWidget(&main);

        const auto clear = [&](QWidget &dialog) {
            ASSERT_TRUE(dialog.isVisible());
            const QRect own = assistant.frameGeometry();
            // A hidden assistant passes; a visible one must lie inside the work area and meet no
            // frame listed by TDialogWatch::Frames.
            if (assistant.isVisible()) {
                EXPECT_TRUE(work.contains(own)) << qPrintable(dialog.metaObject()->className());
                for (const QRect &frame : TDialogWatch::Frames())
                    EXPECT_FALSE(frame.intersects(own)) << qPrintable(dialog.metaObject()->className());
            }
        };
        // processEvents lets the assistant move back once the dialog has closed.
        const auto backHome = [&] {
            QCoreApplication::processEvents();
            EXPECT_TRUE(assistant.isVisible());
            EXPECT_EQ(assistant.frameGeometry(), home);
        };

        TBogenDialog sheet(TBogenlayout(), {}, &main);
        WhileModal([&] { sheet.exec(); }, clear);
        backHome();
        WhileModal([] { Dialogs().GetOpenFileName({QStringLiteral("Öffnen"), QDir::tempPath(), {}, {}, {}}); },
                   clear);
        backHome();
        WhileModal([] { Dialogs().MessageBox(TMsgDlgType::Confirmation, QStringLiteral("Tessaro"), QStringLiteral("?"),
                                             mbYes | mbNo, mbYes); },
                   clear);
        backHome();
        // A message box over the own-sheet dialog: clear of both.
        WhileModal([&] { sheet.exec(); }, [&](QWidget &dialog) {
            // Run from inside the outer check, so the message box opens over the sheet dialog and
            // both frames are listed when clear runs; the sheet dialog is then checked on its own.
            WhileModal([] { Dialogs().MessageBox(TMsgDlgType::Warning, QStringLiteral("Tessaro"), QStringLiteral("!"),
                                                 mbOK, mbOK); },
                       clear);
            clear(dialog);
        });
        backHome();

        // A small dialog right on the assistant: there is room, so it moves beside it.
        QDialog onTop(&main);
        // A plain dialog 20 pixels inside the assistant's frame on every side: showing it must
        // move the assistant out of its way while keeping it in the work area.
        onTop.setGeometry(home.adjusted(20, 20, -20, -20));
        onTop.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(assistant.isVisible());
        EXPECT_FALSE(onTop.frameGeometry().intersects(assistant.frameGeometry()));
        EXPECT_TRUE(work.contains(assistant.frameGeometry()));
        // Hiding the dialog sends the assistant back home as closing does.
        onTop.hide();
        backHome();
        // Reset so later tests do not give their dialogs this main window, which goes out of scope
        // at the end of the loop.
        Dialogs().SetParentWidget(nullptr);
    }
}

} // namespace

#include "HelpWindowTest.moc"
