/*
 * Builds and runs the main wizard window: a tab widget of pages with Back and Next buttons, one
 * card preview shared by the pages, the assistant window and the advertising pictures. The
 * constructor keeps a fixed order: controls and menu, size and place, then the document and its
 * delayed saver, the printer list, the print page and the sheet preview; the start language comes
 * before the default card, and the signals are connected only after that, just before the document
 * fills the controls. Closing asks to save only for a card that has a file, and it also needs the
 * saver's last write to succeed. On the first activation the window fits its frame onto the screen
 * and posts an event that shows the assistant, unless the user turned it off.
 */
#include "ui/FMaster.h"

#include "locale/uHMRegistry.h"
#include "locale/uSaveFormPosition.h"
#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/uPrinterSupport.h"
#include "render/uDefaultView.h"
#include "render/uMMWindow.h"
#include "support/uProductPictures.h"
#include "ui/FHelpWindow.h"
#include "ui/FMasterMenu.h"
#include "ui/uAccessibleTexts.h"
#include "ui/uCardPreview.h"
#include "ui/uCardPages.h"
#include "ui/uDruckenPage.h"
#include "ui/uBogenwahl.h"
#include "ui/uContactDrop.h"
#include "ui/uLogoDrop.h"
#include "ui/uPrintPage.h"
#include "ui/uSheetPreview.h"
#include "ui/uQRCodeGroup.h"
#include "ui/uWerbung.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace {

const QString PositionKey = QStringLiteral("Position");
const QString AdvertType = QStringLiteral("JPEGWERBUNG");
// The window as designed: its size on a screen that has room for it.
constexpr QSize DesignSize(925, 725);

} // namespace

TMaster::TMaster(QWidget *parent, std::chrono::milliseconds cardDataDelay)
    : QMainWindow(parent)
    , TLocalizerForm(this)
{
    setObjectName(QStringLiteral("Master"));
    CreateControls(this);
    FMenu = new TMasterMenu(*this);
    Loaded();

    LoadAdvertPictures();
    FFirstActivate = true;
    setWindowTitle(GetText(QStringLiteral("ID_PROGRAMMNAME")) + QStringLiteral("[*]"));
    // On a first start the window gets the designed size plus the status bar, shrunk to the work
    // area. For example, on a work area 728 high with a 22 pixel status bar, 925 by 747 becomes
    // 925 by 728.
    if (!FormPositionStored(PositionKey)) {
        const QRect work = screen()->availableGeometry();
        // The status bar comes below the designed room.
        resize((DesignSize + QSize(0, statusBar()->sizeHint().height())).boundedTo(work.size()));
        move(work.center() - rect().center());
    } else {
        LoadFormPosition(this, PositionKey);
    }
    // This runs in both cases, because a stored position or size may not fit the current screen.
    FitOntoScreen();
    FAssistant = new THelpWindow(this);
    pcMain->setCurrentWidget(tsEigeneDaten);
    // The document exists before the saver, which is given it, and before the print page.
    FDocument = std::make_unique<TDocument>();
    FCardDataSaver = new TCardDataSaver(*FDocument, cardDataDelay, Settings(), this);
    connect(FCardDataSaver, &TCardDataSaver::SavedToFile, FMenu, &TMasterMenu::CardFileSaved);
    CreateRuntimeControls();
    FillPrinterList();
    FPrintPage =
        new TPrintPage(*tsDrucken, {BtnWeiter, BtnZurueck, pcMain}, *FDocument, *FAssistant, *statusBar(), this);
    CreateSheetPreview();
    FMainView = std::make_unique<TMainView>();
    ArrangeLayoutGrid();
    connect(tsLayout->dgLayouts, &TDrawGrid::Resized, this, [this] { ArrangeLayoutGrid(); });
    // The start language is chosen before the default card is loaded.
    Localizer().SelectStartLanguage();
    // After the language: the sample card of a first start speaks it.
    FDocument->LoadDefault();
    ConnectControls();
    // pcMainChange sets the buttons, the preview and the assistant picture for the start page
    // before the document fills the controls.
    pcMainChange();
    DocumentToControls();
    tsEigeneDaten->edTitel->setFocus();
}

TMaster::~TMaster()
{
    // Nothing may paint or react to an edit while the parts go.
    tsLayout->dgLayouts->SetDelegate(nullptr);
    tsLayout->dgLayouts->disconnect(this);
    FPreview->disconnect(this);
    FUpdating = true;
    // The saver is deleted while the document it was given still exists.
    delete std::exchange(FCardDataSaver, nullptr);

    // The assistant's destructor stores the box's state, so it runs here while the window still
    // exists.
    delete FAssistant;
    FAssistant = nullptr;
    FMainView.reset();
    // The card is saved as the default before the document goes, so it comes back at the next
    // start.
    FDocument->SaveDefault();
    FDocument.reset();
    SaveFormPosition(this, PositionKey);
}

