/*
 * Tests of the layout page of the master window: its grid of layout thumbnails and its QR code
 * group. Each test builds a window with Create, switches to the tsLayout page with ShowLayoutPage
 * and then checks the grid three ways: through images of its viewport cut into cells, through its
 * accessibility interface, or through the document its controls write to. CardOutline reduces a
 * cell image to the box around its dark ink, which gives the face's size and aspect.
 * FiveLayoutsTest points the resources at a temporary folder holding five templates, so the grid
 * has an odd count and one empty cell.
 */
#include "MasterTestSupport.h"

#include "common/TestFiles.h"
#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "render/uMMWindow.h"
#include "support/uResources.h"
#include "ui/uDrawGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

TDrawGrid *Grid(const TMaster &master)
{
    // Finds the grid by object name, so it yields null if the window has no such child.
    return master.findChild<TDrawGrid *>(QStringLiteral("dgLayouts"));
}

QImage CellImage(const QImage &grid, const TDrawGrid &dg, int col, int row)
{
    // The cell rectangle is in viewport coordinates, so the image passed in must be a grab of the
    // grid's viewport, not of the whole grid widget.
    return grid.copy(dg.CellRect(col, row));
}

void ShowLayoutPage(const TMaster &master)
{
    auto *pages = master.findChild<QTabWidget *>(QStringLiteral("pcMain"));
    // Only switches the tab; tests that need the new layout applied process events themselves.
    pages->setCurrentWidget(master.findChild<QWidget *>(QStringLiteral("tsLayout")));
}

TEST_F(MasterTest, TypingChangesEveryThumbnail)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    // Integer division counts the rows fully in view, for example client height 300 and row height
    // 120 give 2; only those rows from TopRow on are compared.
    const int rows = grid->ClientHeight() / grid->DefaultRowHeight();
    ASSERT_GE(rows, 1);
    const QImage before = grid->viewport()->grab().toImage();
    Get<QLineEdit>(*master, "edName")->setText(QStringLiteral("Wilhelmine Brandenburger-Quast"));
    const QImage after = grid->viewport()->grab().toImage();
    // Both columns of every fully shown row must differ after the name changes, so no cell may
    // keep a stale picture.
    for (int row = grid->TopRow(); row < grid->TopRow() + rows; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_NE(CellImage(before, *grid, col, row), CellImage(after, *grid, col, row)) << col << "," << row;
}

// The card's outline is the outermost dark ink of a cell.
QRect CardOutline(const QImage &cell)
{
    // Grows a rectangle by every pixel darker than gray 64; with no such pixel it stays an empty
    // QRect of size zero.
    QRect card;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (qGray(cell.pixel(x, y)) < 64)
                card |= QRect(x, y, 1, 1);
    return card;
}

// A row is as high as the face across its cell needs, also for a two-sided
// card whose page leaves the grid little room: at 1280 x 720 several rows are
// in view. The rows shown share the grid's height; a low grid flattens them.
TEST_F(MasterTest, GridRowsFitTheFaceAndShareTheHeight)
{
    auto master = Create();
    master->resize(1280, 720);
    Click(*master, "rbBeidseitig");
    ShowLayoutPage(*master);
    QCoreApplication::processEvents();
    TDrawGrid *grid = Grid(*master);
    // Fifteen layouts in two columns need ceil(15 / 2) = 8 rows, the last half empty.
    EXPECT_EQ(grid->RowCount(), 8); // 15 layouts in two columns
    EXPECT_EQ(grid->DefaultColWidth(), grid->ClientWidth() / 2);
    const int shown = grid->ClientHeight() / grid->DefaultRowHeight();
    EXPECT_GE(shown, 2) << grid->ClientHeight() << " / " << grid->DefaultRowHeight();
    // The shown rows divide the client height between them, for example 500 / 3 gives a row height
    // of 166.
    EXPECT_EQ(grid->ClientHeight() / shown, grid->DefaultRowHeight());
    // The outline is measured in cell (1, 0), the second thumbnail of the first row.
    const QRect card = CardOutline(CellImage(grid->viewport()->grab().toImage(), *grid, 1, 0));
    EXPECT_GE(card.width(), grid->DefaultColWidth() - 12) << "the face spans its cell";
    EXPECT_LE(grid->DefaultRowHeight(), card.height() * 3 / 2 + 11) << "no empty band above and below";

    // Room for 1.8 rows: two flatter ones rather than one of double height.
    const int natural = card.height() + 11;
    // Adding the frame, height minus client height, to the wanted area sets the client height
    // itself; a card 100 high gives natural 111 and a client area of 199, where two rows of about
    // 99 are expected.
    grid->setFixedHeight(grid->height() - grid->ClientHeight() + natural * 9 / 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->ClientHeight() / grid->DefaultRowHeight(), 2);
}

