/*
 * These tests drive the card designer's main window through its tab pages and check the page
 * order, the button texts, the document behind the controls, what is stored between runs, and the
 * layout. Page names the current tab and Click presses a button found by object name. Each test
 * gets a window from Create and looks up its children by object name. Tests that build a second
 * window after the first is destroyed check what the first one left in the settings. The last
 * group uses Settle and CutTexts to shrink the window to its smallest size and report every text
 * that lacks room.
 */
#include "MasterTestSupport.h"

#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/uPrintOffsets.h"
#include "support/uFileInfo.h"
#include "support/uStartbildInfoFenster.h"
#include "ui/FHelpWindow.h"
#include "ui/uElidedLabel.h"
#include "ui/uWizardPage.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolButton>

QString MasterTest::Page(const TMaster &master)
{
    // The result is the object name of the tab widget's current page, such as "tsEigeneDaten", so
    // tests compare page names rather than indexes that shift when a tab is hidden.
    return Get<QTabWidget>(master, "pcMain")->currentWidget()->objectName();
}

void MasterTest::Click(const TMaster &master, const char *button)
{
    // QAbstractButton::click emits the usual signals and toggles a checkable radio button, so the
    // window's handlers run as for a mouse click; on a disabled button it does nothing.
    Get<QAbstractButton>(master, button)->click();
}

namespace {

TEST_F(MasterTest, StartsOnEigeneDatenAndGoesBackToTheCardType)
{
    auto master = Create();
    // The window opens on the personal data page, one step after the card type page.
    EXPECT_EQ(Page(*master), QStringLiteral("tsEigeneDaten"));
    auto *back = Get<QPushButton>(*master, "BtnZurueck");
    EXPECT_TRUE(back->isEnabled());
    Click(*master, "BtnZurueck");
    EXPECT_EQ(Page(*master), QStringLiteral("tsVisitenkartentyp"));
    // On the first page, the card type page, the back button is disabled.
    EXPECT_FALSE(back->isEnabled());
    // This click goes to a disabled button, so it is ignored and the page stays where it is.
    Click(*master, "BtnZurueck");
    EXPECT_EQ(Page(*master), QStringLiteral("tsVisitenkartentyp"));
}

TEST_F(MasterTest, BackPageIsInTheSequenceOnlyForTwoSidedCards)
{
    auto master = Create();
    auto *pages = Get<QTabWidget>(*master, "pcMain");
    const int backIndex = pages->indexOf(Get<QWidget>(*master, "tsRueckseite"));
    // A new card is one-sided, so the back page starts out as a hidden tab.
    EXPECT_FALSE(pages->isTabVisible(backIndex));

    Click(*master, "BtnZurueck");
    Click(*master, "rbBeidseitig");
    EXPECT_TRUE(master->Document().MitRueckseite());
    EXPECT_TRUE(pages->isTabVisible(backIndex));
    // With two sides the sequence runs from the card type page through personal data to the back
    // page, so two clicks reach tsRueckseite.
    Click(*master, "BtnWeiter");
    Click(*master, "BtnWeiter");
    EXPECT_EQ(Page(*master), QStringLiteral("tsRueckseite"));
    Click(*master, "BtnWeiter");
    EXPECT_EQ(Page(*master), QStringLiteral("tsLayout"));

    // setCurrentIndex jumps straight to the card type page at index 0 without pressing back.
    pages->setCurrentIndex(0);
    Click(*master, "rbEinseitig");
    EXPECT_FALSE(pages->isTabVisible(backIndex));
    Click(*master, "BtnWeiter");
    Click(*master, "BtnWeiter");
    // With one side the hidden back page is skipped in both directions: two clicks go from the
    // card type page to layout, and back returns to personal data.
    EXPECT_EQ(Page(*master), QStringLiteral("tsLayout"));
    Click(*master, "BtnZurueck");
    EXPECT_EQ(Page(*master), QStringLiteral("tsEigeneDaten"));
}

TEST_F(MasterTest, PrintPageTurnsTheNextButtonIntoPrint)
{
    auto master = Create();
    auto *next = Get<QPushButton>(*master, "BtnWeiter");
    EXPECT_EQ(next->text(), QStringLiteral("Weiter >>"));
    Click(*master, "BtnWeiter");
    // For a one-sided card the steps after personal data are layout and then print, so two clicks
    // reach tsDrucken.
    Click(*master, "BtnWeiter");
    EXPECT_EQ(Page(*master), QStringLiteral("tsDrucken"));
    EXPECT_EQ(next->text(), QStringLiteral("Drucken"));
    // On the last page the relabelled button does not move on; the page stays tsDrucken.
    Click(*master, "BtnWeiter");
    EXPECT_EQ(Page(*master), QStringLiteral("tsDrucken"));
    Click(*master, "BtnZurueck");
    EXPECT_EQ(next->text(), QStringLiteral("Weiter >>"));

    // A language switch on the page keeps it the print button.
    Click(*master, "BtnWeiter");
    // Language 1 relabels the controls; on the print page the next button must take the print text
    // of that language ("Print") rather than "Weiter >>".
    Localizer().SetLanguage(1);
    EXPECT_EQ(next->text(), QStringLiteral("Print"));
    Localizer().SetLanguage(0);
    EXPECT_EQ(next->text(), QStringLiteral("Drucken"));
}

TEST_F(MasterTest, CtrlTabMovesAmongTheShownPagesOnly)
{
    auto master = Create();
    auto *edit = Get<QLineEdit>(*master, "edTitel");
    // Ctrl+Tab goes to the send event on the line edit, and the switch happens from any control on
    // the page.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Page(*master), QStringLiteral("tsLayout")) << "the back page of a one-sided card is passed over";
    QTest::keyClick(Get<QWidget>(*master, "tsLayout"), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Page(*master), QStringLiteral("tsEigeneDaten"));
    // Once the card is two-sided the back page is shown, and it becomes the next step after
    // personal data.
    Click(*master, "rbBeidseitig");
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Page(*master), QStringLiteral("tsRueckseite"));
}

