/*
 * Builds the splash window shown during start-up and the about dialog. TSplash owns at most one
 * TStartbild window and records when it appeared through a TTickClock. On Hide it keeps processing
 * events until a minimum time has passed, then deletes the window. The program uses one
 * function-static TSplash through ShowSplash and then HideSplash. TDlgInfo lays out the about
 * picture and the version texts, and its event filter turns clicks on the picture and the link
 * label into actions.
 */
#include "support/uStartbildInfoFenster.h"

#include "support/uDialogService.h"
#include "support/uFileInfo.h"
#include "support/uProductPictures.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class TSystemTickClock : public TTickClock
{
public:
    // Started at construction, so Ticks counts milliseconds from the clock's first use through
    // SystemTickClock.
    TSystemTickClock() { FTimer.start(); }
    qint64 Ticks() override { return FTimer.elapsed(); }
    void WaitForEvents(int maxMs) override
    {
        // The timer guarantees a wake-up; other events end the wait sooner.
        QTimer wakeUp;
        wakeUp.setSingleShot(true);
        wakeUp.start(maxMs);
        // The single-shot timer delivers an event after maxMs, so waiting for more events cannot
        // block longer than that. The timer is stopped when it is destroyed at the end of the
        // method.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    QElapsedTimer FTimer;
};

void CentreOnScreen(QWidget &window)
{
    // A window not on any screen stays where it is. Subtracting the window's centre from the
    // available area's centre centres it: available 0,0 1920x1040 and a 400x300 window give
    // (959,519) - (199,149) = (760,370).
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

QLabel *PictureLabel(QWidget *parent, const char *pictureName, QSize size)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    // Scaled contents stretch the pixmap to the fixed label size, and a double-size pixmap with
    // ratio 2 fills the same logical size at full detail.
    label->setScaledContents(true);
    // The label's own device pixel ratio decides whether the double-size picture is tried.
    label->setPixmap(LoadPicture(QLatin1String(ProductPictureType), QLatin1String(pictureName),
                                 label->devicePixelRatioF()));
    return label;
}

QFrame *Bevel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

TTickClock &SystemTickClock()
{
    // Function-local static, made on first use and shared by every caller.
    static TSystemTickClock clock;
    return clock;
}

TStartbild::TStartbild(TFileInfo &info)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Startbild"));
    // The window deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SplashPictureSize);
    Image1 = PictureLabel(this, SplashPictureName, SplashPictureSize);
    // The label is built but hidden. rr is printed with two digits, so vv 3 and rr 5 give "Version
    // 3.05".
    lbVersion = new QLabel(QString::asprintf("Version %d.%.2d", info.FileVersion->vv, info.FileVersion->rr), this);
    // Sits in the bottom-right corner of the 400 x 300 picture, spanning x 275 to 390 and y 277 to
    // 292.
    lbVersion->setGeometry(275, 277, 115, 15);
    lbVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbVersion->setAttribute(Qt::WA_TranslucentBackground);
    lbVersion->hide();
    CentreOnScreen(*this);
}

TSplash::TSplash(TTickClock &clock) : FClock(clock) {}

TSplash::~TSplash()
{
    delete FWindow;
}

void TSplash::Show(TFileInfo &info)
{
    // Timed and scripted starts go without the splash and its two seconds.
    if (qEnvironmentVariableIsSet("TESSARO_NO_SPLASH"))
        return;
    // Taken before the window is built, so building it counts toward the minimum showing time.
    FShownAt = FClock.Ticks();
    // A second Show replaces the earlier window instead of leaving two open.
    delete FWindow;
    FWindow = new TStartbild(info);
    FWindow->show();
    // repaint paints at once instead of waiting for the event loop to handle an update request.
    FWindow->repaint();
}

void TSplash::Hide(QWidget *mainWindow)
{
    if (mainWindow) {
        // The main window is shown and painted before the wait, so the remaining splash time
        // overlaps its appearance.
        mainWindow->show();
        mainWindow->repaint();
    }
    // The loop waits only while a window exists, and each pass waits up to the time left plus one.
    // With a minimum of 2000 and 1500 ms elapsed it waits up to 501 ms, and it ends once elapsed
    // passes the minimum.
    for (qint64 elapsed = FClock.Ticks() - FShownAt; FWindow && elapsed <= MinimumShowMs;
         elapsed = FClock.Ticks() - FShownAt)
        FClock.WaitForEvents(int(MinimumShowMs + 1 - elapsed));
    delete FWindow;
}