// On a screen scaled by 2 a thumbnail has twice the pixels either way, not
// the pixels of an unscaled one doubled: its text stays sharp.
TEST_F(MasterTest, ThumbnailsDrawAtTheDevicePixelRatio)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    const QRect cell = grid->CellRect(1, 0);
    // The target has twice the cell's pixels and a ratio of 2, so render draws the cell at its
    // logical size into the doubled pixel grid, starting at the image's corner.
    QImage scaled(cell.size() * 2, QImage::Format_RGB32);
    scaled.setDevicePixelRatio(2);
    grid->viewport()->render(&scaled, QPoint(), QRegion(cell));
    // Doubled pixels come in uniform 2 x 2 blocks; drawn ones have edges within blocks.
    int detailed = 0;
    // Walks the image in 2 x 2 blocks and counts every block whose four pixels are not all equal;
    // a plain enlargement would count none.
    for (int y = 0; y + 1 < scaled.height(); y += 2)
        for (int x = 0; x + 1 < scaled.width(); x += 2) {
            const QRgb corner = scaled.pixel(x, y);
            detailed += corner != scaled.pixel(x + 1, y) || corner != scaled.pixel(x, y + 1) ||
                                corner != scaled.pixel(x + 1, y + 1)
                            ? 1
                            : 0;
        }
    EXPECT_GT(detailed, 50);
}

TEST_F(MasterTest, ChosenLayoutStaysInViewWhenTheGridIsResized)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    grid->SetCol(0);
    // Chooses the last row before resizing, so the selection starts far from the top.
    grid->SetRow(grid->RowCount() - 1);
    const int height = grid->height();
    // First lower than a row should be, then twice the height, to check both shrinking and
    // growing.
    for (const int newHeight : {grid->DefaultColWidth() / 2, height * 2}) {
        grid->setFixedHeight(newHeight);
        QCoreApplication::processEvents();
        // At half a column's width the grid may hold less than one full row, where the division
        // gives 0; counting it as 1 keeps the range check meaningful.
        const int shown = std::max(1, grid->ClientHeight() / grid->DefaultRowHeight());
        EXPECT_GE(grid->Row(), grid->TopRow()) << newHeight;
        EXPECT_LT(grid->Row(), grid->TopRow() + shown) << newHeight;
    }
}

TEST_F(MasterTest, SelectedThumbnailIsHighlighted)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    grid->setFocus();
    const QImage focused = grid->viewport()->grab().toImage();
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    // Three pixels inside the first cell's corner show the highlight colour, as the first layout
    // starts selected; the neighbouring cell does not.
    EXPECT_EQ(focused.pixelColor(grid->CellRect(0, 0).topLeft() + QPoint(3, 3)), highlight);
    EXPECT_NE(focused.pixelColor(grid->CellRect(1, 0).topLeft() + QPoint(3, 3)), highlight);
}

