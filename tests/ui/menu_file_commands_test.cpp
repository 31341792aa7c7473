/*
 * Drives the main window made by Create through its File menu, its keys, drag and drop, and the
 * start from a command line. FDialogs stands between the window and its dialogs: a test fills
 * Answers for the save question and Files for the file dialogs before a command, and afterwards
 * reads Messages and FileRequests to see what was asked and with which title, folder and name.
 * Card and contact files are written into a temporary folder of each test. A parameterised suite
 * crosses the six ways of replacing the card or closing the window with the three answers to the
 * save question.
 */
#include "MasterTestSupport.h"

#include "common/OtherInstance.h"
#include "common/TestFiles.h"
#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/uPrintTexts.h"
#include "print/uPrinterSupport.h"
#include "ui/uCommandLine.h"
#include "ui/uProgramStart.h"
#include "ui/uRecentFilesMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <tuple>

namespace {

// Adds to MasterTest the writing of cards and contacts into FFolder, the counting of save
// questions, file drops and the reading of the recent-files menu.
class MenuFileTest : public MasterTest
{
protected:
    static void Trigger(const TMaster &master, const char *item) { Get<QAction>(master, item)->trigger(); }

    int SaveQuestions() const
    {
        int count = 0;
        // Only messages with exactly the save question's text count, so a not-found or other
        // notice never adds to the count.
        for (const auto &message : FDialogs.Messages)
            count += message.Text == QStringLiteral("Sollen die aktuellen Visitenkartendaten gespeichert werden?") ? 1 : 0;
        return count;
    }

    QString WriteCard(const QString &fileName, const QString &name, const QString &more = {}) const
    {
        const QString path = FFolder.filePath(fileName);
        // A card is INI-style UTF-8 text with CRLF line ends: a [Daten] section with Name,
        // followed by the lines in more, which bring their own CRLF and may open further sections.
        EXPECT_TRUE(WriteAll(path, QStringLiteral("[Daten]\r\nName=%1\r\n%2").arg(name, more).toUtf8()));
        return path;
    }

