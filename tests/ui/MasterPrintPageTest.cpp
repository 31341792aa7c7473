/*
 * Tests the print page of the main window. Covered are the position corrections per printer and
 * per pass (front or back), stored through SavePrintOffsets and LoadPrintCorrection, and the
 * sheet-count label. Printing is checked through a private CUPS server, and tests that need it are
 * skipped when it cannot start. Output of the PDF printer is read back with PdfText and pdftotext,
 * command-line printing is compared with printing from the window, and the sheet preview is
 * compared pixel by pixel with TPrintView's drawing. The fixture chooses the PDF printer before
 * any window is created, so stored corrections in most tests are read under "PDF".
 */
#include "MasterTestSupport.h"

#include "common/PdfText.h"
#include "common/TestFiles.h"
#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/PrivateCupsServer.h"
#include "print/uPrintOffsets.h"
#include "print/uPrintTexts.h"
#include "print/uPrinterSupport.h"
#include "render/uDefaultView.h"
#include "render/uMMWindow.h"
#include "render/uScaler.h"
#include "ui/uElidedLabel.h"
#include "ui/uSheetPreview.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class MasterPrintPageTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // The printer is set after the base SetUp and before each test's Create, so the window
        // starts with the PDF printer chosen.
        PrinterSupport().SetPrinterName(QLatin1String(PdfPrinterName));
    }

    static void OpenPrintPage(const TMaster &master)
    {
        Get<QTabWidget>(master, "pcMain")->setCurrentWidget(Get<QWidget>(master, "tsDrucken"));
    }
    // Reads a QLabel's text by its object name.
    static QString Label(const TMaster &master, const char *name) { return Get<QLabel>(master, name)->text(); }
    // Clicks the named button the given number of times, for stepping a correction.
    static void Press(const TMaster &master, const char *button, int times)
    {
        for (int i = 0; i < times; ++i)
            Click(master, button);
    }
    // The label may show its text shortened; FullText returns the whole report, so comparisons do
    // not depend on the label's width.
    static QString Report(const TMaster &master) { return Get<TElidedLabel>(master, "lblDruckmeldung")->FullText(); }
    static void ChoosePrinter(const TMaster &master, const QString &name)
    {
        auto *printers = Get<QComboBox>(master, "cbDrucker");
        const int index = printers->findText(name);
        // An ASSERT inside a void helper only returns from the helper; the calling test goes on
        // after the failure is recorded.
        ASSERT_GE(index, 0) << name.toStdString();
        printers->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so it is emitted here to run what a
        // user's choice would trigger.
        emit printers->activated(index);
    }
};

TEST_F(MasterPrintPageTest, OffsetButtonsStepHoldAtTheLimitAndAreStored)
{
    auto master = Create();
    OpenPrintPage(*master);
    EXPECT_EQ(Label(*master, "lblPosX"), QStringLiteral("keine waagrechte Verschiebung"));
    // Worked number: 40 presses give 20 mm, so each press moves the print by 0.5 mm.
    Press(*master, "BtnDruckPosLeft", 40);
    const QString twenty = Label(*master, "lblPosX");
    EXPECT_TRUE(twenty.startsWith(QStringLiteral("Ausdruck um 20")) && twenty.endsWith(QStringLiteral("mm nach links verschieben")))
        << twenty.toStdString();
    // Two more presses leave the text unchanged, so 20 mm is the limit.
    Press(*master, "BtnDruckPosLeft", 2);
    EXPECT_EQ(Label(*master, "lblPosX"), twenty);
    // A shift to the left is stored as a negative X, and the stored front value sits at the limit.
    EXPECT_EQ(LoadPrintCorrection(QStringLiteral("PDF")).Front, (TPrintOffsets{-20, 0}));

    // The centre button resets the shift, and one step left followed by one step right cancels
    // out.
    Click(*master, "BtnDruckPosCenter");
    Click(*master, "BtnDruckPosLeft");
    Click(*master, "BtnDruckPosRight");
    EXPECT_EQ(Label(*master, "lblPosX"), QStringLiteral("keine waagrechte Verschiebung"));
    Click(*master, "BtnDruckPosDown");
    EXPECT_TRUE(Label(*master, "lblPosY").endsWith(QStringLiteral("mm nach unten verschieben")));

    // The calibration opens below its two buttons and closes again.
    auto *offsets = Get<QLabel>(*master, "lblPosX");
    // The button toggles the calibration controls: they are visible after the first click and
    // hidden after the second.
    Click(*master, "BtnDruckpositionAnpassen");
    EXPECT_TRUE(offsets->isVisible());
    EXPECT_TRUE(Get<QToolButton>(*master, "BtnDruckPosUp")->isVisible());
    Click(*master, "BtnDruckpositionAnpassen");
    EXPECT_FALSE(offsets->isVisible());
}