// A screen reader meets the thumbnails as a list with an item per layout,
// named by its number and arrangement, the chosen layout selected; the arrow
// keys move the selection, the names follow the language and the layouts.
TEST_F(MasterTest, ThumbnailsAreListItemsNamedByNumberAndArrangement)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    grid->setFocus();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    ASSERT_EQ(list->role(), QAccessible::List);
    // The default resources hold 15 layouts, one list item each.
    ASSERT_EQ(list->childCount(), 15);
    auto name = [&](int item) { return list->child(item)->text(QAccessible::Name); };
    EXPECT_EQ(name(0), QStringLiteral("Layout 1: Querformat, Text linksbündig, Logo unten links"));
    EXPECT_EQ(name(3), QStringLiteral("Layout 4: Querformat, Text zentriert, ohne Logo"));
    EXPECT_EQ(name(11), QStringLiteral("Layout 12: Hochformat, Text zentriert, Logo oben in der Mitte"));
    EXPECT_EQ(name(14), QStringLiteral("Layout 15: Hochformat, Text rechtsbündig, Logo im Hintergrund"));
    EXPECT_TRUE(list->child(0)->state().selected);

    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_FALSE(list->child(0)->state().selected);
    // Right arrow moves both selection and focus to the second item, and the list reports it as
    // its focus child.
    EXPECT_TRUE(list->child(1)->state().selected && list->child(1)->state().focused);
    EXPECT_EQ(list->focusChild(), list->child(1));
    // Switching the language renames the items of the existing interface; language 0 is set again
    // afterwards for what follows.
    Localizer().SetLanguage(1);
    EXPECT_EQ(name(1), QStringLiteral("Layout 2: Landscape, Text left-aligned, Logo bottom right"));
    Localizer().SetLanguage(0);

    // A two-sided folding card offers the landscape layouts only.
    Click(*master, "rbKlappvisitenkarte");
    Click(*master, "rbBeidseitig");
    // The item count follows the document's layout list, which shrinks for this card type.
    EXPECT_EQ(list->childCount(), master->Document().Layouts().Count());
    EXPECT_LT(list->childCount(), 15);
}

TEST_F(MasterTest, QRCodeGroupChangesTheCardAndShowsTheCardsSettings)
{
    auto master = Create();
    ShowLayoutPage(*master);
    const TDocument &document = master->Document();
    auto *show = Get<QCheckBox>(*master, "chQRCodeAnzeigen");
    auto *side = Get<QComboBox>(*master, "cbQRCodeSeite");
    auto *corner = Get<QComboBox>(*master, "cbQRCodeEcke");
    auto *size = Get<QDoubleSpinBox>(*master, "seQRCodeGroesse");
    auto *url = Get<QLineEdit>(*master, "edQRCodeURL");
    auto *hint = Get<QLabel>(*master, "lblQRCodeHinweis");
    auto *form = Get<QComboBox>(*master, "cbQRCodeForm");
    auto *level = Get<QComboBox>(*master, "cbQRCodeFehlerkorrektur");
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(corner->isEnabled());
    // Hidden as well as disabled, so the unchecked group takes no space from the grid.
    EXPECT_FALSE(corner->isVisible()) << "without a code its details keep out of the layouts' way";
    // A first start chooses for itself.
    EXPECT_EQ(corner->currentIndex(), TQRCodeSettings::Automatisch);
    EXPECT_EQ(form->currentIndex(), int(TQRCodeSettings::TForm::Automatisch));
    EXPECT_EQ(level->currentIndex(), int(TQRCodeSettings::TFehlerkorrektur::Automatisch));

    const QImage without = master->Preview().viewport()->grab().toImage();
    show->click();
    EXPECT_TRUE(document.QRCode().Anzeigen);
    EXPECT_TRUE(document.Modified());
    EXPECT_TRUE(corner->isEnabled());
    EXPECT_TRUE(corner->isVisible());
    EXPECT_FALSE(url->isEnabled());
    // Checking the box redraws the preview with the code.
    EXPECT_NE(master->Preview().viewport()->grab().toImage(), without);

    // The back is there for two-sided cards only.
    const auto *sides = qobject_cast<QStandardItemModel *>(side->model());
    EXPECT_FALSE(sides->item(1)->isEnabled());
    Click(*master, "rbBeidseitig");
    EXPECT_TRUE(sides->item(1)->isEnabled());
    side->setCurrentIndex(1);
    corner->setCurrentIndex(TQRCodeSettings::ObenLinks);
    EXPECT_TRUE(document.QRCode().Rueckseite);
    EXPECT_EQ(document.QRCode().Ecke, TQRCodeSettings::ObenLinks);
    Click(*master, "rbEinseitig");
    // Switching to one side shows the front in the combo while the document keeps Rueckseite set.
    EXPECT_EQ(side->currentIndex(), 0) << "a one-sided card has its code on the front";
    EXPECT_TRUE(document.QRCode().Rueckseite) << "and keeps the back for when it has one again";

    // The sample card's vCard is too much for 12 mm, its compact form is not.
    EXPECT_TRUE(hint->isHidden());
    // At 12 mm the automatic form leaves the hint hidden; only choosing the vCard form shows it.
    size->setValue(12);
    EXPECT_FLOAT_EQ(document.QRCode().Groesse, 12);
    EXPECT_TRUE(hint->isHidden());
    form->setCurrentIndex(int(TQRCodeSettings::TForm::VCard));
    EXPECT_EQ(document.QRCode().Form, TQRCodeSettings::TForm::VCard);
    EXPECT_FALSE(hint->isHidden());
    level->setCurrentIndex(int(TQRCodeSettings::TFehlerkorrektur::H));
    EXPECT_EQ(document.QRCode().Fehlerkorrektur, TQRCodeSettings::TFehlerkorrektur::H);

    Get<QRadioButton>(*master, "rbQRCodeURL")->click();
    EXPECT_TRUE(url->isEnabled());
    EXPECT_FALSE(form->isEnabled()) << "a web address has no form to choose";
    // Typing key by key goes through the edit's signals to the document, unlike a silent setText.
    QTest::keyClicks(url, QStringLiteral("example.org"));
    EXPECT_EQ(document.QRCode().Inhalt, TQRCodeSettings::TInhalt::URL);
    EXPECT_EQ(document.QRCode().URL, QStringLiteral("example.org"));
    EXPECT_TRUE(hint->isHidden());

    // A card file of an older version has no code.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alt.tsx"));
    // A file with only a Daten section and a name carries no QR settings, so opening it must reset
    // every QR control to its default.
    ASSERT_TRUE(WriteAll(path, "[Daten]\r\nName=Alt\r\n"));
    master->OpenCardFile(path);
    EXPECT_FALSE(show->isChecked());
    EXPECT_TRUE(url->text().isEmpty());
    EXPECT_FLOAT_EQ(size->value(), TQRCodeSettings::DefaultGroesse);
}

