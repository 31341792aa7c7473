/*
 * Builds the main window's menu bar and carries out its commands on the window's document. The
 * constructor creates the file, language and help menus, a row of link actions placed directly on
 * the bar, and a drop target whose dropped files open like recent files. Each command here that
 * replaces the document first passes QuerySave, and each successful open or save passes through
 * Remember, which adds the document's file name to the recent files. DocumentToControls then shows
 * the result. TextsChanged reapplies what depends on the current language: the news item's
 * visibility and the checked language item.
 */
#include "ui/FMasterMenu.h"

#include "locale/uHMRegistry.h"
#include "locale/ulocalize.h"
#include "model/uCardContact.h"
#include "model/uContactFile.h"
#include "model/uDocument.h"
#include "print/uPrinterSupport.h"
#include "support/uStartbildInfoFenster.h"
#include "ui/FHelpWindow.h"
#include "ui/FMaster.h"
#include "ui/uCardFileDrop.h"
#include "ui/uPrintPage.h"
#include "ui/uRecentFilesMenu.h"
#include "ui/uWerbung.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <exception>

namespace {

const QString NewsletterPage = QStringLiteral(
    "https://www.example.org/tessaro/newsletter?utm_source=tessaro&utm_medium=Software&utm_campaign=newsletter");

// Builds a language item's object name from its code with the first letter upper-cased; a code
// "xy" gives "mnuSpracheXy". CheckLanguageItem finds the item again by this name.
QString LanguageItemName(int index)
{
    QString code = QString::fromLatin1(LanguageTable[index].Code);
    code[0] = code[0].toUpper();
    return QStringLiteral("mnuSprache") + code;
}

// The desktop's keys for the command; where the platform binds none (a
// Windows-like key scheme has no key for "Save as" or "Quit"), the key the
// Linux desktops use.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey command, QKeyCombination fallback)
{
    // keyBindings can return several sequences for one command; all of them are kept.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(fallback)} : keys;
}

} // namespace

TMasterMenu::TMasterMenu(TMaster &master)
    : QObject(&master)
    , FMaster(master)
{
    FMaster.menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    CreateDateiMenu();
    CreateSpracheMenu();
    CreateHilfeMenu();
    // Called once here, so the first display matches the language already set.
    TextsChanged();
    // Dropped files go through OpenChosenFile, so they get the same missing-file check and save
    // question as recent files.
    connect(new TCardFileDrop(&FMaster), &TCardFileDrop::Dropped, this, &TMasterMenu::OpenChosenFile);
}

QMenu *TMasterMenu::AddMenu(const char *name, const QString &caption)
{
    QMenuBar *bar = FMaster.menuBar();
    auto *menu = new QMenu(caption, bar);
    menu->setObjectName(QLatin1String(name));
    bar->addMenu(menu);
    return menu;
}

template <class Handler>
QAction *TMasterMenu::AddItem(QMenu *menu, const char *name, const QString &caption, Handler handler)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    // The handler may be a lambda or a member function; with this as context the connection ends
    // when the menu object is destroyed.
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void TMasterMenu::AddSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