    QString WriteContact(const QString &fileName) const
    {
        const QString path = FFolder.filePath(fileName);
        // A minimal vCard 3.0 whose formatted name "Max Kontakt" is what the tests expect to see
        // after an import.
        EXPECT_TRUE(WriteAll(path, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kontakt;Max;;;\r\nFN:Max Kontakt\r\nEND:VCARD\r\n"));
        return path;
    }

    // A file dragged from a file manager and dropped on the control; the
    // program takes it once the drop is over.
    static void Drop(QWidget *target, const QString &path)
    {
        QMimeData data;
        // Both a URL and plain text are set, so a text field that got the drop would insert the
        // path; the tests check that the file is taken instead.
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // The enter event must be accepted, since the window system sends a drop only onto a
        // target that accepted the drag.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // Runs the events queued during the drop, because the program takes the file only after
        // the drop is over.
        QCoreApplication::processEvents();
    }

    static QStringList RecentFiles(const TMaster &master)
    {
        QStringList files;
        // Each recent item's tooltip holds the full path, so the lists are compared with full
        // paths.
        for (const QAction *item : Get<QMenu>(master, "mnuDateiZuletzt")->actions())
            files << item->toolTip();
        return files;
    }

    // A folder of each test, removed with the fixture along with every file written into it.
    QTemporaryDir FFolder;
};

TEST_F(MenuFileTest, FileMenuHasItsItemsShortcutsAndHiddenPrinterSetup)
{
    auto master = Create();
    auto *menu = Get<QMenu>(*master, "mnuDatei");
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (const QAction *item : menu->actions())
        names << item->objectName();
    // The third entry, with no name, is the action of the recent-files submenu; the N entries are
    // separators.
    EXPECT_EQ(names, (QStringList{"mnuDateiNeu", "mnuDateiOeffnen", "", "mnuDateiSpeichern", "mnuDateiSpeichernUnter",
                                  "N6", "mnuDateiKontaktImportieren", "mnuDateiAlsVCardSpeichern", "N2",
                                  "mnuDateiPdfExport", "mnuDateiDrucken", "mnuDateiDruckereinrichtung", "N1",
                                  "mnuDateiBeenden"}));
    EXPECT_EQ(menu->actions().at(2)->menu(), Get<QMenu>(*master, "mnuDateiZuletzt"));
    EXPECT_EQ(Get<QMenu>(*master, "mnuDateiZuletzt")->title(), QStringLiteral("&Zuletzt geöffnet"));
    // The submenu's action is disabled while the recent list is empty.
    EXPECT_FALSE(menu->actions().at(2)->isEnabled()) << "an empty recent list is offered";
    EXPECT_EQ(Get<QAction>(*master, "mnuDateiPdfExport")->text(), QStringLiteral("Als &PDF exportieren…"));
    EXPECT_EQ(menu->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(Get<QAction>(*master, "mnuDateiOeffnen")->text(), QStringLiteral("Ö&ffnen..."));
    EXPECT_EQ(Get<QAction>(*master, "mnuDateiNeu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(Get<QAction>(*master, "mnuDateiSpeichern")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Get<QAction>(*master, "mnuDateiSpeichernUnter")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(Get<QAction>(*master, "mnuDateiDrucken")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(Get<QAction>(*master, "mnuDateiBeenden")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Q")), QKeySequence(QStringLiteral("Alt+F4"))}));
    EXPECT_TRUE(Get<QAction>(*master, "mnuDateiDrucken")->isVisible());
    // Printer setup stays in the menu but is hidden.
    EXPECT_FALSE(Get<QAction>(*master, "mnuDateiDruckereinrichtung")->isVisible());
    EXPECT_TRUE(Get<QAction>(*master, "mnuDateiSpeichernUnter")->isVisible());
}

// Each key reaches its command from the window, whatever has the focus; no
// two commands of the window share a key.
TEST_F(MenuFileTest, EveryFileCommandAnswersItsKey)
{
    // With the PDF printer chosen, Ctrl+P ends in a file dialog whose title can be checked like
    // the others.
    PrinterSupport().SetPrinterName(QLatin1String(PdfPrinterName));
    auto master = Create();
    master->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
    auto *name = Get<QLineEdit>(*master, "edName");
    // Focus goes back to the name field before each key, so every shortcut is tried against a text
    // field that has keys of its own.
    const auto press = [&](QKeyCombination key) {
        name->setFocus();
        QTest::keyClick(name, key.key(), key.keyboardModifiers());
    };
    const std::pair<QKeyCombination, QString> commands[] = {
        {Qt::CTRL | Qt::Key_O, GetDefaultText(QStringLiteral("ID_OPENFILE"))},
        {Qt::CTRL | Qt::Key_S, GetDefaultText(QStringLiteral("ID_SAVEFILE"))}, // a card without a file
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, GetDefaultText(QStringLiteral("ID_SAVEFILE"))},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_E, PrintText(QStringLiteral("ID_PDFEXPORT"))},
        {Qt::CTRL | Qt::Key_P, PrintText(QStringLiteral("ID_PDFDRUCKEN"))}, // what "Drucken" on the last page does
    };
    // Each key must open exactly one file dialog with its own title; Save on a card without a file
    // asks for a name like Save As.
    for (const auto &[key, title] : commands) {
        FDialogs.FileRequests.clear();
        press(key);
        ASSERT_EQ(FDialogs.FileRequests.size(), 1u) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(FDialogs.FileRequests[0].Title, title) << QKeySequence(key).toString().toStdString();
    }
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("X"));
    // After the typed edit, Ctrl+N asks once; Cancel keeps the text and shows no further message.
    FDialogs.Answers = {mbCancel};
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(SaveQuestions(), 1);
    EXPECT_TRUE(name->text().endsWith(QLatin1Char('X'))) << "cancelled";
    EXPECT_EQ(FDialogs.Messages.size(), 1u) << FDialogs.Texts().join('|').toStdString();

    QList<QKeySequence> keys;
    const auto add = [&keys](const QList<QKeySequence> &own) {
        // The QSet drops repeats within one action's or shortcut's own list, so only a key that
        // two objects share counts twice.
        for (const QKeySequence &key : QSet<QKeySequence>(own.begin(), own.end()))
            keys << key;
    };
    for (const QAction *item : master->findChildren<QAction *>())
        add(item->shortcuts());
    for (const QShortcut *shortcut : master->findChildren<QShortcut *>())
        add(shortcut->keys());
    for (const QKeySequence &key : keys)
        EXPECT_EQ(keys.count(key), 1) << key.toString().toStdString();

    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Q, Qt::ALT | Qt::Key_F4}) {
        // Clearing Modified lets each quit key close the window without a question; the window is
        // then shown and activated again for the next key.
        master->Document().SetModified(false);
        press(key);
        EXPECT_FALSE(master->isVisible()) << QKeySequence(key).toString().toStdString();
        master->show();
        master->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
    }
}