TEST_F(MasterTest, PortraitLayoutTurnsThePreview)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    const int portrait = master->Document().Layouts().IndexOfName(QStringLiteral("111"));
    ASSERT_GE(portrait, 0);
    // Layout index to cell with two columns: row is index / 2 and column index % 2, so index 11
    // lands in row 5, column 1.
    grid->SetRow(portrait / 2);
    grid->SetCol(portrait % 2);
    EXPECT_EQ(master->Document().Kartenlayout().Name, QStringLiteral("111"));
    EXPECT_FLOAT_EQ(master->Preview().WorldWidth(), 55);
    EXPECT_FLOAT_EQ(master->Preview().WorldHeight(), 85);
    EXPECT_FLOAT_EQ(master->Preview().TemplateWidth(), 55);

    Get<QAbstractButton>(*master, "rbBeidseitig")->click();
    // A two-sided portrait card widens the preview: 55 * 2.15 gives 118.25 across, while the
    // height stays 85.
    EXPECT_FLOAT_EQ(master->Preview().WorldWidth(), 55 * 2.15f);
    EXPECT_FLOAT_EQ(master->Preview().WorldHeight(), 85);

    grid->SetCol(0);
    grid->SetRow(0);
    // Layout 0 is landscape, so the two faces sit one above the other and the factor applies to
    // the height instead.
    EXPECT_FLOAT_EQ(master->Preview().WorldWidth(), 85);
    EXPECT_FLOAT_EQ(master->Preview().WorldHeight(), 55 * 2.15f);
}