TEST_F(MasterTest, EnterBeyondTheLineLimitIsRefused)
{
    auto master = Create();
    auto *memo = Get<QPlainTextEdit>(*master, "meBeruf");
    memo->setFocus();
    // The memo already holds two lines, so a third line is still accepted.
    memo->setPlainText(QStringLiteral("Arzt\nChirurg"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Notfall"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Arzt\nChirurg\nNotfall"));
    // The memo already has three lines, so Return and keypad Enter are both refused and "dienst"
    // continues the third line.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Enter);
    QTest::keyClicks(memo, QStringLiteral("dienst"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Arzt\nChirurg\nNotfalldienst"));
    // The document takes the memo's text as one list entry per line.
    EXPECT_EQ(master->Document().Beruf(),
              QStringList({QStringLiteral("Arzt"), QStringLiteral("Chirurg"), QStringLiteral("Notfalldienst")}));

    // A long line wraps: its shown lines count.
    memo->setPlainText(QString(200, QLatin1Char('x')));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QString(200, QLatin1Char('x')));
}

// Reached by Tab or Shift+Tab a memo is selected, so typing replaces its
// text as in a line edit; Tab leaves it again. A click only places the cursor.
TEST_F(MasterTest, TabIntoAMemoSelectsItsTextAndAClickDoesNot)
{
    auto master = Create();
    // Focus moves and selection on entry only happen in an active window, so the test waits until
    // the window really is active.
    master->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
    auto *address = Get<QPlainTextEdit>(*master, "meAdresse");
    address->setPlainText(QStringLiteral("Alleestr. 95\n12345 Musterstadt"));
    Get<QLineEdit>(*master, "edFirma")->setFocus();
    // Tab from the company field lands on the address memo and selects its whole text, so the
    // typed text replaces both lines.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), address);
    QTest::keyClicks(address, QStringLiteral("Hauptstr. 1"));
    EXPECT_EQ(address->toPlainText(), QStringLiteral("Hauptstr. 1"));
    // Tab leaves the memo for the phone memo instead of inserting a tab character.
    QTest::keyClick(address, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Get<QPlainTextEdit>(*master, "meTele"));
    // Coming back with Shift+Tab selects the text again, and the text is unchanged.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), address);
    EXPECT_EQ(address->textCursor().selectedText(), QStringLiteral("Hauptstr. 1"));
    EXPECT_EQ(address->toPlainText(), QStringLiteral("Hauptstr. 1")) << "no tab typed";

    Get<QLineEdit>(*master, "edFirma")->setFocus();
    // A mouse click at 5, 5 in the viewport focuses the memo but only places the cursor, with no
    // selection.
    QTest::mouseClick(address->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), address);
    EXPECT_FALSE(address->textCursor().hasSelection());
}