TEST_F(MenuFileTest, NewAsksOnlyAfterAnEditAndNoEmptiesTheFields)
{
    auto master = Create();
    auto *name = Get<QLineEdit>(*master, "edName");
    Trigger(*master, "mnuDateiNeu");
    // The first New right after Create asks nothing.
    EXPECT_EQ(SaveQuestions(), 0) << "showing the card at start is no edit";
    EXPECT_TRUE(name->text().isEmpty());

    QTest::keyClicks(name, QStringLiteral("Erika Muster"));
    QTest::keyClicks(Get<QPlainTextEdit>(*master, "meAdresse"), QStringLiteral("Hauptstr. 1"));
    Click(*master, "chQRCodeAnzeigen");
    // No discards the edits: the fields are emptied, the QR code is switched off, the title loses
    // the file name and the card is unmodified, with no file dialog.
    FDialogs.Answers = {mbNo};
    Trigger(*master, "mnuDateiNeu");
    ASSERT_EQ(SaveQuestions(), 1);
    EXPECT_EQ(FDialogs.Messages.back().Buttons, mbYes | mbNo | mbCancel);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(Get<QPlainTextEdit>(*master, "meAdresse")->toPlainText().isEmpty());
    EXPECT_FALSE(master->Document().QRCode().Anzeigen) << "a blank card would print an empty contact's code";
    EXPECT_FALSE(Get<QCheckBox>(*master, "chQRCodeAnzeigen")->isChecked());
    EXPECT_EQ(master->windowTitle(), QStringLiteral("Tessaro[*]"));
    EXPECT_FALSE(master->isWindowModified());
    EXPECT_TRUE(FDialogs.FileRequests.empty());
}

TEST_F(MenuFileTest, CancelInTheQuestionOrTheDialogsLeavesEverythingAsItWas)
{
    auto master = Create();
    auto *name = Get<QLineEdit>(*master, "edName");
    QTest::keyClicks(name, QStringLiteral("X"));
    const QString typed = name->text();

    // Cancel in the question stops Open before its dialog.
    FDialogs.Answers = {mbCancel};
    Trigger(*master, "mnuDateiOeffnen");
    EXPECT_EQ(SaveQuestions(), 1);
    EXPECT_TRUE(FDialogs.FileRequests.empty()) << "Cancel opened the file dialog";

    // Yes, but the save dialog is cancelled: New stops.
    FDialogs.Answers = {mbYes};
    Trigger(*master, "mnuDateiNeu");
    // Yes opens the save dialog; with no file given it is cancelled, and the card keeps its text.
    EXPECT_EQ(FDialogs.FileRequests.size(), 1u);
    EXPECT_EQ(name->text(), typed);

    // No, then the open dialog is cancelled.
    FDialogs.Answers = {mbNo};
    Trigger(*master, "mnuDateiOeffnen");
    // No goes on to the open dialog, which is cancelled in the same way; the card stays edited and
    // marked.
    EXPECT_EQ(FDialogs.FileRequests.size(), 2u);
    EXPECT_EQ(name->text(), typed);
    EXPECT_EQ(master->windowTitle(), QStringLiteral("Tessaro[*]"));
    EXPECT_TRUE(master->isWindowModified());
    EXPECT_TRUE(master->Document().Modified());
}

TEST_F(MenuFileTest, SavedOrOpenedTwoSidedCardsAskNothingUntilTheNextEdit)
{
    auto master = Create();
    Click(*master, "rbBeidseitig");
    auto *name = Get<QLineEdit>(*master, "edName");
    name->setText(QStringLiteral("Erika Muster"));
    const QString path = FFolder.filePath(QStringLiteral("karte.tsx"));
    // Save As writes the given path, and the title shows the file's name.
    FDialogs.Files = {path};
    Trigger(*master, "mnuDateiSpeichernUnter");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(master->windowTitle(), QStringLiteral("Tessaro - karte.tsx[*]"));
    EXPECT_FALSE(master->Document().Modified()) << "showing the saved two-sided card marked it";

    Trigger(*master, "mnuDateiNeu");
    EXPECT_EQ(SaveQuestions(), 0);
    EXPECT_TRUE(name->text().isEmpty());
    // New keeps the two-sided choice while it empties the name.
    EXPECT_TRUE(Get<QRadioButton>(*master, "rbBeidseitig")->isChecked());

    FDialogs.Files = {path};
    Trigger(*master, "mnuDateiOeffnen");
    EXPECT_EQ(name->text(), QStringLiteral("Erika Muster"));
    EXPECT_EQ(master->windowTitle(), QStringLiteral("Tessaro - karte.tsx[*]"));
    FDialogs.Files = {path};
    Trigger(*master, "mnuDateiOeffnen");
    EXPECT_EQ(SaveQuestions(), 0);

    // A real edit after the save still counts, and Save writes to the same file.
    Click(*master, "rbEinseitig");
    EXPECT_TRUE(master->Document().Modified());
    Trigger(*master, "mnuDateiSpeichern");
    EXPECT_FALSE(master->Document().Modified());
    // The three requests are Save As and the two Opens; Save adds none, because the card has a
    // file.
    EXPECT_EQ(FDialogs.FileRequests.size(), 3u) << "Save asked for a name it has";

    // A 40 by 20 red BMP written as a logo to insert.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoPath = FFolder.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(logo.save(logoPath, "BMP"));
    FDialogs.Files = {logoPath};
    Click(*master, "BtnFirmenlogo");
    EXPECT_TRUE(master->Document().Modified()) << "inserting a logo is an edit";
    Trigger(*master, "mnuDateiSpeichern");
    Click(*master, "BtnEntfernen");
    EXPECT_TRUE(master->Document().Modified()) << "removing the logo is an edit";
}

