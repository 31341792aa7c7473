/*
 * Drives the main window from the MasterTest fixture through its preview and its logo controls.
 * Most checks grab the preview's viewport as an image and count pixels of one colour class inside
 * rectangles that the preview's TScaler converts from millimetres. The layout thumbnails are
 * checked the same way, and the preview is also checked through its accessible text and TFitMarks
 * tooltips. File choices, file requests and messages go through the fixture's FDialogs stub: paths
 * queued in Files are taken by the next file dialog, and each request and message is recorded for
 * inspection. The tests rely on the sample document Create yields, whose layout is "100".
 */
#include "MasterTestSupport.h"

#include "model/uDocument.h"
#include "render/uMMWindow.h"
#include "render/uScaler.h"
#include "render/uTextFit.h"
#include "ui/uDrawGrid.h"
#include "ui/uFitMarks.h"
#include "ui/uElidedLabel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QDropEvent>
#include <QUrl>
#include <QMimeData>

namespace {

// Grey as the side captions (128) and the inner frames (224) are drawn.
bool IsCaptionGrey(const QColor &c)
{
    // Accepts a near-neutral colour whose channels differ by at most 5 and whose red lies in
    // 96..176, a band around the caption grey of 128 that is wide enough for antialiased edges.
    // For example, (128,130,126) passes and the frame grey (224,224,224) fails, so frames never
    // count as captions.
    return std::abs(c.red() - c.green()) < 6 && std::abs(c.green() - c.blue()) < 6 && c.red() >= 96
        && c.red() <= 176;
}
bool IsFrameGrey(const QColor &c)
{
    // The channels must be exactly equal and within 4 of 224, so 220..228. Because this band lies
    // above the caption band's top of 176, no pixel satisfies both predicates.
    return c.red() == c.green() && c.green() == c.blue() && std::abs(c.red() - 224) <= 4;
}
// The preview's red frame and the thumbnails' amber warning sign.
bool IsFitMarkRed(const QColor &c)
{
    // The thresholds are loose enough to catch antialiased edge pixels of the red frame and still
    // reject the caption greys.
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}
bool IsWarningAmber(const QColor &c)
{
    // Green must lie between 151 and 219, which excludes the fit-mark red (green below 80), so red
    // and amber counts never mix.
    return c.red() > 240 && c.green() > 150 && c.green() < 220 && c.blue() < 60;
}

// A grabbed preview image together with the pixel rectangles in it that the two-sided test probes.
struct TPreviewShot
{
    QImage Image;
    QRect FrontCaption;
    QRect BackFrameEdge;
    QRect FrontFrameEdge;
};

// The preview drawn, with the places of the front caption and of the top
// edge of the inner frame on the back (below the front) and on the front.
TPreviewShot Shoot(TMaster &master)
{
    TMMWindow &preview = master.Preview();
    TPreviewShot shot;
    shot.Image = preview.viewport()->grab().toImage();
    const TScaler &canvas = preview.Scaler();
    // The caption strip runs from 30 to 55 mm across and from 55.6 to 59.5 mm down. That places it
    // below 55 mm and above the back's top at 60.5 mm.
    shot.FrontCaption = QRect(QPoint(canvas.MMToX(30), canvas.MMToY(55.6f)), QPoint(canvas.MMToX(55), canvas.MMToY(59.5f)));
    // 55 * 1.1 gives 60.5 mm, the top of the back as the probes place it. CardTextsStayBlack
    // repeats the same constant, so both must change together.
    const float backTop = 55 * 1.1f;
    shot.BackFrameEdge = QRect(QPoint(canvas.MMToX(20), canvas.MMToY(backTop + 5) - 1),
                               QPoint(canvas.MMToX(60), canvas.MMToY(backTop + 5) + 1));
    // The same band 5 mm below the front's top. There must be no inner frame here.
    shot.FrontFrameEdge = QRect(QPoint(canvas.MMToX(20), canvas.MMToY(5) - 1), QPoint(canvas.MMToX(60), canvas.MMToY(5) + 1));
    return shot;
}

TEST_F(MasterTest, TwoSidedPreviewShowsSideCaptionsAndInnerFramesOnTheBack)
{
    auto master = Create();
    // Emptying name and title keeps antialiased edges of those texts out of the grey counts in the
    // probed rectangles.
    master->Document().SetName(QString());
    master->Document().SetTitel(QString());
    // Changes made on the document directly are followed by DocumentToControls before anything is
    // measured.
    master->DocumentToControls();

    const TPreviewShot single = Shoot(*master);
    // One-sided view: neither an inner frame nor a caption may show.
    EXPECT_EQ(CountPixels(single.Image, single.FrontFrameEdge, IsFrameGrey), 0);
    EXPECT_EQ(CountPixels(single.Image, single.FrontCaption, IsCaptionGrey), 0);

    Get<QAbstractButton>(*master, "rbBeidseitig")->click();
    const TPreviewShot both = Shoot(*master);
    // Each count must exceed 10 pixels, so a few stray antialiased pixels cannot pass for a
    // caption or a frame.
    EXPECT_GT(CountPixels(both.Image, both.FrontCaption, IsCaptionGrey), 10);
    EXPECT_GT(CountPixels(both.Image, both.BackFrameEdge, IsFrameGrey), 10);
    // The inner frame belongs to the back only; the front stays without it.
    EXPECT_EQ(CountPixels(both.Image, both.FrontFrameEdge, IsFrameGrey), 0);
}

// The maker's logo stands in the preview's corner whole, or not at all
// where the card reaches into the corner: never cut by the card.
TEST_F(MasterTest, MakersLogoNeverCoversTheCard)
{
    auto master = Create();
    Get<QAbstractButton>(*master, "rbBeidseitig")->click();
    // Resizes the window and processes events so the layout and the preview settle at the new
    // size. It then counts saturated pixels (saturation above 80) in the viewport's top-right 140
    // x 60 px corner, where card text and greys have no saturation.
    const auto logoPixels = [&](int width, int height) {
        master->resize(width, height);
        QCoreApplication::processEvents();
        const QImage shot = master->Preview().viewport()->grab().toImage();
        const QRect corner(shot.width() - 140, 0, 140, 60);
        return CountPixels(shot, corner, [](const QColor &c) { return c.saturation() > 80; });
    };
    // 1280 x 720 is the reference size, where the logo is expected whole with more than 100
    // coloured pixels.
    const int whole = logoPixels(1280, 720);
    EXPECT_GT(whole, 100);
    // At each of these sizes the count must be either 0 (logo hidden) or exactly the reference
    // count. Any other number means the logo was drawn partly covered or clipped.
    for (const QSize size : {QSize(925, 725), QSize(1000, 640), QSize(1280, 1024)}) {
        const int shown = logoPixels(size.width(), size.height());
        EXPECT_TRUE(shown == 0 || shown == whole) << size.width() << " x " << size.height() << ": " << shown;
    }
}

// A screen reader hears which sides the preview shows and the card's texts
// as they are drawn, the back's after the front's.
TEST_F(MasterTest, PreviewNamesItsSidesAndReadsTheCardsTexts)
{
    auto master = Create();
    // The preview's accessible Name states which sides are shown; its Description carries the
    // card's texts.
    QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(&master->Preview());
    master->Document().SetTitel(QString());
    // SetBeruf takes one entry per line; the empty second entry must add no line to the
    // description.
    master->Document().SetBeruf({QStringLiteral("Gärtnerin"), QString()});
    master->Document().SetBackText1({QStringLiteral("Rosen aller Art")});
    master->DocumentToControls();
    EXPECT_EQ(preview->text(QAccessible::Name), QStringLiteral("Vorschau der Vorderseite"));
    const QString front = preview->text(QAccessible::Description);
    // The texts come one per line in drawing order: name, profession, then the address. The
    // emptied title adds no line.
    EXPECT_TRUE(front.startsWith(QStringLiteral("Heinz Mustermann\nGärtnerin\nAlleestr. 95"))) << qPrintable(front);
    // While only the front is shown, the back's text stays out of the description.
    EXPECT_FALSE(front.contains(QStringLiteral("Rosen")));

    // Typing into the edit reaches the document through the control, so no DocumentToControls call
    // is needed here.
    Get<QLineEdit>(*master, "edName")->setText(QStringLiteral("Rosa Dorn"));
    Get<QAbstractButton>(*master, "rbBeidseitig")->click();
    EXPECT_EQ(preview->text(QAccessible::Name), QStringLiteral("Vorschau der Vorder- und Rückseite"));
    const QString both = preview->text(QAccessible::Description);
    // With both sides shown, each side's texts get a heading line: the front comes first and the
    // back ends the description.
    EXPECT_TRUE(both.startsWith(QStringLiteral("Vorderseite:\nRosa Dorn\n"))) << qPrintable(both);
    EXPECT_TRUE(both.endsWith(QStringLiteral("\nRückseite:\nRosen aller Art"))) << qPrintable(both);
}

// The grey of the captions must stay with the captions.
TEST_F(MasterTest, CardTextsStayBlackOnBothFacesAndOnTheNextPaint)
{
    auto master = Create();
    Get<QAbstractButton>(*master, "rbBeidseitig")->click();
    // All channels below 60 counts only the core of black text. Caption grey starts at 96, so it
    // can never be counted here.
    auto dark = [](const QColor &c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    auto frontText = [&](const QImage &image) {
        const TScaler &canvas = master->Preview().Scaler();
        // A region 3..82 mm across and 3..52 mm down, inside the front card.
        return CountPixels(image, QRect(QPoint(canvas.MMToX(3), canvas.MMToY(3)), QPoint(canvas.MMToX(82), canvas.MMToY(52))),
                           dark);
    };
    const int first = frontText(master->Preview().viewport()->grab().toImage());
    EXPECT_GT(first, 50);
    // A second paint must give the very same count. A grey pen left over from drawing the captions
    // would lower it.
    EXPECT_EQ(frontText(master->Preview().viewport()->grab().toImage()), first);

    // The back's texts come after the front's grey caption and print black too.
    master->Document().SetBackText1({QStringLiteral("Termine nach Vereinbarung")});
    master->DocumentToControls();
    const TScaler &canvas = master->Preview().Scaler();
    const float backTop = 55 * 1.1f;
    // The same dark test on the back, which starts 60.5 mm down, covering the region 63.5..112.5
    // mm.
    EXPECT_GT(CountPixels(master->Preview().viewport()->grab().toImage(),
                          QRect(QPoint(canvas.MMToX(3), canvas.MMToY(backTop + 3)),
                                QPoint(canvas.MMToX(82), canvas.MMToY(backTop + 52))),
                          dark),
              20);
}

// Layout 100 (the first) holds eight lines of address and phone numbers: of
// six address lines and ten phone lines only "Tel" and "Fax" are printed.
TEST_F(MasterTest, LinesThatDoNotFitAreMarkedInThePreviewAndTheThumbnail)
{
    auto master = Create();
    // The layout tab is opened so that the thumbnail grid is shown and painted.
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsLayout"));
    auto *grid = Get<TDrawGrid>(*master, "dgLayouts");
    // The ASSERT stops the test before the pointer is dereferenced in the TipAt calls below.
    auto *marks = master->Preview().findChild<TFitMarks *>();
    ASSERT_NE(marks, nullptr);
    const auto redInPreview = [&] {
        const QImage image = master->Preview().viewport()->grab().toImage();
        return CountPixels(image, image.rect(), IsFitMarkRed);
    };
    const auto warningsInGrid = [&] {
        const QImage image = grid->viewport()->grab().toImage();
        // Only cell (0,0) is searched: the thumbnail of the layout currently chosen.
        return CountPixels(image, grid->CellRect(0, 0), IsWarningAmber);
    };

    // The sample card fits: no mark, no sign.
    ASSERT_EQ(master->Document().Kartenlayout().Name, QStringLiteral("100"));
    EXPECT_EQ(redInPreview(), 0);
    const QImage grid0 = grid->viewport()->grab().toImage();
    EXPECT_EQ(CountPixels(grid0, grid0.rect(), IsWarningAmber), 0);

    // Six address lines.
    Get<QPlainTextEdit>(*master, "meAdresse")
        ->setPlainText(QStringLiteral("Musterfirma GmbH\nAbteilung Vertrieb\nHaus B\nAlleestr. 95\n"
                                      "98765 Musterdorf\nDeutschland"));
    // Ten phone lines, making 16 lines for the eight places of layout 100.
    Get<QPlainTextEdit>(*master, "meTele")
        ->setPlainText(QStringLiteral("Tel: 0199/1234567\nFax: 0199/1234568\nMobil: 0170/1234567\n"
                                      "E-Mail: heinz@example.org\nWeb: www.example.org\nTel privat: 0199/7654321\n"
                                      "Fax privat: 0199/7654322\nMobil privat: 0171/7654321\nSkype: heinz.m\n"
                                      "Zentrale: 0199/1000"));
    // More than 20 red pixels are required, enough for a drawn frame rather than noise.
    EXPECT_GT(redInPreview(), 20);
    EXPECT_GT(warningsInGrid(), 10);

    // FitCard returns one TTextFit for each box whose lines overflow; only the address and phone
    // box overflows here.
    const QList<TTextFit> fits = FitCard(master->Document(), master->Document().Kartenlayout());
    ASSERT_EQ(fits.size(), 1);
    const TScaler &canvas = master->Preview().Scaler();
    const TSingleRect box = fits[0].Box;
    // The probe point lies in the middle of the box's width and 1 mm above its bottom, converted
    // from millimetres to pixels.
    const QString tip = marks->TipAt(QPoint(canvas.MMToX((box.Left + box.Right) / 2), canvas.MMToY(box.Bottom - 1)));
    // Worked number: 6 address lines and the "Tel" and "Fax" lines fill the eight places, so the
    // other 8 phone lines are left out.
    EXPECT_TRUE(tip.startsWith(QStringLiteral("8 Zeilen passen nicht: "))) << qPrintable(tip);
    // The third to fifth phone lines are the first to be left out, so each must appear in the tip.
    for (const char *line : {"Mobil: 0170/1234567", "E-Mail: heinz@example.org", "Web: www.example.org"})
        EXPECT_TRUE(tip.contains(QLatin1String(line))) << line;
    // The point at 2 mm, 2 mm lies outside every text box, so it has no tip.
    EXPECT_TRUE(marks->TipAt(QPoint(canvas.MMToX(2), canvas.MMToY(2))).isEmpty());
}

// Layout 3 of the chooser has no place for a logo.
TEST_F(MasterTest, LayoutWithoutALogoPlaceIsMarkedInThePreviewAndTheThumbnail)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/logo.bmp");
    // The logo file is written into the temporary folder, which is removed when the folder object
    // goes out of scope.
    ASSERT_TRUE(WriteLogo(path));
    auto master = Create();
    // Room for the second row of thumbnails below the page's settings.
    master->resize(master->width(), master->height() + 160);
    // The queued path answers the file dialog that BtnFirmenlogo opens.
    FDialogs.Files.push_back(path);
    Get<QAbstractButton>(*master, "BtnFirmenlogo")->click();
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsLayout"));
    auto *grid = Get<TDrawGrid>(*master, "dgLayouts");
    auto *marks = master->Preview().findChild<TFitMarks *>();
    ASSERT_NE(marks, nullptr);
    // Grabs a fresh paint of the preview on each call, so every check reads the current state.
    const auto paint = [&] { return master->Preview().viewport()->grab().toImage(); };
    const auto middle = [&] {
        const TScaler &canvas = master->Preview().Scaler();
        // The point 42.5 mm across and 27.5 mm down is where the drop tip is probed.
        return QPoint(canvas.MMToX(42.5f), canvas.MMToY(27.5f));
    };
    const QString dropped = QStringLiteral("Dieses Layout zeigt kein Logo: das Logo wird nicht gedruckt.");

    QImage image = paint();
    // While layout 100 is chosen, the logo has a place: no red frame, no tip and no sign on cell
    // (0,0).
    EXPECT_EQ(CountPixels(image, image.rect(), IsFitMarkRed), 0);
    EXPECT_TRUE(marks->TipAt(middle()).isEmpty());
    EXPECT_TRUE(grid->CellTip(0, 0).isEmpty());
    // The thumbnail already warns before its layout is chosen, in both its tip and its amber sign.
    EXPECT_EQ(grid->CellTip(0, 1), dropped);
    const QImage cells = grid->viewport()->grab().toImage();
    EXPECT_EQ(CountPixels(cells, grid->CellRect(0, 0), IsWarningAmber), 0);
    EXPECT_GT(CountPixels(cells, grid->CellRect(0, 1), IsWarningAmber), 10);

    // SelectCell reports whether the cell could be chosen; choosing cell (0,1) switches the
    // document to layout "102".
    ASSERT_TRUE(grid->SelectCell(0, 1));
    ASSERT_EQ(master->Document().Kartenlayout().Name, QStringLiteral("102"));
    image = paint();
    EXPECT_GT(CountPixels(image, image.rect(), IsFitMarkRed), 20);
    // Once chosen, the preview shows the same message as the thumbnail's tip.
    EXPECT_EQ(marks->TipAt(middle()), dropped);
}

TEST_F(MasterTest, LongLogoPathIsShortenedAndRemovalShowsNoLogo)
{
    QTemporaryDir folder;
    // The nested folders make the path far wider than the label, so it has to be shortened.
    const QString path =
        folder.path() + QStringLiteral("/Firmenunterlagen/Gestaltung/Visitenkarten/Logos/Ausgabe 2026/firmenlogo.bmp");
    ASSERT_TRUE(WriteLogo(path));

    auto master = Create();
    auto *label = Get<QLabel>(*master, "lblLogo");
    auto *remove = Get<QAbstractButton>(*master, "BtnEntfernen");
    FDialogs.Files.push_back(path);
    Get<QAbstractButton>(*master, "BtnFirmenlogo")->click();

    // Exactly one file dialog was requested, and its title and filter are checked below.
    ASSERT_EQ(FDialogs.FileRequests.size(), 1u);
    EXPECT_EQ(FDialogs.FileRequests[0].Title, QStringLiteral("Logodatei öffnen"));
    // Every readable picture type in the first entry.
    const QString first = FDialogs.FileRequests[0].Filter.section(QStringLiteral(";;"), 0, 0);
    for (const char *suffix : {"bmp", "jpg", "jpeg", "png", "gif", "tif", "tiff", "webp", "svg"})
        EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral(R"([( ]\*\.%1[ )])").arg(QLatin1String(suffix)))))
            << suffix;
    EXPECT_TRUE(FDialogs.FileRequests[0].Filter.contains(QStringLiteral("Alle Dateien")));
    EXPECT_EQ(master->Document().Logo.FileName(), path);
    // The shortened text carries "...", still ends with the file name and is narrower than the
    // label.
    EXPECT_TRUE(label->text().contains(QStringLiteral("...")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("/firmenlogo.bmp")));
    EXPECT_LT(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    // The remove button is enabled only while a logo is set.
    EXPECT_TRUE(remove->isEnabled());

    // After removal the document has no logo, the label shows its placeholder and the button is
    // disabled again.
    remove->click();
    EXPECT_TRUE(master->Document().Logo.IsEmpty());
    EXPECT_EQ(label->text(), QStringLiteral("<ohne Logo>"));
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(MasterTest, InsertedVectorLogoSaysWhatItLeftOut)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("logo.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The picture imports an outside style sheet with @import. That import is the part the warning
    // has to name.
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><style>@import "/etc/x.css";</style>)"
               R"(<rect width="10" height="10"/></svg>)");
    file.close();

    auto master = Create();
    // Room for the second row of thumbnails below the page's settings.
    master->resize(master->width(), master->height() + 160);
    FDialogs.Files.push_back(path);
    Get<QAbstractButton>(*master, "BtnFirmenlogo")->click();
    // The logo is still taken as a vector picture, and a single warning reports what was left out.
    EXPECT_TRUE(master->Document().Logo.IsVector());
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Type, TMsgDlgType::Warning);
    EXPECT_TRUE(FDialogs.Messages[0].Text.endsWith(QStringLiteral("zu groß ist: /etc/x.css")))
        << FDialogs.Messages[0].Text.toStdString();
}