// The sheet preview's page arrows are reached by Tab, named for a screen
// reader, and an arrow that reaches the last page hands the focus to the other.
TEST_F(MasterTest, SheetPreviewPageArrowsAreInTheTabOrder)
{
    auto master = Create();
    master->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
    Click(*master, "BtnZurueck");
    // A two-sided card gives the sheet preview two pages, front and back, so both arrows have a
    // page to go to.
    Click(*master, "rbBeidseitig");
    // Every page on the way takes the card preview.
    while (Page(*master) != QLatin1String("tsDrucken"))
        Click(*master, "BtnWeiter");
    auto *next = Get<QToolButton>(*master, "BtnSeiteWeiter");
    auto *previous = Get<QToolButton>(*master, "BtnSeiteZurueck");
    Get<QWidget>(*master, "cbDrucker")->setFocus();
    QList<QWidget *> reached;
    // Tab is pressed until the focus comes back to a widget already reached, recording each widget
    // that gets focus; the limit of 30 steps ends the loop if the focus never comes round.
    for (int i = 0; i < 30 && !reached.contains(QApplication::focusWidget()); ++i) {
        reached << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_TRUE(reached.contains(next));
    EXPECT_FALSE(reached.contains(previous)) << "disabled on the first page";
    // TabFocusReason gives the arrow focus as if it had been reached by keyboard.
    next->setFocus(Qt::TabFocusReason);
    QTest::keyClick(next, Qt::Key_Space);
    EXPECT_EQ(Get<QLabel>(*master, "lblSeite")->text(), QString::fromUtf8("Rückseite – Seite 2 von 2"));
    // Going to page 2 of 2 disables the next arrow, so the focus must pass to the previous arrow
    // instead of getting lost.
    EXPECT_EQ(QApplication::focusWidget(), previous);
    for (QToolButton *arrow : {previous, next})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name).isEmpty());
}