void TMaster::FitOntoScreen()
{
    if (isMaximized() || isMinimized() || !screen())
        return;
    const QRect work = screen()->availableGeometry();
    // The frame is known once the window manager has put it around the window.
    const QSize frame = frameGeometry().size() - size();
    // The client shrinks until it fits in the work area together with its frame, but never below
    // the minimum size.
    resize(size().boundedTo(work.size() - frame).expandedTo(minimumSize()));
    const QSize outer = size() + frame;
    // On each axis the window keeps its place if its whole frame fits; otherwise it is pulled back
    // in, and std::max keeps clamp's lower bound no higher than the upper one, so a frame wider
    // than the area sticks to the left or top edge. Example: with a work area from 0 to 1919 and
    // an outer width of 1000, x 1500 becomes 920.
    move(std::clamp(x(), work.left(), std::max(work.left(), work.right() + 1 - outer.width())),
         std::clamp(y(), work.top(), std::max(work.top(), work.bottom() + 1 - outer.height())));
}

void TMaster::ConnectControls()
{
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { pcMainChange(); });
    connect(BtnWeiter, &QPushButton::clicked, this, [this] { BtnWeiterClick(); });
    connect(BtnZurueck, &QPushButton::clicked, this, [this] { BtnZurueckClick(); });
    tsLayout->dgLayouts->SetDelegate(this);

    TEigeneDatenPage &front = *tsEigeneDaten;
    TRueckseitePage &back = *tsRueckseite;
    for (QLineEdit *field : {front.edTitel, front.edName, front.edNachname, front.edFirma})
        connect(field, &QLineEdit::textChanged, this, [this] { textchange(); });
    // These are the line limits per memo, used by the key filter; for example the address takes 6
    // lines.
    FMemoLimits = {{front.meBeruf, 3},     {front.meAdresse, 6},   {front.meTele, 10},
                   {back.meTextfeld1, 5},  {back.meTextfeld2, 5},  {front.meExtraText, 7},
                   {back.meExtraTextRueckseite, 7}};
    for (const TMemoLimit &limit : FMemoLimits) {
        connect(limit.Memo, &QPlainTextEdit::textChanged, this, [this] { textchange(); });
        // The filter sees each key press before the memo does, so LimitMemoLines can stop it.
        limit.Memo->installEventFilter(this);
    }

    const TKartentypPage &type = *tsVisitenkartentyp;
    // toggled fires for the button turned off as well as the one turned on; acting only on the on
    // signal runs each choice once.
    connect(type.rbStandardkarte, &QRadioButton::toggled, this, [this](bool on) { if (on) rbStandardkarteClick(); });
    connect(type.rbKlappvisitenkarte, &QRadioButton::toggled, this,
            [this](bool on) { if (on) rbKlappvisitenkarteClick(); });
    connect(type.rbEinseitig, &QRadioButton::toggled, this, [this](bool on) { if (on) rbEinseitigClick(); });
    connect(type.rbBeidseitig, &QRadioButton::toggled, this, [this](bool on) { if (on) rbBeidseitigClick(); });
    connect(type.gbBogen, &TBogenwahl::BogenGewaehlt, this,
            [this](const TBogenlayout &sheet) { BogenGewaehlt(sheet); });

    connect(front.BtnFirmenlogo, &QPushButton::clicked, this, [this] { LoadLogo(FDocument->Logo); });
    connect(front.BtnEntfernen, &QPushButton::clicked, this, [this] { ClearLogo(FDocument->Logo); });
    connect(back.BtnLogoEinfuegenRueckseite, &QPushButton::clicked, this,
            [this] { LoadLogo(FDocument->LogoRueckseite); });
    connect(back.BtnLogoEntfernenRueckseite, &QPushButton::clicked, this,
            [this] { ClearLogo(FDocument->LogoRueckseite); });

    connect(new TLogoDrop(*front.gbFirmendaten), &TLogoDrop::Dropped, this,
            [this](const QString &path) { InsertLogo(FDocument->Logo, path); });
    connect(new TLogoDrop(*back.gbLogoRueckseite), &TLogoDrop::Dropped, this,
            [this](const QString &path) { InsertLogo(FDocument->LogoRueckseite, path); });
    FPreviewLogoDrop = new TLogoDrop(*FPreview);
    connect(FPreviewLogoDrop, &TLogoDrop::Dropped, this, [this](const QString &path) {
        // A drop on the preview goes to the back-side logo while the back page is shown, and to
        // the front logo otherwise.
        InsertLogo(pcMain->currentWidget() == tsRueckseite ? FDocument->LogoRueckseite : FDocument->Logo, path);
    });

    connect(tsLayout->chLinien, &QCheckBox::toggled, this, [this] { chLinienClick(); });
    connect(tsLayout->cbTextZentrierenRueckseite, &QCheckBox::toggled, this,
            [this] { cbTextZentrierenRueckseiteClick(); });
    connect(tsLayout->gbQRCode, &TQRCodeGroup::Changed, this, [this] { gbQRCodeChange(); });
    // Contact drops go to the menu's import: DroppedContact for dropped data, ChosenContact for a
    // file.
    auto *contactDrop = new TContactDrop(*this);
    connect(contactDrop, &TContactDrop::Dropped, FMenu, &TMasterMenu::ImportChosenContact);
    connect(contactDrop, &TContactDrop::DataDropped, FMenu, &TMasterMenu::ImportDroppedContact);

    for (QLabel *image : AdvertImages())
        image->installEventFilter(this);
}