namespace {
TSplash &ProgramSplash()
{
    static TSplash splash;
    return splash;
}
} // namespace

void ShowSplash()
{
    // The program's own file info supplies the version numbers.
    ProgramSplash().Show(ProgramFileInfo());
}

void HideSplash(QWidget *mainWindow)
{
    ProgramSplash().Hide(mainWindow);
}

const QString TDlgInfo::WebAddress = QStringLiteral("https://kelmar.example.org/");
// Shown in a message box when the about picture is clicked with Shift held.
const QString TDlgInfo::Credits = QStringLiteral(
    "Tessaro wurde entwickelt von\n\n"
    "Kelmar Softwareentwicklung\n"
    "Lindenweg 12\n"
    "12345 Musterstadt\n\n"
    "https://kelmar.example.org/");

TDlgInfo::TDlgInfo(TFileInfo &info, QWidget *parent)
    : QDialog(parent), FUrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("DlgInfo"));
    setWindowTitle(QStringLiteral("Infos"));

    Bevel1 = Bevel(this);
    Image1 = PictureLabel(Bevel1, AboutPictureName, AboutPictureSize);
    // The dialog filters the events of both the picture and the link label, and eventFilter tells
    // them apart by the watched object.
    Image1->installEventFilter(this);
    auto *picture = new QVBoxLayout(Bevel1);
    // No margins, so the bevel hugs the picture.
    picture->setContentsMargins(QMargins());
    picture->addWidget(Image1);

    Bevel2 = Bevel(this);
    Label3 = new QLabel(QStringLiteral("Programmierung:"), Bevel2);
    Label4 = new QLabel(QStringLiteral("Kelmar Softwareentwicklung\nLindenweg 12, 12345 Musterstadt"), Bevel2);
    lblKelmar = new QLabel(WebAddress, Bevel2);
    QFont linkFont = lblKelmar->font();
    linkFont.setUnderline(true);
    lblKelmar->setFont(linkFont);
    lblKelmar->setStyleSheet(QStringLiteral("color: blue"));
    lblKelmar->setCursor(Qt::PointingHandCursor);
    // Filtered so that a click on the label opens the address.
    lblKelmar->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("Version:"), Bevel2);
    Version = new QLabel(info.FileVersion->Text(), Bevel2);
    // Read out for a fault report: normal text that can be selected and copied.
    Version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *texts = new QGridLayout(Bevel2);
    texts->addWidget(Label3, 0, 0, Qt::AlignTop);
    texts->addWidget(Label4, 0, 1);
    texts->addWidget(lblKelmar, 1, 1, Qt::AlignLeft);
    texts->addWidget(Label1, 2, 0);
    texts->addWidget(Version, 2, 1);
    // Column 1 takes all extra width, so the captions column keeps its natural width.
    texts->setColumnStretch(1, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setMinimumSize(77, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    column->addWidget(Bevel1);
    column->addWidget(Bevel2);
    column->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The window is as large as its picture and texts need, never smaller.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // Activating the layout now fixes the dialog's size, which CentreOnScreen needs to compute the
    // position.
    column->activate();
    CentreOnScreen(*this);
}

bool TDlgInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A Shift-press on the picture shows the credits and is consumed. A press without Shift
        // goes on to QDialog.
        if (watched == Image1 && (mouse->modifiers() & Qt::ShiftModifier)) {
            Dialogs().MessageBox(TMsgDlgType::Information, windowTitle(), Credits, mbOK, mbOK);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == lblKelmar) {
        lblKelmarClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDlgInfo::lblKelmarClick()
{
    // A successful open is silent; only a failed one shows a message.
    if (!FUrlOpener(QUrl(WebAddress)))
        Dialogs().MessageBox(TMsgDlgType::Information, windowTitle(),
                             QStringLiteral("Der Internet-Browser konnte nicht geöffnet werden"), mbOK, mbOK);
}

void ShowAbout()
{
    // Parented to the active window, which can be null. exec blocks until the dialog is closed.
    TDlgInfo dialog(ProgramFileInfo(), QApplication::activeWindow());
    dialog.exec();
}