TEST_F(MasterTest, FoldingCardShowsTheExtraTextBetweenDataAndLogo)
{
    auto master = Create();
    auto *extra = Get<QGroupBox>(*master, "gbExtraText");
    auto *data = Get<QGroupBox>(*master, "gbPersDaten");
    auto *logo = Get<QGroupBox>(*master, "gbFirmendaten");
    // On a standard card the extra text group is hidden, the advertising picture shows, and the
    // logo group sits 8 pixels below the personal data group.
    EXPECT_TRUE(extra->isHidden());
    EXPECT_FALSE(Get<QLabel>(*master, "imgWerbung")->isHidden());
    EXPECT_EQ(logo->y(), data->y() + data->height() + 8);

    Click(*master, "BtnZurueck");
    Click(*master, "rbKlappvisitenkarte");
    EXPECT_EQ(master->Document().Kartentyp(), TDocument::Klappkarte);
    // Next leads from the card type page to personal data, where the folding card's extra group
    // now appears.
    Click(*master, "BtnWeiter");
    EXPECT_FALSE(extra->isHidden());
    // Geometry is only valid after the pending layout has run; without this the y positions would
    // still be the old ones.
    QCoreApplication::processEvents(); // the panel's layout places the boxes
    EXPECT_EQ(extra->y(), data->y() + data->height() + 8);
    // The extra group fits into the column with the same 8 pixel gaps, between personal data and
    // logo.
    EXPECT_EQ(logo->y(), extra->y() + extra->height() + 8);
    // For a folding card the advertising picture gives way.
    EXPECT_TRUE(Get<QLabel>(*master, "imgWerbung")->isHidden());
    // The left halves of the unfolded card: the front's is outside at the
    // back once folded, the back's lies inside behind the front face.
    EXPECT_EQ(extra->title(), QString::fromUtf8("E&xtratext - Außenseite hinten"));
    EXPECT_EQ(Get<QGroupBox>(*master, "gbExtraTextRueckseite")->title(), QStringLiteral("E&xtratext - Innenseite links"));

    // A card read while the page is shown (its type set as a file sets it)
    // brings or takes the group at once.
    Get<QRadioButton>(*master, "rbStandardkarte")->setChecked(true);
    EXPECT_TRUE(extra->isHidden());
    Get<QRadioButton>(*master, "rbKlappvisitenkarte")->setChecked(true);
    EXPECT_FALSE(extra->isHidden());
    EXPECT_TRUE(Get<QLabel>(*master, "imgWerbung")->isHidden());
}

TEST_F(MasterTest, TextEndingInALineBreakShowsWithoutTheEmptyLine)
{
    auto master = Create();
    master->Document().SetAdresse({QStringLiteral("Alleestr. 95"), QStringLiteral("98765 Musterdorf")});
    // DocumentToControls fills the memo from the document's list of lines, joined with "\n" and
    // with no line break after the last line.
    master->DocumentToControls();
    EXPECT_EQ(Get<QPlainTextEdit>(*master, "meAdresse")->toPlainText(),
              QStringLiteral("Alleestr. 95\n98765 Musterdorf"));
    // A trailing "\r\n" pair is removed once, so "a\r\n\r\n" keeps one break; a bare trailing "\n"
    // in "a\n" stays as it is.
    EXPECT_EQ(StripTrailingLineBreak(QStringLiteral("a\r\n\r\n")), QStringLiteral("a\r\n"));
    EXPECT_EQ(StripTrailingLineBreak(QStringLiteral("a\n")), QStringLiteral("a\n"));
}

TEST_F(MasterTest, CardDataAndWindowPositionSurviveARestart)
{
    QRect bounds;
    {
        auto master = Create();
        // A fresh window shows the default name until the user changes it.
        EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Heinz Mustermann"));
        Get<QLineEdit>(*master, "edName")->setText(QStringLiteral("Erika Musterfrau"));
        master->setGeometry(60, 70, 720, 500);
        // The inner window is destroyed at the end of this block; the next one must show the name
        // and the geometry set on it.
        bounds = master->geometry();
    }
    auto master = Create();
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Erika Musterfrau"));
    EXPECT_EQ(master->Document().Name(), QStringLiteral("Erika Musterfrau"));
    EXPECT_EQ(master->geometry(), bounds);
}

TEST_F(MasterTest, WindowNeverOpensLargerThanTheScreen)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The first pass opens with nothing stored. The second first stores a geometry that is 400 by
    // 300 pixels larger than the work area and starts 100 pixels inside its right edge.
    for (const bool stored : {false, true}) {
        if (stored) {
            {
                auto master = Create();
                master->setGeometry(work.right() - 100, 10, work.width() + 400, work.height() + 300);
            }
        }
        auto master = Create();
        // The whole frame must lie inside the available area, yet the window must not be made
        // narrower than its minimum size hint.
        EXPECT_TRUE(work.contains(master->frameGeometry())) << "stored: " << stored;
        EXPECT_GE(master->width(), master->minimumSizeHint().width());
    }
}