// The switch chooses the pass that the arrows and the number fields correct;
// backs never set show and follow the fronts.
TEST_F(MasterPrintPageTest, SwitchChoosesThePassTheButtonsAndFieldsCorrect)
{
    // The correction is stored before Create, so the window reads it at start.
    SavePrintOffsets(QStringLiteral("PDF"), {1.5f, -1.0f});
    auto master = Create();
    OpenPrintPage(*master);
    Click(*master, "BtnDruckpositionAnpassen");
    auto *x = Get<QDoubleSpinBox>(*master, "seDruckPosX");
    auto *y = Get<QDoubleSpinBox>(*master, "seDruckPosY");
    EXPECT_EQ(x->value(), 1.5);
    EXPECT_EQ(y->value(), -1.0);

    Click(*master, "rbDruckPosRueckseite");
    // A back pass never set shows the front's values.
    EXPECT_EQ(x->value(), 1.5);
    EXPECT_TRUE(Label(*master, "lblPosX").contains(QStringLiteral("nach rechts")));
    // Typed values snap to whole 0.5 mm steps: -2.3 lies 0.2 from -2.5 and 0.3 from -2.0, so it
    // becomes -2.5.
    x->setValue(-2.3); // as typed: whole steps only
    EXPECT_EQ(x->value(), -2.5);
    // Down adds 0.5 to Y, so the back's Y, taken over from the front's -1.0, becomes -0.5.
    Click(*master, "BtnDruckPosDown");
    EXPECT_EQ(y->value(), -0.5);
    EXPECT_TRUE(Label(*master, "lblPosX").contains(QStringLiteral("nach links")));
    // The first step on the back stores a separate back pass and leaves the front's values
    // unchanged.
    EXPECT_EQ(LoadPrintCorrection(QStringLiteral("PDF")), (TPrintCorrection{{1.5f, -1.0f}, {-2.5f, -0.5f}}));

    Click(*master, "rbDruckPosVorderseite");
    EXPECT_EQ(x->value(), 1.5);
    // A change on the front pass is stored for the front only; the back keeps -2.5 and -0.5.
    y->setValue(4);
    EXPECT_EQ(LoadPrintCorrection(QStringLiteral("PDF")), (TPrintCorrection{{1.5f, 4.0f}, {-2.5f, -0.5f}}));
}

// A correction typed with either separator; shown in the program's language.
TEST_F(MasterPrintPageTest, OffsetFieldsReadEitherDecimalSeparator)
{
    auto master = Create();
    OpenPrintPage(*master);
    Click(*master, "BtnDruckpositionAnpassen");
    auto *x = Get<QDoubleSpinBox>(*master, "seDruckPosX");
    auto *y = Get<QDoubleSpinBox>(*master, "seDruckPosY");
    // X gets a decimal point and Y a decimal comma; each entry is confirmed with Return.
    for (const auto &[field, text] : {std::pair{x, "1.5"}, std::pair{y, "-2,5"}}) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Return);
    }
    EXPECT_EQ(LoadPrintCorrection(QStringLiteral("PDF")).Front, (TPrintOffsets{1.5f, -2.5f}));
    // The value is shown with a comma and the " mm" suffix, whichever separator was typed.
    EXPECT_EQ(x->text(), QStringLiteral("1,5 mm"));
}

