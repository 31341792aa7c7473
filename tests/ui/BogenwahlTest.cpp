/*
 * GUI tests for choosing a card sheet: the sheet dialog TBogenDialog, and the combo box cbBogen in
 * the group gbBogen of the main window made by MasterTest::Create. The fixture erases the
 * Kartenboegen settings section before each test, so catalog lookups depend only on that test. The
 * helpers fill the dialog's widgets by object name from a TBogenlayout and choose combo entries
 * the way a user's choice would. The tests check the dialog's problem text and OK button, decimal
 * input under a German locale, how an own sheet is saved, offered for each card type and deleted,
 * and that stepping through the closed combo box opens the dialog only on Enter.
 */
#include "MasterTestSupport.h"

#include "common/TestSheets.h"
#include "locale/ulocalize.h"
#include "model/uBogenkatalog.h"
#include "model/uDocument.h"
#include "render/uMMWindow.h"
#include "ui/uBogenDialog.h"
#include "ui/uBogenwahl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

class BogenwahlTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // Runs after the base SetUp, so whatever it prepared is in place before entries left by
        // earlier tests are removed.
        Settings().EraseSection(QStringLiteral("Kartenboegen"));
    }

    static QStringList Items(const QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        return items;
    }
    // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
    // emitted by hand.
    static void Activate(QComboBox *box, const QString &text)
    {
        // Matches by prefix because entries carry a description after the sheet's name; ASSERT_GE
        // returns only from this helper, and the calling test goes on after the failure.
        const int index = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Copies a layout into the dialog's fields; the gap boxes take the layout's PitchX and PitchY
    // values.
    static void Enter(const TBogenDialog &dialog, const TBogenlayout &sheet)
    {
        dialog.findChild<QLineEdit *>("edName")->setText(sheet.Name);
        // The paper is set before the lengths, since choosing a paper can change the size boxes.
        dialog.findChild<QComboBox *>("cbPapier")->setCurrentIndex(2);
        const std::pair<const char *, float> lengths[] = {
            {"sePapierBreite", sheet.SheetWidth}, {"sePapierHoehe", sheet.SheetHeight},
            {"seKarteBreite", sheet.CardWidth},   {"seKarteHoehe", sheet.CardHeight},
            {"seRandLinks", sheet.MarginLeft},    {"seRandOben", sheet.MarginTop},
            {"seAbstandX", sheet.PitchX()},       {"seAbstandY", sheet.PitchY()}};
        for (const auto &[name, value] : lengths)
            dialog.findChild<QDoubleSpinBox *>(name)->setValue(value);
        dialog.findChild<QSpinBox *>("seSpalten")->setValue(sheet.Columns);
        dialog.findChild<QSpinBox *>("seZeilen")->setValue(sheet.Rows);
    }
};

TEST_F(BogenwahlTest, DialogSaysWhyASheetCannotWorkAndTakesOnlyOneThatCan)
{
    auto master = Create();
    // A default sheet without a name and no other sheets, so the first problem shown is the
    // missing name.
    TBogenlayout start;
    start.Name.clear();
    TBogenDialog dialog(start, {}, master.get());
    QAbstractButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    const QLabel *problem = dialog.findChild<QLabel *>("lblProblem");
    EXPECT_EQ(problem->text(), QStringLiteral("Bitte geben Sie dem Bogen einen Namen."));
    EXPECT_FALSE(ok->isEnabled());
    dialog.findChild<QLineEdit *>("edName")->setText(QStringLiteral("Meiner"));
    EXPECT_TRUE(problem->text().isEmpty());
    EXPECT_TRUE(ok->isEnabled());

    auto *columns = dialog.findChild<QSpinBox *>("seSpalten");
    // No columns is reported even though the name is now set.
    columns->setValue(0);
    EXPECT_EQ(problem->text(), QStringLiteral("Der Bogen braucht mindestens eine Spalte und eine Zeile."));
    EXPECT_FALSE(ok->isEnabled());
    columns->setValue(2);
    // The default card is 85 mm wide, so with 2 columns a pitch of 80 makes neighbouring cards
    // overlap; 95 clears them.
    dialog.findChild<QDoubleSpinBox *>("seAbstandX")->setValue(80);
    EXPECT_TRUE(problem->text().startsWith(QString::fromUtf8("Die Karten überlappen sich"))) << problem->text().toStdString();
    EXPECT_FALSE(ok->isEnabled());
    dialog.findChild<QDoubleSpinBox *>("seAbstandX")->setValue(95);
    // Six rows of 55 mm high cards need at least 330 mm, more than the sheet offers.
    dialog.findChild<QSpinBox *>("seZeilen")->setValue(6);
    EXPECT_TRUE(problem->text().startsWith(QString::fromUtf8("Die Karten reichen über das Papier hinaus")));
    EXPECT_FALSE(ok->isEnabled());

    // A named paper brings its size; the size boxes are for an own format.
    dialog.findChild<QComboBox *>("cbPapier")->setCurrentIndex(1);
    // Index 1 is expected to be US Letter, and the dialog's result takes its width.
    EXPECT_EQ(dialog.Bogen().SheetWidth, LetterWidth);
    EXPECT_FALSE(dialog.findChild<QDoubleSpinBox *>("sePapierBreite")->isEnabled());
}