TEST_F(MasterTest, AssistantAppearsAfterTheFirstActivationUnlessTurnedOff)
{
    // Clearing the flag makes the assistant due to show, whatever an earlier run stored.
    Settings().WriteBool(QStringLiteral("Assistent"), QStringLiteral("DontShowAgain"), false);
    {
        auto master = Create();
        master->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
        // The assistant appears only after the window has been activated, so WaitFor polls for it
        // instead of checking once.
        EXPECT_TRUE(WaitFor([&] { return master->Assistant().isVisible(); }));
        // The window opens on personal data, so the assistant opens on that page's picture, and
        // its image label holds a loaded pixmap.
        EXPECT_EQ(master->Assistant().Picture(), THelpWindow::PictureEigeneDaten);
        EXPECT_FALSE(master->Assistant().findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
        master->Assistant().SetDontShowAgain(true);
    }
    auto master = Create();
    master->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
    // One pass of the event loop gives the assistant the chance to appear; with the flag set it
    // must stay hidden.
    QCoreApplication::processEvents();
    EXPECT_FALSE(master->Assistant().isVisible());
}

} // namespace

namespace {

TEST_F(MasterTest, CardFileFromTheCommandLineIsShown)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("karte.tsx"));
    {
        auto master = Create();
        master->Document().SetName(QStringLiteral("Karl Kartenmann"));
        // The card is saved by one window and then opened by a new one, so the name shown must
        // come from the file.
        ASSERT_TRUE(master->Document().SaveToFile(path));
    }
    SetUp();
    auto master = Create();
    master->OpenCardFile(path);
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Karl Kartenmann"));
    // The title carries the file name followed by the "[*]" marker that Qt replaces with the
    // modified sign.
    EXPECT_EQ(master->windowTitle(), QStringLiteral("Tessaro - karte.tsx[*]"));

    // A missing file gives exactly one message naming it and leaves the loaded card as it was.
    master->OpenCardFile(folder.filePath(QStringLiteral("fehlt.tsx")));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_TRUE(FDialogs.Messages[0].Text.contains(QStringLiteral("fehlt.tsx")));
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Karl Kartenmann"));

    // A folder exists but holds no card.
    master->OpenCardFile(folder.path());
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    EXPECT_EQ(FDialogs.Messages[1].Text,
              "Die Datei \"" + folder.path() + "\" konnte nicht als Visitenkartendatei gelesen werden.");
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Karl Kartenmann"));
}

} // namespace

