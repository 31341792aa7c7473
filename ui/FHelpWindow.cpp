/*
 * Implements the assistant window: a fixed-size picture label above a do-not-show-again box, in a
 * layout that fixes the window's size. ShowPicture builds the picture's type from the language
 * code and its name from the step number, or turns to the advert, and LoadPicture changes the
 * label only when the picture loads. ShowBeside places and shows the window. After that KeepClear
 * runs on every change the dialog watch reports and moves the window off the dialogs or hides it;
 * FPlaceBeforeDialogs and FHiddenForDialogs remember where it was and whether it was hidden, so it
 * can go back. The box's state is read from the settings in the constructor and written back in
 * the destructor and in SetDontShowAgain.
 */
#include "ui/FHelpWindow.h"

#include "locale/uHMRegistry.h"
#include "locale/ulocalize.h"
#include "support/uProductPictures.h"
#include "support/uResources.h"
#include "support/udebug.h"
#include "ui/uDialogWatch.h"
#include "ui/uWerbung.h"
#include "ui/uWindowPlace.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString SettingsSection = QStringLiteral("Assistent");
const QString DontShowAgainValue = QStringLiteral("DontShowAgain");
const QString AdvertType = QStringLiteral("JPEGWERBUNG");
// Room around the do-not-show-again box below the picture.
constexpr int CheckBoxMargin = 6;
} // namespace