TEST_F(MasterTest, PictureDroppedOnALogoGroupOrThePreviewBecomesThatSidesLogo)
{
    QTemporaryDir folder;
    // The upper-case suffix must still be recognised as a picture.
    const QString path = folder.filePath(QStringLiteral("logo.PNG"));
    ASSERT_TRUE(WriteLogo(path));
    auto master = Create();
    QMimeData data;
    // The text file comes first, so the drop has to pass over a non-picture and take the second
    // URL.
    data.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("notes.txt"))), QUrl::fromLocalFile(path)});
    // Whether the widget took the drop.
    const auto drop = [&](QWidget &target) {
        // A drop is sent only after the drag-enter was accepted, as a real drag delivers no drop
        // after a refused enter. The lambda returns false in that case.
        const QPoint at = target.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &dropped);
        return true;
    };

    EXPECT_TRUE(drop(*Get<QWidget>(*master, "gbLogoRueckseite")));
    // Loading may finish only after the drop returns, so WaitFor polls until the back's file name
    // matches.
    EXPECT_TRUE(WaitFor([&] { return master->Document().LogoRueckseite.FileName() == path; }));
    // A drop on the back's group leaves the front's logo untouched.
    EXPECT_TRUE(master->Document().Logo.IsEmpty());
    EXPECT_EQ(Get<QLabel>(*master, "lblLogoRueckseite")->text(), path);

    // The preview takes it for the page shown, and only on the logo pages.
    ASSERT_EQ(Page(*master), QStringLiteral("tsEigeneDaten"));
    // On the page tsEigeneDaten, a drop on the preview becomes the front's logo.
    EXPECT_TRUE(drop(master->Preview()));
    EXPECT_TRUE(WaitFor([&] { return master->Document().Logo.FileName() == path; }));
    // The back's picture from the same file is taken over, not read again.
    EXPECT_TRUE(master->Document().Logo.SharesPixelsWith(master->Document().LogoRueckseite));
    // The front logo is cleared so the refused drop below can be told from the earlier one.
    master->Document().Logo.Clear();
    Get<QTabWidget>(*master, "pcMain")->setCurrentWidget(Get<QWidget>(*master, "tsLayout"));
    // On the layout page the preview refuses the drag, so no logo is set.
    EXPECT_FALSE(drop(master->Preview()));
    EXPECT_TRUE(master->Document().Logo.IsEmpty());
}