// The pass chosen for correcting is the page the sheet preview shows.
TEST_F(MasterPrintPageTest, ChoosingThePassShowsItsPageInTheSheetPreview)
{
    auto master = Create();
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsVisitenkartentyp"));
    Click(*master, "rbBeidseitig");
    OpenPrintPage(*master);
    Click(*master, "BtnDruckpositionAnpassen");
    const auto *preview = master->findChild<TSheetPreview *>();
    ASSERT_NE(preview, nullptr);
    // The test page is switched on before the pass is chosen; the preview must then show the page
    // of the chosen pass.
    Click(*master, "chTestseite");
    Click(*master, "rbDruckPosRueckseite");
    EXPECT_EQ(preview->CurrentPage(), TSheetPreview::TPage::Back);
    Click(*master, "rbDruckPosVorderseite");
    EXPECT_EQ(preview->CurrentPage(), TSheetPreview::TPage::Front);
}

// A two-sided card's test page: the front page, the prompt to turn the
// sheet, the back page; cancelling the prompt leaves the front alone.
// A printer keeps the paper flow: all fronts, then, once the sheets are
// turned over, all backs.
TEST_F(MasterPrintPageTest, PrinterAsksForThePaperAndToTurnTheSheetsOver)
{
    // The server and its printer are created for this test alone; if either fails, the test is
    // skipped with the server's log.
    TPrivateCupsServer server;
    if (!server.Running() || !server.AddPrinter(QStringLiteral("Kartendrucker"), QStringLiteral("Visitenkarten"),
                                                QStringLiteral("Labor")))
        GTEST_SKIP() << "no private CUPS server: " << server.Log().toStdString();
    auto master = Create();
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsVisitenkartentyp"));
    Click(*master, "rbBeidseitig");
    OpenPrintPage(*master);
    ChoosePrinter(*master, QStringLiteral("Kartendrucker"));
    // Two sheets are printed through the print button, and the report names the printer and the
    // sheet count.
    Get<QSpinBox>(*master, "seAnzahl")->setValue(2);
    Click(*master, "BtnWeiter");
    EXPECT_EQ(Report(*master), QStringLiteral("Auf Kartendrucker gedruckt, Anzahl Bögen: 2"));
    Click(*master, "BtnTestseiteDrucken");
    EXPECT_EQ(Report(*master), QStringLiteral("Testseite auf Kartendrucker gedruckt"));
    // The prompt to turn the sheets is taken from the print texts rather than written out.
    const QString turn = PrintText(QStringLiteral("ID_DRUCK2"));
    // The card job asks for 2 card sheets and then once to turn them; the test page asks for a
    // plain sheet and then once to turn it.
    EXPECT_EQ(FDialogs.Texts(), (QStringList{QString::fromUtf8("Bitte legen Sie 2 Visitenkartenbögen in den Drucker ein"),
                                             turn, QStringLiteral("Bitte legen Sie ein normales Blatt in den Drucker ein"),
                                             turn}));
}

TEST_F(MasterPrintPageTest, SheetCountReadsAsCards)
{
    auto master = Create();
    OpenPrintPage(*master);
    Get<QSpinBox>(*master, "seAnzahl")->setValue(3);
    // Worked number: 3 sheets read as 30 cards, so 10 cards fit on a sheet.
    EXPECT_EQ(Label(*master, "labAnzahl"), QStringLiteral("entspricht 30 Visitenkarten"));
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsVisitenkartentyp"));
    Click(*master, "rbKlappvisitenkarte");
    OpenPrintPage(*master);
    // A folding card reads as 15 for the same 3 sheets, so 5 per sheet.
    EXPECT_EQ(Label(*master, "labAnzahl"), QStringLiteral("entspricht 15 Visitenkarten"));
}