TEST_F(MasterTest, ThumbnailsShowOneFaceOfTheChosenCard)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    const auto aspect = [&] {
        const QRect card = CardOutline(CellImage(grid->viewport()->grab().toImage(), *grid, 1, 0));
        return double(card.width()) / card.height();
    };
    // The first grid cells show landscape cards, 85 / 55 being about 1.545, within 0.03.
    EXPECT_NEAR(aspect(), 85.0 / 55, 0.03);
    auto *sheets = Get<QComboBox>(*master, "cbBogen");
    const auto choose = [&](const char *text) {
        const int index = sheets->findText(QString::fromUtf8(text), Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text;
        // Emitting activated copies what a user's pick does, not a mere setCurrentIndex.
        emit sheets->activated(index);
    };
    choose("US-Letter: 10 Karten");
    // A Letter sheet slot of 88.9 x 50.8 gives an aspect of about 1.75.
    EXPECT_NEAR(aspect(), 88.9 / 50.8, 0.03);

    // A folding card shows its face, half of the slot.
    Get<QAbstractButton>(*master, "rbKlappvisitenkarte")->click();
    choose("A4: 5 Karten 170 × 54 mm");
    // The folding slot is 170 wide, so one face is 85 across: 85 / 54 is about 1.574.
    EXPECT_NEAR(aspect(), 85.0 / 54, 0.03);
    EXPECT_EQ(master->Document().Kartentyp(), TDocument::Klappkarte);
    EXPECT_FLOAT_EQ(master->Document().Bogenlayout().CardWidth, 170);
    EXPECT_FLOAT_EQ(master->Document().Bogenlayout().CardHeight, 54);
}

// A private set of five templates.
class FiveLayoutsTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        ASSERT_TRUE(FRoot.isValid());
        const QString source = QStringLiteral(":/res"); // the compiled-in resources
        QDir root(FRoot.path());
        // Both folders must exist before QFile::copy, which does not create missing ones.
        root.mkpath(QStringLiteral("VORLAGEN"));
        root.mkpath(QStringLiteral("LANG"));
        for (const char *name : {"100", "101", "102", "103", "104"})
            ASSERT_TRUE(QFile::copy(source + QStringLiteral("/VORLAGEN/") + name,
                                    root.filePath(QStringLiteral("VORLAGEN/") + name)));
        ASSERT_TRUE(QFile::copy(source + QStringLiteral("/LANG/100"), root.filePath(QStringLiteral("LANG/100"))));
        // The override is set only after every copy has worked, so Create reads a complete root.
        FOverride = std::make_unique<Resources::TRootOverride>(FRoot.path());
    }
    // Drops the override while the temporary folder still exists.
    void TearDown() override { FOverride.reset(); }

    QTemporaryDir FRoot;
    std::unique_ptr<Resources::TRootOverride> FOverride;
};

TEST_F(FiveLayoutsTest, ArrowKeysWrapAndAvoidTheEmptyCell)
{
    auto master = Create();
    ShowLayoutPage(*master);
    TDrawGrid *grid = Grid(*master);
    ASSERT_EQ(master->Document().Layouts().Count(), 5);
    // Five layouts in two columns give three rows, cell (1, 2) holding nothing.
    EXPECT_EQ(grid->RowCount(), 3);
    auto at = [&] { return QPoint(grid->Col(), grid->Row()); };
    auto layout = [&] { return master->Document().Kartenlayout().Name; };

    grid->SetRow(1);
    grid->SetCol(1);
    ASSERT_EQ(at(), QPoint(1, 1));
    // Row 2 in column 1 would be index 5, the empty cell, so the move is refused and layout 103,
    // index 3, stays chosen.
    grid->SetRow(2);
    EXPECT_EQ(at(), QPoint(1, 1)) << "the empty cell cannot be selected";
    EXPECT_EQ(layout(), QStringLiteral("103"));

    // Down from the empty cell's neighbour goes to the only cell of the last row, layout 104.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(at(), QPoint(0, 2));
    EXPECT_EQ(layout(), QStringLiteral("104"));
    // Right from the last layout has no next item, so the selection stays.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(at(), QPoint(0, 2));
    // The last row is in view now; its second cell shows nothing.
    const QImage cells = grid->viewport()->grab().toImage();
    const QImage empty = CellImage(cells, *grid, 1, 2);
    // The centre of the empty cell shows the Base colour: no card is drawn there.
    EXPECT_EQ(empty.pixelColor(empty.width() / 2, empty.height() / 2), grid->palette().color(QPalette::Base));

    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(at(), QPoint(0, 1));
    QTest::keyClick(grid, Qt::Key_Left);
    // Left from the start of a row wraps to the end of the row above, and Right wraps back down.
    EXPECT_EQ(at(), QPoint(1, 0));
    EXPECT_EQ(layout(), QStringLiteral("101"));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(at(), QPoint(0, 1));
    EXPECT_EQ(layout(), QStringLiteral("102"));

}

} // namespace