TEST_F(MenuFileTest, EveryKindOfEditMarksTheCardAndTheTitle)
{
    auto master = Create();
    const QString logo = FFolder.filePath(QStringLiteral("logo.bmp"));
    const QString otherLogo = FFolder.filePath(QStringLiteral("anders.bmp"));
    // Two logos, so that inserting the other one is always a change.
    ASSERT_TRUE(WriteLogo(logo) && WriteLogo(otherLogo));
    // The card has a back side, both logos and layout 100, so each edit below has something to
    // change or remove.
    const QString card = WriteCard(QStringLiteral("karte.tsx"), QStringLiteral("Erika Muster"),
                                   QString::fromUtf8("MitRueckseite=1\r\nKartentyp=0\r\nLogodatei=%1\r\n"
                                                    "LogodateiRückseite=%1\r\n[Layout]\r\nName=100\r\n")
                                       .arg(logo));
    auto *fonts = Get<QComboBox>(*master, "cbFont");
    auto *sheets = Get<QComboBox>(*master, "cbBogen");
    const auto insertLogo = [&](const char *button) {
        FDialogs.Files = {otherLogo};
        Click(*master, button);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> edits = {
        {"name", [&] { QTest::keyClicks(Get<QLineEdit>(*master, "edName"), QStringLiteral("X")); }},
        {"family name", [&] { QTest::keyClicks(Get<QLineEdit>(*master, "edNachname"), QStringLiteral("X")); }},
        {"company", [&] { QTest::keyClicks(Get<QLineEdit>(*master, "edFirma"), QStringLiteral("X")); }},
        {"back text", [&] { Get<QPlainTextEdit>(*master, "meTextfeld1")->setPlainText(QStringLiteral("Termine")); }},
        {"folding card text", [&] { Get<QPlainTextEdit>(*master, "meExtraText")->setPlainText(QStringLiteral("Innen")); }},
        {"front logo inserted", [&] { insertLogo("BtnFirmenlogo"); }},
        {"back logo inserted", [&] { insertLogo("BtnLogoEinfuegenRueckseite"); }},
        {"front logo removed", [&] { Click(*master, "BtnEntfernen"); }},
        {"back logo removed", [&] { Click(*master, "BtnLogoEntfernenRueckseite"); }},
        {"layout", [&] { Get<TDrawGrid>(*master, "dgLayouts")->SetCol(1); }},
        {"card type", [&] { Click(*master, "rbKlappvisitenkarte"); }},
        {"sheet",
         [&] {
             sheets->setCurrentIndex(1);
             // setCurrentIndex alone does not emit activated, which comes only from a user's
             // choice, so the signal is emitted by hand.
             emit sheets->activated(1);
         }},
        {"sides", [&] { Click(*master, "rbEinseitig"); }},
        {"font", [&] { fonts->setCurrentIndex(fonts->currentIndex() == 0 ? 1 : 0); }},
        {"rules", [&] { Click(*master, "chLinien"); }},
        {"centring", [&] { Click(*master, "cbTextZentrierenRueckseite"); }},
        {"QR code", [&] { Click(*master, "chQRCodeAnzeigen"); }},
        {"QR code size", [&] { Get<QDoubleSpinBox>(*master, "seQRCodeGroesse")->setValue(25); }},
    };
    for (const auto &[what, edit] : edits) {
        // The card is opened again before each edit, so every edit starts from an unmodified card.
        master->OpenCardFile(card);
        ASSERT_FALSE(master->Document().Modified()) << what;
        ASSERT_FALSE(master->isWindowModified()) << what;
        edit();
        EXPECT_TRUE(master->Document().Modified()) << what;
        EXPECT_TRUE(master->isWindowModified()) << what;
    }
    EXPECT_EQ(master->windowTitle(), QStringLiteral("Tessaro - karte.tsx[*]"));
    // OpenCardFile itself asks no save question, even over an edited card.
    EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Texts().join('|').toStdString();
}

// Every command that puts another card in the window's place asks before
// the edits of the open card file are lost.
enum class TRoad { Beenden, Schliessen, Neu, Oeffnen, KarteAbgelegt, Kontakt };

// The parameters are the way the card is replaced and the answer to the save question.
class SaveQuestionTest : public MenuFileTest, public ::testing::WithParamInterface<std::tuple<TRoad, int>>
{
};

TEST_P(SaveQuestionTest, AnswerDecidesWhatTheFileKeepsAndWhetherTheCommandGoesOn)
{
    const auto [road, answer] = GetParam();
    auto master = Create();
    const QString card = WriteCard(QStringLiteral("karte.tsx"), QStringLiteral("Erika Muster"));
    const QString other = WriteCard(QStringLiteral("andere.tsx"), QStringLiteral("Otto Anders"));
    const QString contact = WriteContact(QStringLiteral("max.vcf"));
    // The card comes from a file and is then edited, so the question is asked while the file still
    // holds "Erika Muster".
    master->OpenCardFile(card);
    auto *name = Get<QLineEdit>(*master, "edName");
    name->setText(QStringLiteral("Erika Beispiel"));

    FDialogs.Answers = {answer};
    QString shownAfter;
    switch (road) {
    case TRoad::Beenden:
        Trigger(*master, "mnuDateiBeenden");
        break;
    case TRoad::Schliessen:
        master->close();
        break;
    case TRoad::Neu:
        Trigger(*master, "mnuDateiNeu");
        break;
    case TRoad::Oeffnen:
        FDialogs.Files = {other};
        Trigger(*master, "mnuDateiOeffnen");
        shownAfter = QStringLiteral("Otto Anders");
        break;
    case TRoad::KarteAbgelegt:
        // Onto a text field, which would otherwise take the path as text.
        Drop(name, other);
        shownAfter = QStringLiteral("Otto Anders");
        break;
    case TRoad::Kontakt:
        FDialogs.Files = {contact};
        Trigger(*master, "mnuDateiKontaktImportieren");
        shownAfter = QStringLiteral("Max Kontakt");
        break;
    }
    EXPECT_EQ(SaveQuestions(), 1);
    // Only Yes writes the edit into the file; No and Cancel leave it as it was.
    EXPECT_TRUE(ReadAll(card).contains(answer == mbYes ? "Name=Erika Beispiel" : "Name=Erika Muster"));
    const bool goesOn = answer != mbCancel;
    // Quit and close hide the window unless cancelled; the other ways show the new card unless
    // cancelled, else the edited one.
    if (road == TRoad::Beenden || road == TRoad::Schliessen)
        EXPECT_NE(master->isVisible(), goesOn);
    else
        EXPECT_EQ(name->text(), goesOn ? shownAfter : QStringLiteral("Erika Beispiel"));
}

// Six ways times three answers give eighteen cases.
INSTANTIATE_TEST_SUITE_P(EveryRoad, SaveQuestionTest,
                         ::testing::Combine(::testing::Values(TRoad::Beenden, TRoad::Schliessen, TRoad::Neu,
                                                              TRoad::Oeffnen, TRoad::KarteAbgelegt, TRoad::Kontakt),
                                            ::testing::Values(mbYes, mbNo, mbCancel)));

// Its data come back at the next start, as they always did.
TEST_F(MenuFileTest, CardWithoutFileClosesWithoutAsking)
{
    auto master = Create();
    // The card has no file, so quitting asks nothing.
    Get<QLineEdit>(*master, "edName")->setText(QStringLiteral("Erika Beispiel"));
    EXPECT_TRUE(master->isWindowModified());
    Trigger(*master, "mnuDateiBeenden");
    EXPECT_FALSE(master->isVisible());
    EXPECT_TRUE(FDialogs.Messages.empty());
    // The first window is destroyed before the second is made, which must show the edited name
    // again.
    master.reset();
    master = Create();
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Erika Beispiel"));
}

TEST_F(MenuFileTest, ImportedContactIsNoLongerTheCardOfTheOpenFile)
{
    auto master = Create();
    const QString card = WriteCard(QStringLiteral("erika.tsx"), QStringLiteral("Erika Muster"));
    master->OpenCardFile(card);
    FDialogs.Files = {WriteContact(QStringLiteral("max.vcf"))};
    Trigger(*master, "mnuDateiKontaktImportieren");
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Max Kontakt"));
    // The import drops the file name, so the title shows none.
    EXPECT_EQ(master->windowTitle(), QStringLiteral("Tessaro[*]"));
    Trigger(*master, "mnuDateiSpeichern");
    // The two requests are the import's dialog and the save dialog, so Erika's file is not
    // overwritten.
    EXPECT_EQ(FDialogs.FileRequests.size(), 2u) << "saved without asking for a file";
    EXPECT_TRUE(ReadAll(card).contains("Name=Erika Muster"));
    EXPECT_FALSE(ReadAll(card).contains("Max"));
}

// A file manager's "Open with" hands over a vCard as it would a card file,
// under any name: its content tells it apart.
TEST_F(MenuFileTest, StartWithAContactFileImportsIt)
{
    auto master = Create();
    auto *name = Get<QLineEdit>(*master, "edName");
    const QString unnamed = FFolder.filePath(QStringLiteral("kontakt"));
    // The contact is renamed to a name without an extension, so only its content can tell it is a
    // vCard.
    ASSERT_TRUE(QFile::rename(WriteContact(QStringLiteral("max.vcf")), unnamed));
    TCommandLine openWith;
    openWith.CardFile = unnamed;
    OpenCommandLineFiles(*master, openWith);
    EXPECT_EQ(name->text(), QStringLiteral("Max Kontakt"));
    EXPECT_TRUE(FDialogs.Texts().isEmpty()) << FDialogs.Texts().join('\n').toStdString();

    // A card file with a contact to import onto it: the card's design stays.
    TCommandLine both;
    both.CardFile = WriteCard(QStringLiteral("karte.tsx"), QStringLiteral("Erika Muster"), QStringLiteral("[Layout]\r\nName=104\r\n"));
    both.ContactFile = unnamed;
    // The card is loaded first and the contact put onto it: layout 104 stays, and the file name is
    // cleared.
    OpenCommandLineFiles(*master, both);
    EXPECT_EQ(name->text(), QStringLiteral("Max Kontakt"));
    EXPECT_EQ(master->Document().Kartenlayout().Name, QStringLiteral("104"));
    EXPECT_TRUE(master->Document().FileName().isEmpty()) << "saving would overwrite Erika's card";
}

TEST_F(MenuFileTest, RecentListKeepsEightNewestFirstAndDropsAVanishedFile)
{
    auto master = Create();
    QStringList opened;
    for (int i = 1; i <= 9; ++i) {
        // Each card is put at the front, so opened runs newest first, from karte9 down to karte1.
        opened.prepend(WriteCard(QStringLiteral("karte%1.tsx").arg(i), QStringLiteral("Karte %1").arg(i)));
        FDialogs.Files = {opened.first()};
        Trigger(*master, "mnuDateiOeffnen");
    }
    const QStringList newestEight = opened.mid(0, 8);
    EXPECT_EQ(RecentFiles(*master), newestEight);
    master.reset();
    master = Create();
    EXPECT_EQ(RecentFiles(*master), newestEight) << "the list is not kept for the next start";

    // Entry 3 is the fourth newest, karte6; reopening it moves it to the front.
    Get<QMenu>(*master, "mnuDateiZuletzt")->actions().at(3)->trigger();
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Karte 6"));
    EXPECT_EQ(RecentFiles(*master).first(), opened.at(3));

    // After that the list is karte6, karte9, karte8, karte7, karte5, karte4, karte3, karte2, so
    // entry 7 and opened.at(7) are both karte2.
    const QString vanished = opened.at(7);
    ASSERT_TRUE(QFile::remove(vanished));
    QTest::keyClicks(Get<QLineEdit>(*master, "edTitel"), QStringLiteral("Dr."));
    Get<QMenu>(*master, "mnuDateiZuletzt")->actions().at(7)->trigger();
    // The title edit would call for a save question, yet only the not-found message comes, so the
    // file is looked for before the question is asked.
    ASSERT_EQ(FDialogs.Messages.size(), 1u) << "a save question before the not-found message";
    EXPECT_EQ(FDialogs.Messages.back().Text,
              QStringLiteral("Die Datei \"%1\" konnte nicht gefunden werden.").arg(vanished));
    EXPECT_EQ(RecentFiles(*master).size(), 7);
    EXPECT_FALSE(RecentFiles(*master).contains(vanished));
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Karte 6"));

    const QString saved = FFolder.filePath(QStringLiteral("neu.tsx"));
    FDialogs.Files = {saved};
    Trigger(*master, "mnuDateiSpeichernUnter");
    // Save As puts the file at the front of the menu and writes it, as an encoded file URL, into
    // the desktop's recently used list.
    EXPECT_EQ(RecentFiles(*master).first(), saved) << "a saved file is not remembered";
    EXPECT_TRUE(ReadAll(TRecentlyUsed().ListFile()).contains(QUrl::fromLocalFile(saved).toEncoded()))
        << "the desktop's recent list lacks it";
}

// Two instances, each with the list it read at its start: the files one adds
// or drops leave the other's in the list.
TEST_F(MenuFileTest, RecentFilesOfTwoInstancesAreAllKept)
{
    QWidget window;
    // TOtherInstance gives a second instance's settings; each menu keeps what the other adds or
    // removes, so mine shows c, b, a.
    TOtherInstance other;
    TRecentFilesMenu mine(QStringLiteral("Zuletzt"), &window);
    TRecentFilesMenu theirs(QStringLiteral("Zuletzt"), &window, other.Settings());
    const QString a = FFolder.filePath("a.tsx"), b = FFolder.filePath("b.tsx"), c = FFolder.filePath("c.tsx");
    mine.Add(a);
    theirs.Add(b);
    mine.Add(c);
    EXPECT_EQ(mine.Files(), (QStringList{c, b, a}));
    theirs.Remove(a);
    TOtherInstance next;
    EXPECT_EQ(TRecentFilesMenu(QStringLiteral("Zuletzt"), &window, next.Settings()).Files(), (QStringList{c, b}));
}

TEST_F(MenuFileTest, PdfExportWritesEachBackAfterItsFrontAskingOnlyForTheFile)
{
    auto master = Create();
    Click(*master, "rbBeidseitig");
    Get<QLineEdit>(*master, "edName")->setText(QStringLiteral("Erika Muster"));
    Get<QPlainTextEdit>(*master, "meTextfeld1")->setPlainText(QStringLiteral("Rueckseitentext"));
    // Two cards with both sides make four pages: fronts on odd pages, backs on even ones.
    Get<QSpinBox>(*master, "seAnzahl")->setValue(2);
    const QString pdf = FFolder.filePath(QStringLiteral("karten.pdf"));
    FDialogs.Files = {pdf};
    Trigger(*master, "mnuDateiPdfExport");
    EXPECT_EQ(FDialogs.FileRequests.size(), 1u);
    EXPECT_TRUE(FDialogs.Texts().isEmpty()) << FDialogs.Texts().join('|').toStdString();

    const auto pageText = [&](int page) {
        QProcess text;
        // pdftotext with -f and -l equal extracts a single page and writes it to standard output.
        text.start(QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    for (int page = 1; page <= 4; ++page) {
        const QString text = pageText(page);
        EXPECT_EQ(text.contains(QStringLiteral("Erika")), page % 2 == 1) << "page " << page;
        EXPECT_EQ(text.contains(QStringLiteral("Rueckseitentext")), page % 2 == 0) << "page " << page;
    }
    EXPECT_TRUE(pageText(5).trimmed().isEmpty()) << "more than four pages";
}

TEST_F(MenuFileTest, ContactsComeFromMenuAndDropAndGoToAFile)
{
    auto master = Create();
    auto *name = Get<QLineEdit>(*master, "edName");
    auto *phones = Get<QPlainTextEdit>(*master, "meTele");
    const QString contact = FFolder.filePath(QStringLiteral("erika.vcf"));
    ASSERT_TRUE(WriteAll(contact, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Muster;Erika;;;\r\nFN:Erika Muster\r\n"
                                  "TEL;TYPE=WORK:030 1234\r\nEND:VCARD\r\n"));
    FDialogs.Files = {contact};
    Trigger(*master, "mnuDateiKontaktImportieren");
    EXPECT_EQ(name->text(), QStringLiteral("Erika Muster"));
    // The work phone number becomes the line "Tel: 030 1234".
    EXPECT_EQ(phones->toPlainText(), QStringLiteral("Tel: 030 1234"));
    EXPECT_TRUE(master->Document().Modified());
    // The import marks the card without asking, because it edits the card rather than replacing
    // it.
    EXPECT_EQ(SaveQuestions(), 0) << "an import is an edit of the card, not a new one";

    const QString exported = FFolder.filePath(QStringLiteral("export.vcf"));
    name->setText(QStringLiteral("Erika Beispiel"));
    FDialogs.Files = {exported};
    Trigger(*master, "mnuDateiAlsVCardSpeichern");
    // On export the work number gets the types WORK,VOICE.
    EXPECT_TRUE(ReadAll(exported).contains("\r\nFN:Erika Beispiel\r\nTEL;TYPE=WORK,VOICE:030 1234\r\n"));

    // Dropped on a memo, which would otherwise take the file name as text;
    // the edit above is given up.
    FDialogs.Answers = {mbNo};
    // A QPlainTextEdit takes drops on its viewport. No gives up "Erika Beispiel", and the contact
    // is imported again.
    Drop(phones->viewport(), contact);
    EXPECT_EQ(SaveQuestions(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Erika Muster"));
    EXPECT_EQ(phones->toPlainText(), QStringLiteral("Tel: 030 1234"));

    // A contact dragged from an address book comes as data, not as a file.
    QMimeData dragged;
    dragged.setData(QStringLiteral("text/x-vcard"),
                    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Otto Adressbuch\r\nEND:VCARD\r\n");
    const auto dropDragged = [this, name, &dragged] {
        FDialogs.Answers = {mbNo};
        QDragEnterEvent enter(name->rect().center(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(name, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(name->rect().center(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(name, &drop);
        QCoreApplication::processEvents();
    };
    dropDragged();
    EXPECT_EQ(name->text(), QStringLiteral("Otto Adressbuch"));
    FDialogs.Messages.clear();
    dragged.setData(QStringLiteral("text/x-vcard"), "kein Kontakt");
    dropDragged();
    // Data that hold no contact give this message and leave the card as it was.
    EXPECT_EQ(FDialogs.Texts().last(), QStringLiteral("Die abgelegten Daten enthalten keinen Kontakt."));
    EXPECT_EQ(name->text(), QStringLiteral("Otto Adressbuch"));

    // Other files are no business of the contact import.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(FFolder.filePath(QStringLiteral("notes.txt")))});
    QDragEnterEvent otherEnter(QPoint(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    // Events start out accepted, so it is ignored first; it is accepted afterwards only if the
    // window takes the file.
    otherEnter.ignore();
    QCoreApplication::sendEvent(master.get(), &otherEnter);
    EXPECT_FALSE(otherEnter.isAccepted());
}

// The company and family name fields show the card's, go into its vCard,
// and a card without a name is no vCard at all: no empty file.
TEST_F(MenuFileTest, CompanyAndFamilyNameFieldsAndTheVCardOfTheCard)
{
    auto master = Create();
    auto *name = Get<QLineEdit>(*master, "edName");
    auto *company = Get<QLineEdit>(*master, "edFirma");
    auto *family = Get<QLineEdit>(*master, "edNachname");
    master->OpenCardFile(WriteCard(QStringLiteral("karte.tsx"), QString::fromUtf8("María José García López"),
                                   QString::fromUtf8("Firma=Muster AG\r\nNachname=García López\r\n")));
    EXPECT_EQ(company->text(), QStringLiteral("Muster AG"));
    EXPECT_EQ(family->text(), QString::fromUtf8("García López"));
    company->setText(QStringLiteral("Muster & Söhne AG"));
    EXPECT_EQ(master->Document().Firma(), QStringLiteral("Muster & Söhne AG"));

    const QString exported = FFolder.filePath(QStringLiteral("export.vcf"));
    FDialogs.Files = {exported};
    Trigger(*master, "mnuDateiAlsVCardSpeichern");
    const QString written = QString::fromUtf8(ReadAll(exported));
    // The given name is the name without the family name: "María José García López" less "García
    // López" leaves "María José".
    EXPECT_TRUE(written.contains(QString::fromUtf8("\r\nN:García López;María José;;;\r\n"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QString::fromUtf8("\r\nORG:Muster & Söhne AG\r\n")));

    FDialogs.Files.clear();
    FDialogs.FileRequests.clear();
    name->clear();
    Trigger(*master, "mnuDateiAlsVCardSpeichern");
    // Without a name no file dialog opens; only a message comes.
    EXPECT_TRUE(FDialogs.FileRequests.empty());
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_TRUE(FDialogs.Messages.back().Text.contains(QStringLiteral("keinen Namen")));

    FDialogs.Answers = {mbNo};
    Trigger(*master, "mnuDateiNeu");
    EXPECT_TRUE(company->text().isEmpty());
    EXPECT_TRUE(family->text().isEmpty());
}

// Each kind of file comes back to its own folder; at first, and once that
// folder is gone, the dialogs open in the documents folder.
TEST_F(MenuFileTest, FileDialogsOpenInTheFolderLastUsedForTheirKind)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString cards = FFolder.filePath(QStringLiteral("Karten")), logos = FFolder.filePath(QStringLiteral("Logos"));
    ASSERT_TRUE(QDir().mkpath(cards));
    const QString card = WriteCard(QStringLiteral("Karten/erika.tsx"), QStringLiteral("Erika"));
    const QString logo = logos + QStringLiteral("/logo.bmp");
    ASSERT_TRUE(WriteLogo(logo));
    auto master = Create();
    FDialogs.Files = {card};
    Trigger(*master, "mnuDateiOeffnen");
    Trigger(*master, "mnuDateiOeffnen");
    Trigger(*master, "mnuDateiKontaktImportieren");
    Trigger(*master, "mnuDateiPdfExport");
    FDialogs.Files = {logo};
    Click(*master, "BtnFirmenlogo");
    Click(*master, "BtnFirmenlogo");
    QDir(cards).removeRecursively();
    // The inserted logo is an edit, so the last Open asks first.
    FDialogs.Answers = {mbNo}; // the logo is not to be saved
    Trigger(*master, "mnuDateiOeffnen");

    QStringList folders;
    for (const TFileDialogRequest &request : FDialogs.FileRequests)
        folders << request.InitialDir;
    // Open starts in documents and then in the card's folder; contact import and PDF export keep
    // their own folder, documents; the second logo dialog uses the logo folder; once the card
    // folder is removed, Open falls back to documents.
    EXPECT_EQ(folders, (QStringList{documents, cards, documents, documents, documents, logos, documents}));
}

// The PDF is named after the card file, else after the name on the card.
TEST_F(MenuFileTest, PdfExportProposesTheCardsName)
{
    auto master = Create();
    auto *name = Get<QLineEdit>(*master, "edName");
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Erika Beispiel/Vertrieb"));
    Trigger(*master, "mnuDateiPdfExport");
    name->clear();
    Trigger(*master, "mnuDateiPdfExport");
    master->OpenCardFile(WriteCard(QStringLiteral("karte.tsx"), QStringLiteral("Erika")));
    Trigger(*master, "mnuDateiPdfExport");

    QStringList proposed;
    for (const TFileDialogRequest &request : FDialogs.FileRequests)
        proposed << request.FileName;
    // The slash in the name becomes an underscore, an empty name gives "Visitenkarten.pdf", and a
    // card file gives its base name with .pdf.
    EXPECT_EQ(proposed, (QStringList{"Erika Beispiel_Vertrieb.pdf", "Visitenkarten.pdf", "karte.pdf"}));
    EXPECT_EQ(FDialogs.FileRequests[0].Filter, QStringLiteral("PDF-Dokumente (*.pdf)"));
}

} // namespace