QList<QLabel *> TMaster::AdvertImages() const
{
    return {tsVisitenkartentyp->imgWerbungKartentyp, tsEigeneDaten->imgWerbung, tsRueckseite->imgWerbungRueckseite,
            tsDrucken->imgWerbungDrucken};
}

void TMaster::FillPrinterList()
{
    QComboBox *printers = tsDrucken->gbDrucker->cbDrucker;
    const QStringList names = TPrinterSupport::PrinterNames();
    printers->addItems(names);
    // indexOf gives -1 when the current device is not in the list, and that leaves the box with
    // nothing selected.
    printers->setCurrentIndex(int(names.indexOf(PrinterSupport().GetDeviceName())));
}

void TMaster::OpenCardFile(const QString &path)
{
    FMenu->OpenCardFile(path);
}

void TMaster::ImportContactFile(const QString &path)
{
    FMenu->ImportChosenContact(path);
}

void TMaster::LoadAdvertPictures()
{
    // The pages' picture, 300 plus the set number, goes on all four advert labels. The print
    // page's label then gets 401 if that loads, so it ends up with its own picture.
    const QPixmap pages =
        LoadPicture(AdvertType, QString::number(300 + Werbung::AdvertSetNumber()), devicePixelRatioF());
    if (!pages.isNull()) {
        for (QLabel *image : AdvertImages()) {
            image->setPixmap(pages);
            image->show();
        }
    }
    const QPixmap print = LoadPicture(AdvertType, QStringLiteral("401"), devicePixelRatioF());
    if (!print.isNull()) {
        tsDrucken->imgWerbungDrucken->setPixmap(print);
        tsDrucken->imgWerbungDrucken->show();
    }
}

void TMaster::imgWerbungClick()
{
    // The print page's advert opens the link with the key Newsletter; the other pages pass an
    // empty key.
    const QString key = pcMain->currentWidget() == tsDrucken ? QStringLiteral("Newsletter") : QString();
    Werbung::ShellOpen(Werbung::GetAdvertLink(key));
}