TEST_F(MasterTest, UnreadableLogoIsReportedAndLeavesNoLogo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kaputt.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts like a bitmap but holds no picture, so reading it must fail.
    file.write("BM not a picture");
    file.close();

    auto master = Create();
    FDialogs.Files.push_back(path);
    Get<QAbstractButton>(*master, "BtnLogoEinfuegenRueckseite")->click();
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    // A single error message is shown, and the back is left with no logo and the placeholder
    // label.
    EXPECT_EQ(FDialogs.Messages[0].Type, TMsgDlgType::Error);
    EXPECT_TRUE(master->Document().LogoRueckseite.IsEmpty());
    EXPECT_EQ(Get<QLabel>(*master, "lblLogoRueckseite")->text(), QStringLiteral("<ohne Logo>"));
}

TEST(ShortenPathTest, KeepsTheFileNameAndFitsTheWidth)
{
    // The default font's metrics, so the widths below depend only on the font in use.
    const QFontMetrics metrics{QFont()};
    const QString path = QStringLiteral("/home/erika/Dokumente/Firma/Logos/2026/logo.jpg");
    // Given one pixel more than the full path needs, the path comes back unchanged.
    EXPECT_EQ(ShortenPath(metrics, path, metrics.horizontalAdvance(path) + 1), path);
    // Half the path's width forces it to be shortened.
    const int width = metrics.horizontalAdvance(path) / 2;
    const QString shortened = ShortenPath(metrics, path, width);
    // The start of the path and the file name both stay, with "..." placed just before
    // "/logo.jpg".
    EXPECT_TRUE(shortened.startsWith(QStringLiteral("/home")));
    EXPECT_TRUE(shortened.endsWith(QStringLiteral("...") + QStringLiteral("/logo.jpg")));
    // The result must be narrower than the given width, so it is at most width - 1 pixels.
    EXPECT_LE(metrics.horizontalAdvance(shortened), width - 1);
    // Too narrow even for the file name: nothing wider than asked for.
    EXPECT_LE(metrics.horizontalAdvance(ShortenPath(metrics, path, 20)), 19);
}

} // namespace