TEST_F(MasterPrintPageTest, AnotherPrinterBringsItsOwnOffsets)
{
    TPrivateCupsServer server;
    if (!server.Running() || !server.AddPrinter(QStringLiteral("Flurdrucker"), QStringLiteral("Visitenkarten"),
                                                QStringLiteral("Flur 2")))
        GTEST_SKIP() << "no private CUPS server: " << server.Log().toStdString();
    // The offsets are stored under the printer's name before Create, so choosing that printer must
    // load them.
    SavePrintOffsets(QStringLiteral("Flurdrucker"), {1.5f, -2.0f});
    auto master = Create();
    OpenPrintPage(*master);
    ChoosePrinter(*master, QStringLiteral("Flurdrucker"));
    // Worked number: X = 1.5 shows as a shift to the right, and Y = -2.0 as a shift upward.
    EXPECT_TRUE(Label(*master, "lblPosX").contains(QStringLiteral("nach rechts"))) << Label(*master, "lblPosX").toStdString();
    EXPECT_TRUE(Label(*master, "lblPosY").contains(QStringLiteral("nach oben")));
    // Location and comment are the ones given to AddPrinter.
    EXPECT_EQ(Label(*master, "lblOrt"), QStringLiteral("Flur 2"));
    EXPECT_EQ(Label(*master, "lblKommentar"), QStringLiteral("Visitenkarten"));
    EXPECT_TRUE(Get<QPushButton>(*master, "BtnEigenschaften")->isEnabled());

    ChoosePrinter(*master, QLatin1String(PdfPrinterName));
    // The PDF printer has no stored shift in this test, so both labels fall back to "no shift".
    EXPECT_EQ(Label(*master, "lblPosX"), QStringLiteral("keine waagrechte Verschiebung"));
    EXPECT_EQ(Label(*master, "lblPosY"), QStringLiteral("keine senkrechte Verschiebung"));
}

// A file has no paper to ask about, and each front is followed by its back.
TEST_F(MasterPrintPageTest, PdfPrinterWritesEachBackAfterItsFrontAskingNothingAboutPaper)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto master = Create();
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsVisitenkartentyp"));
    Click(*master, "rbBeidseitig");
    Get<QPlainTextEdit>(*master, "meTextfeld1")->setPlainText(QStringLiteral("Rueckseitentext"));
    OpenPrintPage(*master);
    Get<QSpinBox>(*master, "seAnzahl")->setValue(2);
    const QString cards = dir.filePath("karten.pdf"), test = dir.filePath("test.pdf");
    // The first queued name answers the cards job and the second the test page.
    FDialogs.Files = {cards, test};
    Click(*master, "BtnWeiter");
    Click(*master, "BtnTestseiteDrucken");
    // Printing to a file asks nothing about paper or turning sheets.
    EXPECT_TRUE(FDialogs.Texts().isEmpty()) << FDialogs.Texts().join('|').toStdString();
    // Worked number: 2 two-sided sheets give 4 pages, fronts on odd pages and backs on even ones.
    // Each back holds the back text once per card, 10 times.
    ASSERT_EQ(PdfText::Pages(cards), 4);
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(PdfText::Words(cards, QStringLiteral("Rueckseitentext"), page).size(), page % 2 ? 0u : 10u)
            << "page " << page;
    // The test page of a two-sided card gives two pages, one for each pass.
    EXPECT_EQ(PdfText::Pages(test), 2);
    EXPECT_TRUE(Get<QPushButton>(*master, "BtnWeiter")->isEnabled());
    EXPECT_TRUE(Get<QToolButton>(*master, "BtnDruckPosUp")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>(*master, "BtnEigenschaften")->isEnabled()) << "a file has no page set-up";
    // Repeated sheets are written as separate pages, so the printer's copy count stays 1.
    EXPECT_EQ(PrinterSupport().Printer().copyCount(), 1);
}