namespace {

// Lays out whatever the last steps changed, as the event loop would.
void Settle()
{
    // Three rounds are used because laying out one widget can post new layout requests for its
    // parent, and each round sends the pending requests and then the other events.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

QString Describe(const QWidget *widget, const QString &text, QSize needs)
{
    // The result reads like `BtnWeiter "Drucken" needs 90 x 24, has 80 x 24`. A widget without an
    // object name is named by its class name.
    return QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
        .arg(widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className()) : widget->objectName(),
             text)
        .arg(needs.width())
        .arg(needs.height())
        .arg(widget->width())
        .arg(widget->height());
}

// The shown texts of the window that do not get the room they need. A label
// that wraps needs the height of its lines, one that elides must show what
// fits and have the whole text as tool tip; any other text needs its size.
QStringList CutTexts(const QWidget &window)
{
    QStringList cut;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // isVisibleTo takes into account only widgets that would show, which skips those on hidden
        // tabs and in hidden groups.
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto *elided = qobject_cast<const TElidedLabel *>(widget)) {
            // shown is the width of the text the label now displays. The label is cut if that text
            // is wider than its contents, or if it was shortened but the tool tip does not give
            // the whole text.
            const int shown = elided->fontMetrics().horizontalAdvance(elided->text());
            if (shown > elided->contentsRect().width()
                || (elided->text() != elided->FullText() && elided->toolTip() != elided->FullText()))
                cut << Describe(widget, elided->FullText(), {shown, elided->height()});
        } else if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty()) {
            const bool wraps = label->wordWrap();
            // A wrapping label needs the height its text takes at the label's current width; a
            // label that does not wrap needs its size hint in both directions.
            const int height = wraps ? label->heightForWidth(label->width()) : label->sizeHint().height();
            // A wrapping label may cut a word longer than its line only when it says so.
            const bool wordsCut = label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored;
            // A wrapping label normally needs at least its minimum width so that no single word is
            // cut; with an Ignored horizontal policy no width is required.
            const int width = wraps ? (wordsCut ? label->minimumSizeHint().width() : 0) : label->sizeHint().width();
            if (width > label->width() || height > label->height())
                cut << Describe(widget, label->text(), {width, height});
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget);
                   button && !button->text().isEmpty()) {
            const QSize needs = button->sizeHint();
            if (needs.width() > button->width() || needs.height() > button->height())
                cut << Describe(widget, button->text(), needs);
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            // A box sized to its choices must have that room; one sized to a
            // number of characters says so and elides.
            const QSize needs = combo->minimumSizeHint();
            // Only the width is checked, against the minimum size hint that Qt derives from the
            // choices or from the set number of characters.
            if (needs.width() > combo->width())
                cut << Describe(widget, combo->currentText(), needs);
        } else if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
            // A group box needs its minimum size hint, which covers both the title and the layout
            // inside it.
            const QSize needs = box->minimumSizeHint();
            if (needs.width() > box->width() || needs.height() > box->height())
                cut << Describe(widget, box->title(), needs);
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabRect(i);
                const QFontMetrics metrics = tabs->fontMetrics();
                const QSize needs(metrics.horizontalAdvance(tabs->tabText(i)), metrics.height());
                // Each shown tab must be at least as wide as its text and lie wholly inside the
                // bar; a tab pushed past the bar's end counts as cut.
                if (tabs->isTabVisible(i) && (tab.width() < needs.width() || !tabs->rect().contains(tab)))
                    cut << Describe(widget, tabs->tabText(i), needs);
            }
        }
    }
    return cut;
}