THelpWindow::THelpWindow(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
    , TLocalizerForm(this)
    , FDialogs(new TDialogWatch(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Assistent"));
    // Showing the window does not take the focus, so typing in the main window goes on.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(ClientWidth, ClientHeight);
    // The filter passes left clicks on the picture to Image1Click.
    Image1->installEventFilter(this);

    chDontShowAgain = new QCheckBox(QStringLiteral("Nicht mehr anzeigen"), this);
    chDontShowAgain->setObjectName(QStringLiteral("chDontShowAgain"));
    chDontShowAgain->setToolTip(QStringLiteral(
        "Den Assistenten beim Programmstart nicht mehr öffnen; im Menü Hilfe lässt er sich wieder einschalten"));
    chDontShowAgain->setFocusPolicy(Qt::NoFocus);
    // The window keeps its size on the pictures without the box.
    QSizePolicy keepRoom = chDontShowAgain->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    chDontShowAgain->setSizePolicy(keepRoom);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // SetFixedSize gives the window exactly the layout's size: the picture plus the box with its
    // margins. The user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(Image1);
    auto *box = new QVBoxLayout;
    box->setContentsMargins(CheckBoxMargin, CheckBoxMargin, CheckBoxMargin, CheckBoxMargin);
    box->addWidget(chDontShowAgain);
    column->addLayout(box);
    // Its size counts before it is first shown, for the place beside the main window.
    column->activate();

    connect(FDialogs, &TDialogWatch::Changed, this, &THelpWindow::KeepClear);

    // A window of its own: it does not come up with its owner.
    hide();
    Loaded();
    chDontShowAgain->setChecked(Settings().ReadBool(SettingsSection, DontShowAgainValue, false));
}

THelpWindow::~THelpWindow()
{
    Settings().WriteBool(SettingsSection, DontShowAgainValue, chDontShowAgain->isChecked());
}

void THelpWindow::LoadPicture(const QString &type, const QString &name)
{
    // The picture is scaled for the label's pixel ratio. If it fails to load, the previous picture
    // stays.
    const QPixmap picture = ::LoadPicture(type, name, Image1->devicePixelRatioF());
    if (!picture.isNull())
        Image1->setPixmap(picture);
}

void THelpWindow::ShowPicture(int number)
{
    FPicture = number;
    Image1->setCursor(Qt::ArrowCursor);
    // FPicture is set first, so that TextsChanged can show the advert again.
    if (number == PictureAdvert) {
        ShowAdvertPicture();
        return;
    }
    // The type is JPEG plus the upper-cased language code, for example JPEGENG, and the name is
    // 100 + number.
    const QString type = (QStringLiteral("JPEG") + Localizer().GetLanguageCode()).toUpper();
    const QString name = QString::number(100 + number);
    if (Resources::Exists(type, name)) {
        LoadPicture(type, name);
    } else {
        DebugChannel().LogFmt("Assistentbild %s %d nicht gefunden", qPrintable(type), number);
        // Only the start picture falls back, and only once: the recursive call shows the data
        // step. A missing picture of any other step leaves the last picture in place.
        if (FPicture == PictureStart)
            ShowPicture(PictureEigeneDaten);
    }
    // The box's size policy keeps its room while it is hidden on the after-print picture.
    chDontShowAgain->setVisible(number != PictureAfterPrint);
}

void THelpWindow::ShowAdvertPicture()
{
    const QString name = QString::number(100 + Werbung::AdvertSetNumber());
    // Without the picture nothing changes: the arrow cursor set by ShowPicture stays, and so does
    // the box.
    if (!Resources::Exists(AdvertType, name))
        return;
    LoadPicture(AdvertType, name);
    Image1->setCursor(Qt::PointingHandCursor);
    chDontShowAgain->hide();
}

QSize THelpWindow::FrameSize(const QWidget *main) const
{
    if (frameGeometry() != geometry())
        return frameGeometry().size();
    return size() + main->frameGeometry().size() - main->geometry().size();
}

void THelpWindow::ShowBeside(QWidget *main)
{
    // A window that is already visible keeps its place, and its dialog state is left as it is.
    if (isVisible())
        return;
    const QScreen *screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    const QRect place =
        WindowPlace::AtLowerRightCorner(main->frameGeometry(), FrameSize(main), screen->availableGeometry());
    move(place.topLeft());
    // A new placement clears any state left from earlier dialogs; KeepClear then moves the window
    // at once if a dialog is already open.
    FPlaceBeforeDialogs.reset();
    FHiddenForDialogs = false;
    show();
    KeepClear();
}

void THelpWindow::KeepClear()
{
    const QList<QRect> dialogs = TDialogWatch::Frames();
    if (dialogs.isEmpty()) {
        // With no dialogs open, the window goes back to its saved place. It shows again only if
        // dialogs hid it, not if the user closed it.
        if (FPlaceBeforeDialogs)
            move(*FPlaceBeforeDialogs);
        FPlaceBeforeDialogs.reset();
        if (FHiddenForDialogs)
            show();
        FHiddenForDialogs = false;
        return;
    }
    // A window the user closed, or that was never shown, does not come up for dialogs.
    if (isHidden() && !FHiddenForDialogs)
        return;
    const QScreen *own = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect work = own->availableGeometry();
    const QPoint home = FPlaceBeforeDialogs.value_or(frameGeometry().topLeft());
    // Seen from its place before the dialogs, so it does not wander with each one.
    const std::optional<QRect> place = WindowPlace::AwayFrom(QRect(home, frameGeometry().size()), work, dialogs);
    // When there is no room beside the dialogs, the window remembers its home place and hides.
    if (!place) {
        FPlaceBeforeDialogs = home;
        FHiddenForDialogs = true;
        hide();
        return;
    }
    // The home place is saved only when the window really moves.
    if (place->topLeft() != frameGeometry().topLeft()) {
        FPlaceBeforeDialogs = home;
        move(place->topLeft());
    }
    if (FHiddenForDialogs) {
        FHiddenForDialogs = false;
        show();
    }
}

bool THelpWindow::GetDontShowAgain() const
{
    return chDontShowAgain->isChecked();
}

void THelpWindow::SetDontShowAgain(bool value)
{
    chDontShowAgain->setChecked(value);
    Settings().WriteBool(SettingsSection, DontShowAgainValue, value);
}

void THelpWindow::TextsChanged()
{
    // The accessible name is the caption without the & that marks its shortcut key.
    chDontShowAgain->setAccessibleName(QString(chDontShowAgain->text()).remove(QLatin1Char('&')));
    // Showing the current picture again makes it follow the new language.
    ShowPicture(FPicture);
}

void THelpWindow::Image1Click()
{
    if (FPicture == PictureAdvert)
        Werbung::ShellOpen(Werbung::GetAdvertLink(QString()));
}

bool THelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Image1Click();
    return QWidget::eventFilter(watched, event);
}