void TMaster::RegisterDefaultTexts()
{
    SetDefaultText(QStringLiteral("ID_PROGRAMMNAME"), QStringLiteral("Tessaro"));
    AddDefaultText(QStringLiteral("Weiter"));
    AddDefaultText(QStringLiteral("Drucken"));
    AddDefaultText(QStringLiteral("Eigene Daten"));
    AddDefaultText(QStringLiteral("Layout"));
    // These defaults are format strings: their %d, %s and %.1f placeholders are filled when the
    // text is used.
    SetDefaultText(QStringLiteral("ID_DRUCK1"), QStringLiteral("Bitte legen Sie %d Visitenkartenbogen in den Drucker ein"));
    SetDefaultText(QStringLiteral("ID_DRUCK2"),
                   QStringLiteral("Bitte legen Sie die Bögen jetzt so ein, daß die Rückseite bedruckt werden kann "
                                  "und klicken dann auf OK."));
    SetDefaultText(QStringLiteral("ID_DRUCKPOS1"), QStringLiteral("keine waagrechte Verschiebung"));
    SetDefaultText(QStringLiteral("ID_DRUCKPOS2"), QStringLiteral("Ausdruck um %.1f mm nach links verschieben"));
    SetDefaultText(QStringLiteral("ID_DRUCKPOS3"), QStringLiteral("Ausdruck um %.1f mm nach rechts verschieben"));
    SetDefaultText(QStringLiteral("ID_DRUCKPOS4"), QStringLiteral("keine senkrechte Verschiebung"));
    SetDefaultText(QStringLiteral("ID_DRUCKPOS5"), QStringLiteral("Ausdruck um %.1f mm nach oben verschieben"));
    SetDefaultText(QStringLiteral("ID_DRUCKPOS6"), QStringLiteral("Ausdruck um %.1f mm nach unten verschieben"));
    SetDefaultText(QStringLiteral("ID_TESTDRUCK1"), QStringLiteral("Bitte legen Sie ein normales Blatt in den Drucker ein"));
    SetDefaultText(QStringLiteral("ID_OHNE"), QStringLiteral("ohne"));
    SetDefaultText(QStringLiteral("ID_SAVE"), QStringLiteral("Sollen die aktuellen Visitenkartendaten gespeichert werden?"));
    SetDefaultText(QStringLiteral("ID_VCARDOHNENAME"),
                   QStringLiteral("Die Karte hat noch keinen Namen. Ohne Namen kann sie nicht als vCard gespeichert werden."));
    SetDefaultText(QStringLiteral("ID_ANZKARTEN"), QStringLiteral("entspricht %d Visitenkarten"));
    SetDefaultText(QStringLiteral("ID_ALLEDATEIEN"), QStringLiteral("Alle Dateien"));
    SetDefaultText(QStringLiteral("ID_LOGOLADEN"), QStringLiteral("Logodatei öffnen"));
    SetDefaultText(QStringLiteral("ID_BILDER"), QStringLiteral("Bilder"));
    SetDefaultText(QStringLiteral("ID_FILENOTFOUND"), QStringLiteral("Die Datei \"%s\" konnte nicht gefunden werden."));
    SetDefaultText(QStringLiteral("ID_NOACROBAT"),
                   QStringLiteral("Das Anzeigeprogramm für pdf Dateien (Adobe Acrobat Reader) wurde nicht gefunden. "
                                  "Bitte laden Sie es von der Internetseite des Herstellers herunter."));
    SetDefaultText(QStringLiteral("ID_VORDERSEITE"), QStringLiteral("Nur auf Vorderseite"));
    SetDefaultText(QStringLiteral("ID_RÜCKSEITE"), QStringLiteral("Nur auf Rückseite"));
    SetDefaultText(QStringLiteral("ID_BEIDSEITIG"), QStringLiteral("beidseitig"));
    // Three PDF entries get an empty default.
    for (const char *key : {"Software", "Visitenkarten", "Zubehör"})
        RegisterSectionDefault(QStringLiteral("PDF"), QString::fromUtf8(key), QString());
    RegisterAccessibleTexts();
}

void TMaster::TextsChanged()
{
    // Advert labels are shown only for the language with index 0.
    const bool german = Localizer().LanguageIndex() == 0;
    for (QLabel *image : AdvertImages())
        image->setVisible(german);
    // FMenu, FPrintPage, FSheetPreview and FDocument are each checked for null before use.
    if (FMenu)
        FMenu->TextsChanged();
    if (FPrintPage)
        FPrintPage->TextsChanged();
    if (FSheetPreview)
        FSheetPreview->TextsChanged();
    tsVisitenkartentyp->gbBogen->TextsChanged();
    if (FDocument)
        ShowFoldingGroups();
    // The language's caption of the button is "Weiter"; here it prints.
    if (pcMain->currentWidget() == tsDrucken)
        BtnWeiter->setText(GetText(QStringLiteral("Drucken")));
}

void TMaster::ShowFoldingGroups()
{
    // Hidden group boxes take no room in their page's panel.
    const bool folding = FDocument->Kartentyp() == TDocument::Klappkarte;
    tsEigeneDaten->gbExtraText->setVisible(folding);
    // On the own-data page the advert gives way to the folding card's extra text, and it appears
    // only for language index 0.
    tsEigeneDaten->imgWerbung->setVisible(!folding && Localizer().LanguageIndex() == 0);
    tsRueckseite->gbExtraTextRueckseite->setVisible(folding);
}