// A long export shows its progress page by page. Cancelled, it leaves no
// file and says so; finished, the status bar names the file, which opens
// from there.
TEST_F(MasterPrintPageTest, ExportShowsItsProgressAndHowItEnded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("karten.pdf");
    auto master = Create();
    OpenPrintPage(*master);
    // 99 sheets make the export long. The same path is queued twice, once for each export below.
    Get<QSpinBox>(*master, "seAnzahl")->setValue(99);
    FDialogs.Files = {pdf, pdf};
    // Progress steps are counted from 0 here: cancelling at step 1 stops the export after the
    // second step has been recorded.
    FDialogs.CancelAtStep = 1;
    Get<QAction>(*master, "mnuDateiPdfExport")->trigger();
    // A cancelled export leaves no file behind, and the open button stays hidden.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(FDialogs.ProgressSteps, (QStringList{QStringLiteral("Seite 1 von 99 wird gespeichert"),
                                                   QStringLiteral("Seite 2 von 99 wird gespeichert")}));
    EXPECT_EQ(Report(*master), QStringLiteral("PDF-Export abgebrochen, keine Datei gespeichert"));
    auto *open = Get<QPushButton>(*master, "BtnPdfOeffnen");
    EXPECT_FALSE(open->isVisible());
    EXPECT_TRUE(Get<QPushButton>(*master, "BtnWeiter")->isEnabled());

    // With no cancelling the 4-sheet export finishes, and its last progress step counts 4 of 4.
    FDialogs.CancelAtStep = 0;
    Get<QSpinBox>(*master, "seAnzahl")->setValue(4);
    Get<QAction>(*master, "mnuDateiPdfExport")->trigger();
    EXPECT_EQ(PdfText::Pages(pdf), 4);
    EXPECT_EQ(FDialogs.ProgressSteps.back(), QStringLiteral("Seite 4 von 4 wird gespeichert"));
    EXPECT_EQ(Report(*master), QStringLiteral("PDF gespeichert: ") + pdf);
    ASSERT_TRUE(open->isVisible());
    // The open button passes the written file to FDialogs, which records it in OpenedFiles.
    open->click();
    EXPECT_EQ(FDialogs.OpenedFiles, QStringList{pdf});
    // With FilesOpen false, opening fails; the failure must be reported with the file's path.
    FDialogs.FilesOpen = false;
    open->click();
    EXPECT_TRUE(FDialogs.Texts().join('|').contains(pdf)) << "a file that opens nowhere is not passed over in silence";
}

TEST_F(MasterPrintPageTest, PdfPrinterSpeaksTheProgramsLanguage)
{
    auto master = Create();
    OpenPrintPage(*master);
    EXPECT_EQ(Label(*master, "lblKommentar"), PrintText(QStringLiteral("ID_PDFKOMMENTAR")));
    // Language 1 gives the English texts checked below.
    Localizer().SetLanguage(1);
    EXPECT_EQ(Label(*master, "lblKommentar"), QStringLiteral("Prints each sheet as a page into a PDF file"));
    Click(*master, "BtnWeiter"); // the file dialog is cancelled
    // The language is set back before the ASSERT, so a failed ASSERT cannot leave English in
    // place.
    Localizer().SetLanguage(0);
    ASSERT_EQ(FDialogs.FileRequests.size(), 1u);
    EXPECT_EQ(FDialogs.FileRequests[0].Title, QStringLiteral("Print to PDF file"));
    EXPECT_EQ(FDialogs.FileRequests[0].Filter, QStringLiteral("PDF documents (*.pdf)"));
}