// Each page in every language at the smallest size the window allows, with
// standard and folding cards, one- and two-sided, a logo on a long path and
// the print position open at 12.5 mm either way; then the assistant and the
// about window. No text is cut off, and the smallest window fits a 1280 x 720
// screen with a panel.
TEST_F(MasterTest, EveryTextFitsInEveryLanguageAtTheSmallestSize)
{
    QTemporaryDir folder;
    const QString logo = folder.path()
                         + QStringLiteral("/Firmenunterlagen/Gestaltung/Visitenkarten/Logos/firmenlogo mit Namen.bmp");
    // The logo lies five folders deep under a file name with spaces, so any control showing its
    // path has a long text to fit.
    ASSERT_TRUE(WriteLogo(logo));

    auto master = Create();
    auto *pages = Get<QTabWidget>(*master, "pcMain");
    struct TCard
    {
        const char *Type;
        const char *Sides;
    };
    // There are two cases: a standard one-sided card and a folding two-sided card, which shows the
    // back page and the extra text groups.
    const TCard cards[] = {{"rbStandardkarte", "rbEinseitig"}, {"rbKlappvisitenkarte", "rbBeidseitig"}};
    for (int language = 0; language < LanguageCount; ++language) {
        Localizer().SetLanguage(language);
        const QString code = QLatin1String(LanguageTable[language].Code);
        for (const TCard &card : cards) {
            pages->setCurrentIndex(0);
            Click(*master, card.Type);
            Click(*master, card.Sides);
            // The logo is loaded into the document and then pushed into the controls, so the pages
            // show its long path.
            master->Document().LogoRueckseite.LoadFromFile(logo);
            master->DocumentToControls();
            // Both signs of the offset are checked, so that a negative value with its minus sign
            // also has room.
            for (const TPrintOffsets offsets : {TPrintOffsets{12.5f, 12.5f}, TPrintOffsets{-12.5f, -12.5f}}) {
                SavePrintOffsets(QStringLiteral("PDF"), offsets);
                for (int page = 0; page < pages->count(); ++page) {
                    if (!pages->isTabVisible(page))
                        continue;
                    pages->setCurrentIndex(page);
                    // The print page hides its position controls until this button opens them, so
                    // they are opened once to be checked as well.
                    if (pages->currentWidget()->objectName() == QLatin1String("tsDrucken")
                        && !Get<QLabel>(*master, "lblPosX")->isVisibleTo(master.get()))
                        Click(*master, "BtnDruckpositionAnpassen");
                    Settle();
                    // resize(1, 1) is limited by the minimum size, so after settling the window
                    // has its smallest allowed size.
                    master->resize(1, 1);
                    Settle();
                    // 1200 x 640 leaves 80 pixels on each axis of a 1280 x 720 screen for the
                    // window frame and a panel.
                    EXPECT_LE(master->width(), 1200) << qPrintable(code);
                    EXPECT_LE(master->height(), 640) << qPrintable(code);
                    EXPECT_EQ(CutTexts(*master).join(QLatin1Char('\n')).toStdString(), "")
                        << qPrintable(code) << " " << card.Type << " " << card.Sides << " "
                        << qPrintable(pages->currentWidget()->objectName());
                }
            }
        }
        // The assistant is checked once per language, shown beside the main window as a user would
        // see it.
        master->Assistant().ShowBeside(master.get());
        Settle();
        EXPECT_EQ(CutTexts(master->Assistant()).join(QLatin1Char('\n')).toStdString(), "") << qPrintable(code);
        master->Assistant().hide();
    }
    Localizer().SetLanguage(0);
    // The about window is checked only in language 0, after the language has been reset.
    TDlgInfo about(ProgramFileInfo());
    about.show();
    Settle();
    EXPECT_EQ(CutTexts(about).join(QLatin1Char('\n')).toStdString(), "");
}

// A full-HD screen at scale 2 gives the window 960 x 540 pixels: the
// advertising picture gives way, so that a standard card's pages need no
// scrolling (the layout page's groups alone are taller); with room it is back.
TEST_F(MasterTest, AdvertGivesWayToThePagesControls)
{
    auto master = Create();
    auto *pages = Get<QTabWidget>(*master, "pcMain");
    const auto *advert = Get<QLabel>(*master, "imgWerbung");
    for (const char *sides : {"rbEinseitig", "rbBeidseitig"}) {
        // The size is reset for each sides setting, since the page loop below leaves the window at
        // whatever size its layouts asked for.
        master->resize(960, 540);
        pages->setCurrentIndex(0);
        Click(*master, sides);
        for (int page = 0; page < pages->count(); ++page) {
            // The layout page is skipped because its groups alone are taller than 540 pixels, with
            // or without the picture.
            if (!pages->isTabVisible(page) || pages->widget(page)->objectName() == QLatin1String("tsLayout"))
                continue;
            pages->setCurrentIndex(page);
            Settle();
            const auto *panel = pages->currentWidget()->findChild<TPagePanel *>();
            ASSERT_NE(panel, nullptr);
            // A scroll bar maximum of 0 means the page's panel shows all its controls without
            // scrolling.
            EXPECT_EQ(panel->verticalScrollBar()->maximum(), 0)
                << sides << " " << qPrintable(pages->currentWidget()->objectName());
        }
        pages->setCurrentWidget(Get<QWidget>(*master, "tsEigeneDaten"));
        Settle();
        // At 960 x 540 the advertising picture stays hidden on personal data; at 1280 x 1024 it
        // has room and must come back.
        EXPECT_FALSE(advert->isVisible());
        master->resize(1280, 1024);
        Settle();
        EXPECT_TRUE(advert->isVisible());
    }
}

} // namespace