bool TMaster::event(QEvent *event)
{
    // The event posted by FormActivate arrives here and shows the assistant.
    if (event->type() == ShowAssistantEvent) {
        WMShowAssistant();
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TMaster::closeEvent(QCloseEvent *event)
{
    // A card that has a file would lose its edits there; one without comes
    // back from the settings at the next start. The system's request to end
    // waits for no answer.
    const bool ask = !FEndRequested && !FDocument->FileName().isEmpty();
    // Close is refused if the user cancels the save question or the saver's last write fails. A
    // cancel makes the || stop early, so the write is then skipped.
    if ((ask && !FMenu->QuerySave()) || !FCardDataSaver->WriteAtEnd())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

void TMaster::CloseAtRequestToEnd()
{
    // The flag skips the save question in closeEvent.
    FEndRequested = true;
    close();
}

bool TMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (const TMemoLimit &limit : FMemoLimits) {
            // The filter's result decides whether the key reaches the memo; keys for other objects
            // fall through.
            if (watched == limit.Memo)
                return LimitMemoLines(limit.Memo, static_cast<QKeyEvent *>(event)->key(), limit.Limit);
        }
    } else if (event->type() == QEvent::MouseButtonRelease
               && AdvertImages().contains(qobject_cast<QLabel *>(watched))) {
        // A click on any advert label opens the link; the event is still passed on.
        imgWerbungClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMaster::FormActivate()
{
    if (!FFirstActivate)
        return;
    FFirstActivate = false;
    // Now the window has its frame, which must fit onto the screen too.
    FitOntoScreen();
    // The event is posted rather than called, so the assistant is placed after activation ends,
    // against the main window's final frame.
    QCoreApplication::postEvent(this, new QEvent(ShowAssistantEvent));
}

void TMaster::WMShowAssistant()
{
    if (!FAssistant->GetDontShowAgain())
        FAssistant->ShowBeside(this);
}

int TMaster::VisibleTabIndex() const
{
    // This counts only the visible tabs before the current one. For example, with tab 1 hidden and
    // tab 3 current, the result is 2.
    int visible = 0;
    for (int i = 0; i < pcMain->currentIndex(); ++i)
        visible += pcMain->isTabVisible(i) ? 1 : 0;
    return visible;
}

void TMaster::BtnWeiterClick()
{
    // On the print page Next prints instead of moving on.
    if (pcMain->currentWidget() == tsDrucken) {
        PrintCards();
        return;
    }
    // Hidden tabs are skipped; on the last visible page nothing happens.
    for (int i = pcMain->currentIndex() + 1; i < pcMain->count(); ++i) {
        if (pcMain->isTabVisible(i)) {
            pcMain->setCurrentIndex(i);
            return;
        }
    }
}

void TMaster::BtnZurueckClick()
{
    // On the first visible page there is nothing to go back to.
    if (VisibleTabIndex() <= 0)
        return;
    for (int i = pcMain->currentIndex() - 1; i >= 0; --i) {
        if (pcMain->isTabVisible(i)) {
            pcMain->setCurrentIndex(i);
            return;
        }
    }
}

void TMaster::pcMainChange()
{
    auto *page = static_cast<TWizardPage *>(pcMain->currentWidget());
    // One preview serves all pages but "Drucken", which shows the sheet: it
    // fills the room beside the page's panel.
    if (page != tsDrucken)
        page->TakePreview(panContainerVorschau);

    // Next gets its usual caption here; the print page changes it to Drucken below.
    BtnWeiter->setText(GetText(QStringLiteral("Weiter")) + QStringLiteral(" >>"));
    BtnZurueck->setEnabled(VisibleTabIndex() > 0);

    // Logo drops on the preview work only on the two pages that hold logos.
    FPreviewLogoDrop->SetActive(page == tsEigeneDaten || page == tsRueckseite);

    ShowFoldingGroups();
    if (page == tsEigeneDaten) {
        FAssistant->ShowPicture(THelpWindow::PictureEigeneDaten);
        tsEigeneDaten->edTitel->setFocus();
    } else if (page == tsRueckseite) {
        // The back side shows the same assistant picture as the own-data step.
        FAssistant->ShowPicture(THelpWindow::PictureEigeneDaten);
    } else if (page == tsLayout) {
        FAssistant->ShowPicture(THelpWindow::PictureLayout);
        tsLayout->dgLayouts->setFocus();
    } else if (page == tsVisitenkartentyp) {
        FAssistant->ShowPicture(THelpWindow::PictureKartentyp);
    } else if (page == tsDrucken) {
        FAssistant->ShowPicture(THelpWindow::PictureDrucken);
        FPrintPage->Enter();
        FSheetPreview->Redraw();
        BtnWeiter->setText(GetText(QStringLiteral("Drucken")));
    }
}