TEST_F(MasterPrintPageTest, CardFileWithASheetPrintsFromTheCommandLineAsFromTheWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString card = dir.filePath("karte.tsx");
    // The card file carries its own sheet. Worked number: 3 columns by 4 rows give 12 cards, and
    // 215.9 x 279.4 mm are 612 x 792 points at 72 points per 25.4 mm.
    ASSERT_TRUE(WriteAll(card, "[Daten]\r\nName=Erika Beispiel\r\nKartentyp=0\r\n[Layout]\r\nName=101\r\n"
                               "[Bogen]\r\nName=Letter 3x4\r\nPapierBreite=215.9\r\nPapierHoehe=279.4\r\n"
                               "KarteBreite=63.5\r\nKarteHoehe=50.8\r\nSpalten=3\r\nZeilen=4\r\nRandLinks=9.525\r\n"
                               "RandOben=19.05\r\nAbstandX=66.675\r\nAbstandY=63.5\r\n"));
    auto master = Create();
    master->OpenCardFile(card);
    // 12 is the 3 x 4 grid taken from the file's Spalten and Zeilen.
    EXPECT_EQ(master->Document().Bogenlayout().Cards(), 12) << "the shown card keeps the file's sheet";
    EXPECT_TRUE(Get<QComboBox>(*master, "cbBogen")->currentText().startsWith(QStringLiteral("Letter 3x4")));
    OpenPrintPage(*master);
    FDialogs.Files = {dir.filePath("fenster.pdf")};
    Click(*master, "BtnWeiter");

    QProcess program;
    // Runs the built program with --print-to-pdf, writing to its own output path from the same
    // card file, and waits at most 30 seconds.
    program.start(QStringLiteral(TESSARO_BINARY_DIR "/tessaro"),
                  {QStringLiteral("--print-to-pdf"), dir.filePath("befehl.pdf"), card});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    // Every word at the same place on a page of the same size.
    const auto page = [](const QString &pdf) {
        QProcess text;
        // pdftotext with -bbox writes every word together with its box. The meta elements are
        // stripped so that only the page sizes and the word boxes are compared.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("<meta[^>]*>"));
    };
    const QString window = page(dir.filePath("fenster.pdf"));
    // The first word of the name appears once on each of the 12 cards.
    EXPECT_EQ(window.count(QStringLiteral(">Erika<")), 12);
    // The page is the Letter size from the file: 612 x 792 points.
    EXPECT_TRUE(window.contains(QStringLiteral("<page width=\"612.000000\" height=\"792.000000\">")));
    // The two PDFs must match word for word and box for box.
    EXPECT_EQ(page(dir.filePath("befehl.pdf")), window);
}

// The window's print road: a two-sided folding card opened from its file,
// printed into a PDF file through the print button.
TEST_F(MasterPrintPageTest, FoldingCardPrintsOnTheFoldingSheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString card = dir.filePath("klapp.tsx");
    ASSERT_TRUE(WriteAll(card, "[Daten]\r\nName=Erika Beispiel\r\nKartentyp=1\r\nMitRueckseite=1\r\n"
                               "BackText1_0=Rueckseitentext\r\nKlappVisitenkartenTextInnen0=Innentext\r\n"
                               "KlappVisitenkartenTextAussen0=Aussentext\r\n[Layout]\r\nName=100\r\n"));
    auto master = Create();
    master->OpenCardFile(card);
    OpenPrintPage(*master);
    FDialogs.Files = {dir.filePath("klapp.pdf")};
    Click(*master, "BtnWeiter");
    const QString pdf = dir.filePath("klapp.pdf");
    // The folding card fills one sheet with a front page and a back page.
    ASSERT_EQ(PdfText::Pages(pdf), 2);
    const struct
    {
        const char *Word;
        int Page;
        bool RightHalf;
    } expected[] = {
        {"Erika", 1, true}, {"Innentext", 1, false}, {"Rueckseitentext", 2, true}, {"Aussentext", 2, false}};
    for (const auto &e : expected) {
        QString problem;
        // PdfText::OneInEachFoldingHalf checks the word's boxes against the expected half; on
        // failure, problem says which box is wrong.
        EXPECT_TRUE(PdfText::OneInEachFoldingHalf(PdfText::Words(pdf, e.Word, e.Page), e.RightHalf, &problem))
            << e.Word << ": " << problem.toStdString();
    }
}

