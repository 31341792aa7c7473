/*
 * Builds the main window's widget tree: a central client widget with a sunken rule at the top, a
 * tab control with the five card pages, and a centred row with the back and forward buttons below
 * it. CreateControls must run first, because CreatePreviewContainer puts the preview panel on the
 * own-data page that CreateControls has just added. Once that panel is built, the page takes it
 * over through TakePreview. The layouts only arrange the widgets; they add no behaviour of their
 * own.
 */
#include "ui/FMasterControls.h"

#include "support/uProductPictures.h"
#include "ui/uCardPages.h"
#include "ui/uDruckenPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Spacing in pixels, used for the page margins and between the two buttons; the bottom margin uses
// half of it.
constexpr int Margin = 8;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 25;
// The card stays recognisable down to this.
constexpr int PreviewMinimumWidth = 280;

} // namespace

void TMasterControls::CreateControls(QMainWindow *form)
{
    Client = MakeControl<QWidget>(form, "Client");
    form->setCentralWidget(Client);
    bvTop = MakeControl<QFrame>(Client, "bvTop");
    bvTop->setFrameShape(QFrame::HLine);
    bvTop->setFrameShadow(QFrame::Sunken);
    // A fixed four-pixel height keeps the rule from taking any of the column's spare height.
    bvTop->setFixedHeight(4);

    pcMain = MakeControl<TPageControl>(Client, "pcMain");
    // The tabs are added in this order, so their indices run from the card-type page (0) to the
    // printing page (4).
    pcMain->addTab(tsVisitenkartentyp = new TKartentypPage, QStringLiteral("Visitenkartentyp"));
    pcMain->addTab(tsEigeneDaten = new TEigeneDatenPage, QStringLiteral("Eigene Daten"));
    pcMain->addTab(tsRueckseite = new TRueckseitePage, QStringLiteral("Rückseite"));
    pcMain->addTab(tsLayout = new TLayoutPage, QStringLiteral("Layout"));
    pcMain->addTab(tsDrucken = new TDruckenPage, QStringLiteral("Drucken"));
    // Must follow the tabs, since the preview goes onto tsEigeneDaten, created just above.
    CreatePreviewContainer();

    BtnZurueck = MakeButton(Client, "BtnZurueck", QStringLiteral("<< Zurück"));
    BtnWeiter = MakeButton(Client, "BtnWeiter", QStringLiteral("Weiter >>"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Margin);
    buttons->addStretch(1);
    // Both buttons get the same minimum size, and the stretches on either side keep them centred
    // when the window widens.
    for (QPushButton *button : {BtnZurueck, BtnWeiter}) {
        button->setMinimumSize(ButtonWidth, ButtonHeight);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto *pages = new QVBoxLayout;
    // The status bar below the buttons brings room of its own.
    pages->setContentsMargins(Margin, Margin, Margin, Margin / 2);
    pages->setSpacing(Margin);
    // Stretch factor 1 gives the tab control all spare height; the button row keeps its natural
    // height.
    pages->addWidget(pcMain, 1);
    pages->addLayout(buttons);
    // Passing Client installs this layout on it, so the rule and the padded page area fill the
    // client with no gap.
    auto *column = new QVBoxLayout(Client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bvTop);
    column->addLayout(pages, 1);
}

void TMasterControls::CreatePreviewContainer()
{
    panContainerVorschau = MakeControl<QWidget>(tsEigeneDaten, "panContainerVorschau");
    panContainerVorschau->setMinimumWidth(PreviewMinimumWidth);
    auto *frame = new QVBoxLayout(panContainerVorschau);
    frame->setContentsMargins(0, Margin, Margin, Margin);
    panVorschau = MakeControl<QFrame>(panContainerVorschau, "panVorschau");
    panVorschau->setFrameShape(QFrame::StyledPanel);
    panVorschau->setFrameShadow(QFrame::Sunken);
    frame->addWidget(panVorschau);
    (new QVBoxLayout(panVorschau))->setContentsMargins(1, 1, 1, 1);
    // Holds the maker's logo that the preview paints in its corner.
    imgOrnak = MakeControl<QLabel>(panVorschau, "imgOrnak");
    // A picture that fails to load leaves the label without a pixmap; it is hidden in both cases.
    const QImage logo = LoadProductPicture(MakerLogoName);
    if (!logo.isNull()) {
        // Drawn from the larger picture at the screen's own resolution.
        const qreal ratio = imgOrnak->devicePixelRatioF();
        // Example: at a device pixel ratio of 2 the logo is scaled to 240 device pixels, and
        // setting the ratio on the pixmap makes it take 120 logical pixels.
        QPixmap pixmap = QPixmap::fromImage(logo.scaledToWidth(qRound(120 * ratio), Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        imgOrnak->setPixmap(pixmap);
    }
    imgOrnak->hide();
    // The page receives the container only after the frame, panel and logo label inside it are
    // complete.
    tsEigeneDaten->TakePreview(panContainerVorschau);
}