void TMasterMenu::CreateDateiMenu()
{
    QMenu *menu = AddMenu("mnuDatei", QStringLiteral("&Datei"));
    AddItem(menu, "mnuDateiNeu", QStringLiteral("&Neu"), [this] { mnuDateiNeuClick(); })
        ->setShortcuts(StandardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N));
    AddItem(menu, "mnuDateiOeffnen", QStringLiteral("Ö&ffnen..."), [this] { mnuDateiOeffnenClick(); })
        ->setShortcuts(StandardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    // The recent-files submenu sits directly after Open, and choosing an entry goes through
    // OpenChosenFile.
    FRecentFiles = new TRecentFilesMenu(QStringLiteral("&Zuletzt geöffnet"), menu);
    FRecentFiles->setObjectName(QStringLiteral("mnuDateiZuletzt"));
    menu->addMenu(FRecentFiles);
    connect(FRecentFiles, &TRecentFilesMenu::FileChosen, this, &TMasterMenu::OpenChosenFile);
    AddItem(menu, "mnuDateiSpeichern", QStringLiteral("&Speichern"), [this] { mnuDateiSpeichernClick(); })
        ->setShortcuts(StandardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    AddItem(menu, "mnuDateiSpeichernUnter", QStringLiteral("Speichern &unter..."),
            [this] { mnuDateiSpeichernUnterClick(); })
        ->setShortcuts(StandardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Separators get object names only so they can be found by name; they have no behaviour.
    AddSeparator(menu, "N6");
    AddItem(menu, "mnuDateiKontaktImportieren", QString::fromUtf8("&Kontakt importieren…"),
            [this] { mnuDateiKontaktImportierenClick(); });
    AddItem(menu, "mnuDateiAlsVCardSpeichern", QString::fromUtf8("Als &vCard speichern…"),
            [this] { mnuDateiAlsVCardSpeichernClick(); });
    AddSeparator(menu, "N2");
    // No standard key exports; E for "export", with Shift as the other
    // variants of a file command have it.
    AddItem(menu, "mnuDateiPdfExport", QStringLiteral("Als &PDF exportieren…"), [this] { mnuDateiPdfExportClick(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    AddItem(menu, "mnuDateiDrucken", QStringLiteral("&Drucken..."), [this] { mnuDateiDruckenClick(); })
        ->setShortcuts(StandardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
    // The printer's own settings are on the page "Drucken"; this one stays hidden.
    AddItem(menu, "mnuDateiDruckereinrichtung", QStringLiteral("Drucker&einrichtung..."),
            [this] { mnuDateiDruckereinrichtungClick(); })
        ->setVisible(false);
    AddSeparator(menu, "N1");
    QList<QKeySequence> quit = StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q);
    // The window's classic key stays beside the desktop's.
    if (!quit.contains(QKeySequence(Qt::ALT | Qt::Key_F4)))
        quit.append(QKeySequence(Qt::ALT | Qt::Key_F4));
    AddItem(menu, "mnuDateiBeenden", QStringLiteral("&Beenden"), [this] { mnuDateiBeendenClick(); })
        ->setShortcuts(quit);
}

void TMasterMenu::CreateSpracheMenu()
{
    QMenu *menu = AddMenu("mnuSprache", QStringLiteral("&Sprache"));
    // The action group makes the language items exclusive, so checking one unchecks the others.
    auto *group = new QActionGroup(menu);
    for (int index = 0; index < LanguageCount; ++index) {
        const QString name = LanguageItemName(index);
        // Each language in its own name, so a reader of any language finds theirs.
        QAction *item = menu->addAction(QString::fromUtf8(LanguageTable[index].MenuCaption));
        item->setObjectName(name);
        // The item's data holds its index in the language table, which mnuSpracheClick reads back.
        item->setData(index);
        item->setCheckable(true);
        item->setActionGroup(group);
        // The item is captured, so the shared handler knows which language was chosen.
        connect(item, &QAction::triggered, this, [this, item] { mnuSpracheClick(item); });
    }

    QMenuBar *bar = FMaster.menuBar();
    // These actions sit on the bar itself, not inside a menu, so a click runs the handler at once,
    // like a link.
    auto addLink = [&](const char *name, const QString &caption, void (TMasterMenu::*handler)()) {
        QAction *item = bar->addAction(caption);
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    // A brochure for some languages only; it stays hidden.
    addLink("mnuPravendoSoftware", QStringLiteral("Pravendo Software"), &TMasterMenu::mnuPravendoSoftwareClick)
        ->setVisible(false);
    addLink("mnuWeitereOrnakVisitenkarten", QStringLiteral("Ornak Visitenkarten"),
            &TMasterMenu::mnuWeitereOrnakVisitenkartenClick)
        ->setToolTip(QStringLiteral("WWW"));
    addLink("mnuOrnakVisitenkartenzubehoerkatalog", QStringLiteral("Visitenkartenzubehör"),
            &TMasterMenu::mnuOrnakVisitenkartenzubehoerkatalogClick);
    // Kept so TextsChanged can show this item only while language index 0 is active.
    FNewsUpdates = addLink("mnuNewsUpdates", QStringLiteral("Aktuelle News und Updates"),
                           &TMasterMenu::mnuNewsUpdatesClick);
}

void TMasterMenu::CreateHilfeMenu()
{
    QMenu *menu = AddMenu("mnuHilfe", QStringLiteral("&Hilfe"));
    // The enabled states and the check mark are refreshed each time the menu opens, since the
    // assistant can be shown or hidden elsewhere.
    connect(menu, &QMenu::aboutToShow, this, &TMasterMenu::mnuHilfeClick);
    FAssistentBeimStartAnzeigen = AddItem(menu, "mnuAssistentBeimStartAnzeigen",
                                          QStringLiteral("Assistent beim Start anzeigen"),
                                          [this] { mnuAssistentBeimStartAnzeigenClick(); });
    FAssistentBeimStartAnzeigen->setCheckable(true);
    AddSeparator(menu, "N3");
    FAssistentanzeigen = AddItem(menu, "mnuAssistentanzeigen", QStringLiteral("Assistent anzeigen"),
                                 [this] { mnuAssistentanzeigenClick(); });
    FAssistentverbergen = AddItem(menu, "mnuAssistentverbergen", QStringLiteral("Assistent verbergen"),
                                  [this] { mnuAssistentverbergenClick(); });
    AddSeparator(menu, "N4");
    // There is no help file; the classic help items stay hidden.
    for (const auto &[name, caption] : {std::pair{"Inhalt1", "&Inhalt"}, std::pair{"Suchen1", "&Suchen..."},
                                        std::pair{"Hilfebenutzen1", "&Hilfe benutzen"}}) {
        QAction *item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QLatin1String(name));
        item->setVisible(false);
    }
    AddSeparator(menu, "N5");
    AddItem(menu, "mnuHilfeInfo", QStringLiteral("In&fo..."), [this] { mnuHilfeInfoClick(); });
}

void TMasterMenu::TextsChanged()
{
    // Shown only for language index 0 and hidden for every other language.
    FNewsUpdates->setVisible(Localizer().LanguageIndex() == 0);
    CheckLanguageItem(Localizer().LanguageIndex());
}

void TMasterMenu::CheckLanguageItem(int index)
{
    // Looked up by object name among the window's children; with no match, nothing is checked.
    if (auto *item = FMaster.findChild<QAction *>(LanguageItemName(index)))
        item->setChecked(true);
}

bool TMasterMenu::QuerySave()
{
    // An unmodified document needs no question, and the caller goes on.
    if (!FMaster.Document().Modified())
        return true;
    // Yes saves and lets the caller go on only if the save succeeded; No goes on without saving;
    // Cancel or closing the dialog stops the caller.
    switch (ShowMessageBox(TMsgDlgType::Confirmation, FMaster.GetText(QStringLiteral("ID_SAVE")),
                           mbYes | mbNo | mbCancel, mbYes)) {
    case mbYes:
        return Remember(FMaster.Document().Save());
    case mbNo:
        return true;
    default:
        return false;
    }
}

bool TMasterMenu::Remember(bool done)
{
    // Only a finished operation is added to the recent files; a failed or cancelled one leaves the
    // list as it is.
    if (done)
        FRecentFiles->Add(FMaster.Document().FileName());
    return done;
}

void TMasterMenu::mnuDateiNeuClick()
{
    if (!QuerySave())
        return;
    // Clear resets the document in place, and DocumentToControls then shows it empty.
    FMaster.Document().Clear();
    FMaster.DocumentToControls();
}

void TMasterMenu::mnuDateiOeffnenClick()
{
    if (!QuerySave())
        return;
    // The controls are refreshed only after a successful open; a cancelled or failed open leaves
    // the current document on screen.
    if (Remember(FMaster.Document().Open()))
        FMaster.DocumentToControls();
}

void TMasterMenu::OpenChosenFile(const QString &path)
{
    // A vanished file is reported before the question whether to save.
    if (CardFileExists(path) && QuerySave())
        LoadCardFile(path);
}

void TMasterMenu::OpenCardFile(const QString &path)
{
    // Unlike OpenChosenFile, this asks no save question before loading.
    if (CardFileExists(path))
        LoadCardFile(path);
}

bool TMasterMenu::CardFileExists(const QString &path)
{
    // A missing file is removed from the recent files and reported with its path; the caller then
    // loads nothing.
    if (QFileInfo::exists(path))
        return true;
    FRecentFiles->Remove(path);
    ShowMessageBox(TMsgDlgType::Error, FMaster.FormatText(QStringLiteral("ID_FILENOTFOUND"), {path}));
    return false;
}

void TMasterMenu::LoadCardFile(const QString &path)
{
    // LoadWithMessage reports its own failures; only success refreshes the controls.
    if (Remember(FMaster.Document().LoadWithMessage(path)))
        FMaster.DocumentToControls();
}

void TMasterMenu::mnuDateiSpeichernClick()
{
    Remember(FMaster.Document().Save());
    // The document is shown again even when the save fails or is cancelled, so the window title
    // with the file name and the modified mark stays current.
    FMaster.DocumentToControls();
}

void TMasterMenu::mnuDateiSpeichernUnterClick()
{
    Remember(FMaster.Document().SaveAs());
    FMaster.DocumentToControls();
}

void TMasterMenu::CardFileSaved()
{
    // Called after the document has been saved by another route; its file name is recorded without
    // a check.
    Remember(true);
    FMaster.DocumentToControls();
}

void TMasterMenu::mnuDateiPdfExportClick()
{
    FMaster.FPrintPage->ExportPdf();
}

void TMasterMenu::mnuDateiKontaktImportierenClick()
{
    // The save question comes before the file dialog, so cancelling it opens no dialog.
    if (!QuerySave())
        return;
    const QString path = ChooseContactFile();
    if (!path.isEmpty())
        ImportContact(path);
}

void TMasterMenu::ImportChosenContact(const QString &path)
{
    if (QuerySave())
        ImportContact(path);
}

void TMasterMenu::ImportDroppedContact(const QByteArray &vcards)
{
    // The import result decides whether the document is shown again; a failed import changes
    // nothing on screen.
    if (QuerySave() && ImportContactData(FMaster.Document(), vcards))
        ShowImportedContact();
}

void TMasterMenu::ImportContact(const QString &path)
{
    if (ImportContactFile(FMaster.Document(), path))
        ShowImportedContact();
}

void TMasterMenu::ShowImportedContact()
{
    FMaster.DocumentToControls();
    FMaster.RedrawPreviews();
}

void TMasterMenu::mnuDateiAlsVCardSpeichernClick()
{
    // A contact without a name is nothing an address book could keep: no empty file.
    if (WriteVCard(ContactOfCard(FMaster.Document())).isEmpty()) {
        ShowMessageBox(TMsgDlgType::Warning, FMaster.GetText(QStringLiteral("ID_VCARDOHNENAME")));
        return;
    }
    // Reached only when the contact writes to a non-empty vCard.
    ExportContact(FMaster.Document());
}

void TMasterMenu::mnuDateiDruckenClick()
{
    FMaster.PrintCards();
}

void TMasterMenu::mnuDateiDruckereinrichtungClick()
{
    // Reachable only through the hidden menu item; the visible printer settings live on the
    // printing page.
    PrinterSupport().ShowProperties(&FMaster);
}

void TMasterMenu::mnuDateiBeendenClick()
{
    FMaster.close();
}

void TMasterMenu::mnuSpracheClick(QObject *sender)
{
    // The cast guards against a sender that is not an action. The language menu itself, named
    // exactly "mnuSprache" in any case, is ignored; its items carry a suffix.
    auto *item = qobject_cast<QAction *>(sender);
    if (!item || item->objectName().compare(QLatin1String("mnuSprache"), Qt::CaseInsensitive) == 0)
        return;
    // Kept so the check mark can return to the old language if the switch fails.
    const int previous = Localizer().LanguageIndex();
    const int index = item->data().toInt();
    try {
        // Checks the item through the menu's texts once the language is in.
        Localizer().SetLanguage(index);
    } catch (const std::exception &error) {
        // The framework has already moved the check mark; it goes back.
        CheckLanguageItem(previous);
        ShowMessageBox(TMsgDlgType::Error, QString::fromUtf8(error.what()));
        return;
    }
    // The choice is stored only after the switch succeeded, and the document is shown again so the
    // window title and controls use the new texts.
    Settings().WriteInteger(QString(), QStringLiteral("Sprache"), index);
    FMaster.DocumentToControls();
}

void TMasterMenu::mnuPravendoSoftwareClick()
{
    QString document = GetSectionText(QStringLiteral("PDF"), QStringLiteral("Software"));
    // Languages without this entry get no action.
    if (document.isEmpty())
        return;
    // Language texts written on Windows name the subfolder "pdf\".
    document.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The path is taken relative to the program's own directory.
    OpenPdfFile(QCoreApplication::applicationDirPath() + QLatin1Char('/') + document);
}

void TMasterMenu::mnuWeitereOrnakVisitenkartenClick()
{
    // The link's address comes from the language texts, so each language can point elsewhere.
    Werbung::ShellOpen(GetSectionText(QStringLiteral("Links"), QStringLiteral("Visitenkarten")));
}

void TMasterMenu::mnuOrnakVisitenkartenzubehoerkatalogClick()
{
    Werbung::ShellOpen(GetSectionText(QStringLiteral("Links"), QStringLiteral("Visitenkartenzubehör")));
}

void TMasterMenu::mnuNewsUpdatesClick()
{
    // Unlike the other links, this one uses a fixed address, whatever the language.
    Werbung::ShellOpen(NewsletterPage);
}

void TMasterMenu::mnuHilfeClick()
{
    const THelpWindow &assistant = FMaster.Assistant();
    // Show is enabled only while the assistant is hidden, and hide only while it is visible.
    FAssistentanzeigen->setEnabled(assistant.isHidden());
    FAssistentverbergen->setEnabled(assistant.isVisible());
    // The check mark is the inverse of the assistant's don't-show-again setting.
    FAssistentBeimStartAnzeigen->setChecked(!assistant.GetDontShowAgain());
}

void TMasterMenu::mnuAssistentBeimStartAnzeigenClick()
{
    // The framework has inverted the check mark already.
    THelpWindow &assistant = FMaster.Assistant();
    // Unchecked turns the start-up display off; checked turns it on and shows the assistant at
    // once.
    if (!FAssistentBeimStartAnzeigen->isChecked()) {
        assistant.SetDontShowAgain(true);
        return;
    }
    assistant.SetDontShowAgain(false);
    assistant.ShowBeside(&FMaster);
}

void TMasterMenu::mnuAssistentanzeigenClick()
{
    // The check avoids showing and placing an already visible assistant again.
    if (FMaster.Assistant().isHidden())
        FMaster.Assistant().ShowBeside(&FMaster);
}

void TMasterMenu::mnuAssistentverbergenClick()
{
    if (FMaster.Assistant().isVisible())
        FMaster.Assistant().hide();
}

void TMasterMenu::mnuHilfeInfoClick()
{
    ShowAbout();
}

void TMasterMenu::OpenPdfFile(const QString &path)
{
    // A missing file gets its own message with the path. When no program opens the file, openUrl
    // returns false and a second message is shown.
    if (!QFileInfo::exists(path)) {
        ShowMessageBox(TMsgDlgType::Error, FMaster.FormatText(QStringLiteral("ID_FILENOTFOUND"), {path}));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowMessageBox(TMsgDlgType::Error, FMaster.GetText(QStringLiteral("ID_NOACROBAT")));
}