// A page drawn at 2 pixels a millimetre, paper white, origin at its corner.
template <class TDraw>
QImage SheetImage(const TBogenlayout &sheet, TDraw draw)
{
    // Worked number: at 2 pixels a millimetre, a sheet 210 mm wide becomes 420 pixels.
    QImage image(int(sheet.SheetWidth * 2), int(sheet.SheetHeight * 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TScaleCanvas canvas(painter);
    canvas.SetupForDevice(TScaleDevice::sdScreen);
    // Dividing 2 by the screen's pixels per mm makes one millimetre exactly 2 pixels, whatever the
    // screen's resolution.
    canvas.SetZoom(2 / canvas.PixelsPerMMY());
    draw(canvas);
    return image;
}

// The preview shows exactly the print view's ink, with the printer's
// correction, and adds nothing but the paper's and the slots' grey outlines.
TEST_F(MasterPrintPageTest, SheetPreviewShowsThePrintedSheetWithTheCorrection)
{
    auto master = Create();
    OpenPrintPage(*master);
    auto *preview = Get<TSheetPreview>(*master, "gbBogenvorschau");
    // The viewport is grabbed before and after the steps so that the change can be compared.
    const QImage before = preview->Vorschau->viewport()->grab().toImage();
    // Worked number: 4 steps right and 3 steps up give X = 2.0 and Y = -1.5, the front correction
    // checked below.
    Press(*master, "BtnDruckPosRight", 4);
    Press(*master, "BtnDruckPosUp", 3);
    EXPECT_NE(preview->Vorschau->viewport()->grab().toImage(), before) << "the correction shows at once";

    const TDocument &document = master->Document();
    // Each pass with the printer's stored correction for it.
    const auto compare = [&](TSheetPreview::TPage page) {
        // The offsets are read from the stored correction rather than from the preview, so the
        // comparison also checks what was saved.
        const TPrintCorrection correction = LoadPrintCorrection(PrinterSupport().GetDeviceKeyName());
        const TPrintOffsets offsets =
            correction.Of(page == TSheetPreview::TPage::Back ? TPrintSide::Back : TPrintSide::Front);
        EXPECT_EQ(correction.Front, (TPrintOffsets{2.0f, -1.5f}));
        const TBogenlayout &sheet = document.Bogenlayout();
        // Both images are drawn at the same scale on identical white sheets; only the print view's
        // canvas gets the offsets.
        const QImage shown = SheetImage(sheet, [&](TScaleCanvas &canvas) { preview->DrawPage(canvas, page); });
        const QImage printed = SheetImage(sheet, [&](TScaleCanvas &canvas) {
            canvas.SetOffsetX(offsets.X);
            canvas.SetOffsetY(offsets.Y);
            TPrintView().DrawSheet(canvas, document, page == TSheetPreview::TPage::Back);
        });
        int ink = 0;
        int wrong = 0;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x) {
                const QColor want = printed.pixelColor(x, y);
                const QColor got = shown.pixelColor(x, y);
                // Every ink pixel of the print must appear in the same colour in the preview.
                if (want != Qt::white) {
                    ++ink;
                    wrong += got != want;
                } else {
                    // Only the outlines' greys may be added.
                    wrong += got != Qt::white && got != QColor(0x80, 0x80, 0x80) && got != QColor(0xC0, 0xC0, 0xC0);
                }
            }
        // Requiring more than 1000 ink pixels keeps the comparison from passing on an empty sheet.
        EXPECT_GT(ink, 1000);
        EXPECT_EQ(wrong, 0);
    };

    // The traces are all in the same scope, so they stack up: a later failure lists every case
    // reached, the last one being the current case.
    SCOPED_TRACE("standard card");
    // A one-sided standard card has only a front page.
    ASSERT_EQ(preview->Pages(), QList<TSheetPreview::TPage>{TSheetPreview::TPage::Front});
    compare(TSheetPreview::TPage::Front);

    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsVisitenkartentyp"));
    Click(*master, "rbBeidseitig");
    master->Document().SetBackText1({QStringLiteral("Termine nach Vereinbarung")});
    OpenPrintPage(*master);
    SCOPED_TRACE("two-sided card");
    ASSERT_EQ(preview->Pages().size(), 2);
    // The next-page button moves the preview to the back, and its label names that side.
    Click(*master, "BtnSeiteWeiter");
    EXPECT_EQ(preview->PageIndex(), 1);
    EXPECT_TRUE(Label(*master, "lblSeite").startsWith(QString::fromUtf8("Rückseite"))) << Label(*master, "lblSeite").toStdString();
    compare(TSheetPreview::TPage::Back);

    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsVisitenkartentyp"));
    // Switching back to one side before choosing the folding card means no back pass is printed.
    Click(*master, "rbEinseitig");
    Click(*master, "rbKlappvisitenkarte");
    master->Document().SetKlappTextInnen({QStringLiteral("Innentext")});
    OpenPrintPage(*master);
    SCOPED_TRACE("folding card");
    // With no back page left, the preview returns to page 0.
    EXPECT_EQ(preview->PageIndex(), 0) << "a one-sided card has no back page";
    compare(TSheetPreview::TPage::Front);
}

} // namespace