// On a German machine, as a German user types: either separator is the
// decimal one; what is no number is not taken and keeps OK disabled. The
// fields show the program's language, not the machine's.
TEST_F(BogenwahlTest, DialogReadsEitherDecimalSeparatorAndRefusesWhatIsNoNumber)
{
    // The machine's default locale is kept so it can be restored at the end.
    const QLocale machine;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto master = Create();
    TBogenDialog dialog(Letter3x4(), {}, master.get());
    dialog.show();
    auto *margin = dialog.findChild<QDoubleSpinBox *>("seRandLinks");
    const QAbstractButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    const QLabel *problem = dialog.findChild<QLabel *>("lblProblem");
    // selectAll makes the typed keys replace the field's whole text.
    const auto type = [margin](const char *text) {
        margin->selectAll();
        QTest::keyClicks(margin, QString::fromUtf8(text));
    };
    for (const char *text : {"1.5", "1,5"}) {
        type(text);
        EXPECT_FLOAT_EQ(dialog.Bogen().MarginLeft, 1.5f) << text;
        EXPECT_TRUE(ok->isEnabled()) << problem->text().toStdString();
    }
    // Two separators make no number: OK turns off and the problem text names the field error.
    type("2.5.2");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(problem->text(), QString::fromUtf8("Ein Feld enthält keine gültige Zahl (Beispiel: 1,5)."));
    // The spin box rejects the letter, so only 8 is taken and the field shows 8 mm.
    type("8x");
    EXPECT_EQ(margin->text(), QStringLiteral("8 mm")) << "a letter is not typed";
    EXPECT_TRUE(ok->isEnabled());

    const auto *width = dialog.findChild<QDoubleSpinBox *>("seKarteBreite");
    EXPECT_EQ(width->text(), QStringLiteral("63,5 mm"));
    // Language index 1 changes the program's language; processEvents lets the change reach the
    // field, whose separator then follows the program's language rather than the German default
    // locale.
    Localizer().SetLanguage(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(width->text(), QStringLiteral("63.5 mm"));
    // Language and default locale are both set back so later tests start from the usual state.
    Localizer().SetLanguage(0);
    QLocale::setDefault(machine);
}

TEST_F(BogenwahlTest, OwnSheetIsKeptChosenAndOfferedForItsCardTypeOnly)
{
    auto master = Create();
    auto *choice = Get<QComboBox>(*master, "cbBogen");
    // The standard card: its preset, the six further standard sheets and the own one.
    EXPECT_EQ(choice->count(), 8);
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_EQ(choice->itemText(7), QString::fromUtf8("Eigener Bogen…"));

    // Choosing the last entry opens the own-sheet dialog, reached through the TBogenwahl group.
    Activate(choice, QString::fromUtf8("Eigener Bogen…"));
    TBogenDialog *dialog = master->findChild<TBogenwahl *>("gbBogen")->Dialog();
    ASSERT_NE(dialog, nullptr);
    Enter(*dialog, Letter3x4());
    // An empty Problem() means the entered values pass every check, so OK is enabled.
    EXPECT_TRUE(dialog->Problem().isEmpty()) << dialog->Problem().toStdString();
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

    // Accepting puts the sheet into the document, selects it in the combo box and stores it in the
    // catalog.
    EXPECT_EQ(master->Document().Bogenlayout(), Letter3x4());
    EXPECT_TRUE(choice->currentText().startsWith(QStringLiteral("Letter 3x4 – US-Letter: 12 Karten")))
        << choice->currentText().toStdString();
    EXPECT_GE(TBogenkatalog().IndexOfCustom(QStringLiteral("Letter 3x4")), 0);
    // The preview's world size follows the chosen sheet's card size: 63.5 by 50.8 mm.
    EXPECT_FLOAT_EQ(master->Preview().WorldWidth(), 63.5f);
    EXPECT_FLOAT_EQ(master->Preview().WorldHeight(), 50.8f);
    // The card type names the sheet's cards, the folding card its preset.
    auto *standardCards = Get<QLabel>(*master, "Label7");
    EXPECT_EQ(standardCards->text(),
              LengthText(63.5f) + QStringLiteral(" x ") + LengthText(50.8f) + QStringLiteral(" mm, 12 Karten pro Bogen"));
    EXPECT_EQ(Get<QLabel>(*master, "Label4")->text(), QStringLiteral("170 x 55 mm gefalzt, 5 Karten pro Bogen"));
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsDrucken"));
    Get<QSpinBox>(*master, "seAnzahl")->setValue(2);
    // Two sheets of 12 cards make 24.
    EXPECT_EQ(Get<QLabel>(*master, "labAnzahl")->text(), QStringLiteral("entspricht 24 Visitenkarten"));

    // The folding card is offered the folding sheets; back again, the own sheet is there.
    Get<QAbstractButton>(*master, "rbKlappvisitenkarte")->click();
    // The folding card gets three entries, none of them the own Letter sheet.
    EXPECT_EQ(choice->count(), 3);
    EXPECT_FALSE(Items(choice).join('|').contains(QStringLiteral("Letter 3x4")));
    Get<QAbstractButton>(*master, "rbStandardkarte")->click();
    // Switching back resets the document to the default sheet, not to the own sheet chosen before.
    EXPECT_EQ(master->Document().Bogenlayout(), TBogenlayout());
    EXPECT_EQ(standardCards->text(), QStringLiteral("85 x 55 mm, 10 Karten pro Bogen"));
    // Nine entries now: the eight from the start plus the stored own sheet.
    EXPECT_EQ(choice->count(), 9);
    Activate(choice, QStringLiteral("Letter 3x4"));
    EXPECT_EQ(master->Document().Bogenlayout(), Letter3x4());

    // Deleted, the sheet is no longer kept; the card keeps printing on it.
    Activate(choice, QString::fromUtf8("Eigener Bogen…"));
    dialog = master->findChild<TBogenwahl *>("gbBogen")->Dialog();
    ASSERT_NE(dialog, nullptr);
    QPushButton *remove = dialog->findChild<QPushButton *>("BtnLoeschen");
    ASSERT_FALSE(remove->isHidden());
    remove->click();
    EXPECT_EQ(TBogenkatalog().IndexOfCustom(QStringLiteral("Letter 3x4")), -1);
    EXPECT_EQ(master->Document().Bogenlayout(), Letter3x4());
    // The count stays at nine because the sheet, no longer in the catalog, now sits first as the
    // card's own sheet.
    EXPECT_EQ(choice->count(), 9);
    EXPECT_TRUE(choice->itemText(0).startsWith(QStringLiteral("Letter 3x4"))) << "offered as the card's own sheet";
}

// Stepping through the closed list by keys or wheel shows the entries; only
// Enter on "Eigener Bogen…" (or picking it from the open list) opens the dialog.
TEST_F(BogenwahlTest, StepsOntoTheOwnSheetEntryOnlyShowItEnterOpensTheDialog)
{
    auto master = Create();
    // Key clicks need an active window so that focus and keyboard events reach the combo box.
    master->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
    auto *choice = Get<QComboBox>(*master, "cbBogen");
    const auto *wahl = master->findChild<TBogenwahl *>("gbBogen");
    choice->setFocus();
    // count - 1 Down steps from index 0 end on the last entry.
    for (int step = 1; step < choice->count(); ++step)
        QTest::keyClick(choice, Qt::Key_Down);
    EXPECT_EQ(choice->currentText(), QString::fromUtf8("Eigener Bogen…"));
    EXPECT_EQ(wahl->Dialog(), nullptr);
    EXPECT_EQ(Get<QLabel>(*master, "lblBogen")->text(),
              QString::fromUtf8("Die Eingabetaste öffnet den Dialog für einen eigenen Bogen."));
    // The entry before the last is the last real sheet stepped over; its description must match
    // the document's sheet, so each step applied that sheet.
    const QString last = choice->itemText(choice->count() - 2);
    EXPECT_TRUE(last.endsWith(SheetDescription(master->Document().Bogenlayout()))) << "the last sheet stepped on stays";

    // Up then End returns to the own-sheet entry by another key.
    QTest::keyClick(choice, Qt::Key_Up);
    QTest::keyClick(choice, Qt::Key_End);
    // A wheel delta of -120 is one notch down; already on the last entry, the choice stays there.
    QWheelEvent wheel(QPointF(5, 5), choice->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(choice, &wheel);
    EXPECT_EQ(choice->currentText(), QString::fromUtf8("Eigener Bogen…"));
    EXPECT_EQ(wahl->Dialog(), nullptr);

    QTest::keyClick(choice, Qt::Key_Return);
    ASSERT_NE(wahl->Dialog(), nullptr);
    // Rejecting deletes the dialog later; sending the deferred deletes lets Dialog() become null.
    wahl->Dialog()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wahl->Dialog(), nullptr);
    EXPECT_EQ(choice->currentText(), last) << "the sheet in use is shown while nothing else was chosen";

    // Left on the entry, the choice shows the sheet in use again.
    QTest::keyClick(choice, Qt::Key_End);
    // Moving focus away from the combo box is what brings back the sheet in use.
    Get<QWidget>(*master, "rbStandardkarte")->setFocus();
    EXPECT_EQ(choice->currentText(), last);
    EXPECT_EQ(wahl->Dialog(), nullptr);
}

} // namespace
