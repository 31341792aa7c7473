/*
 * Shows one page of the sheet as it will print: the front, the back of a two-sided card or the
 * test page. The pages on offer are worked out again from the test checkbox and the document each
 * time they are needed, and FPageIndex is always clamped to them. Painting draws the paper and its
 * card slots, then draws the cards shifted by the print correction for that page's side. Follow
 * ties the preview to the print page's calibration and printer controls, so offset changes and
 * side choices show here.
 */
#include "ui/uSheetPreview.h"

#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/uPrintOffsets.h"
#include "render/uDefaultView.h"
#include "render/uMMWindow.h"
#include "ui/uAccessibleTexts.h"
#include "ui/uDruckenPage.h"
#include "ui/uWizardPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor PaperEdgeColor(0x80, 0x80, 0x80);
const QColor SlotColor(0xC0, 0xC0, 0xC0);

// A screen reader names the arrow by its hint.
QToolButton *MakeArrow(QWidget *parent, const char *name, Qt::ArrowType arrow, const QString &hint)
{
    auto *button = MakeControl<QToolButton>(parent, name);
    button->setAutoRaise(true);
    button->setArrowType(arrow);
    NameByHint(button, hint);
    return button;
}

} // namespace

TSheetPreview::TSheetPreview(const TDocument &document, const TPrintCorrection &correction, QWidget *parent)
    : QGroupBox(QStringLiteral("Bogenvorschau"), parent), FDocument(document), FCorrection(correction)
{
    setObjectName(QStringLiteral("gbBogenvorschau"));
    // Filled with the side's name, the page number and the page count in ShowPageLabel.
    RegisterDefaultText(QStringLiteral("ID_BOGENSEITE"), QString::fromUtf8("%s – Seite %d von %d"));
    RegisterDefaultText(QStringLiteral("ID_TESTSEITE"), QStringLiteral("Testseite"));

    chTestseite = MakeControl<QCheckBox>(this, "chTestseite", QStringLiteral("Testseite zeigen"));
    BtnSeiteZurueck = MakeArrow(this, "BtnSeiteZurueck", Qt::LeftArrow, QString::fromUtf8("Vorherige Seite"));
    lblSeite = MakeControl<QLabel>(this, "lblSeite");
    lblSeite->setAlignment(Qt::AlignCenter);
    BtnSeiteWeiter = MakeArrow(this, "BtnSeiteWeiter", Qt::RightArrow, QString::fromUtf8("Nächste Seite"));
    Vorschau = MakeControl<TMMWindow>(this, "BogenMMWin");
    // The preview takes no focus, so the keyboard stays on the arrows and checkbox.
    Vorschau->setFocusPolicy(Qt::NoFocus);

    auto *pages = new QHBoxLayout;
    pages->addWidget(BtnSeiteZurueck);
    pages->addWidget(lblSeite, 1);
    pages->addWidget(BtnSeiteWeiter);
    auto *column = new QVBoxLayout(this);
    column->addLayout(pages);
    column->addWidget(Vorschau, 1);
    column->addWidget(chTestseite);

    connect(Vorschau, &TMMWindow::OnPaint, this, [this](TScaleCanvas &canvas) { DrawPage(canvas, CurrentPage()); });
    // Switching between the test page and the card pages starts again at the first page.
    connect(chTestseite, &QCheckBox::toggled, this, [this] { SetPageIndex(0); });
    // Going past either end is clamped in SetPageIndex.
    connect(BtnSeiteZurueck, &QToolButton::clicked, this, [this] { SetPageIndex(FPageIndex - 1); });
    connect(BtnSeiteWeiter, &QToolButton::clicked, this, [this] { SetPageIndex(FPageIndex + 1); });
    Redraw();
}

void TSheetPreview::Follow(const TDruckenPage &page)
{
    const TCalibrationGroup &calibration = *page.gbDruckbereich;
    for (QToolButton *button : {calibration.BtnDruckPosUp, calibration.BtnDruckPosDown, calibration.BtnDruckPosLeft,
                                calibration.BtnDruckPosRight, calibration.BtnDruckPosCenter})
        connect(button, &QToolButton::clicked, this, [this] { Redraw(); });
    connect(&calibration, &TCalibrationGroup::OffsetsTyped, this, [this] { Redraw(); });
    // The pass being corrected is the one to look at.
    connect(&calibration, &TCalibrationGroup::SideChanged, this,
            [this, &calibration] { ShowSide(calibration.Side()); });
    // The printer's own correction comes with it.
    connect(page.gbDrucker->cbDrucker, &QComboBox::activated, this, [this] { Redraw(); });
}

void TSheetPreview::Redraw()
{
    const TBogenlayout &sheet = FDocument.Bogenlayout();
    const QSizeF paper(sheet.SheetWidth, sheet.SheetHeight);
    // The view is refitted only when the paper size changed, so a redraw keeps the user's zoom
    // otherwise.
    if (paper != FPaper) {
        FPaper = paper;
        Vorschau->SetWorldWidth(sheet.SheetWidth);
        Vorschau->SetWorldHeight(sheet.SheetHeight);
        Vorschau->SetTemplateWidth(sheet.SheetWidth);
        Vorschau->SetTemplateHeight(sheet.SheetHeight);
        Vorschau->FitAll();
    }
    // A card that became one-sided has no back page any more.
    SetPageIndex(FPageIndex);
}

void TSheetPreview::TextsChanged()
{
    ShowPageLabel();
}

// The test page is shown alone; a two-sided card gives front then back, e.g. {Front, Back}.
QList<TSheetPreview::TPage> TSheetPreview::Pages() const
{
    if (chTestseite->isChecked())
        return {TPage::Test};
    if (FDocument.MitRueckseite())
        return {TPage::Front, TPage::Back};
    return {TPage::Front};
}

void TSheetPreview::SetPageIndex(int index)
{
    // The list always has at least one page, so the upper bound is never negative; with two pages,
    // 2 becomes 1 and -1 becomes 0.
    FPageIndex = std::clamp(index, 0, int(Pages().size()) - 1);
    ShowPageLabel();
    Vorschau->viewport()->update();
}

void TSheetPreview::ShowSide(TPrintSide side)
{
    // The test page carries the fronts' correction and stays for them.
    if (side == TPrintSide::Back) {
        if (!FDocument.MitRueckseite())
            return;
        // Unchecking the test page resets the index to 0 through its signal, and the next line
        // then picks the back.
        chTestseite->setChecked(false);
        SetPageIndex(int(Pages().indexOf(TPage::Back)));
    } else if (CurrentPage() == TPage::Back) {
        SetPageIndex(int(Pages().indexOf(TPage::Front)));
    }
}

void TSheetPreview::DrawPage(TScaleCanvas &canvas, TPage page) const
{
    const TBogenlayout &sheet = FDocument.Bogenlayout();
    canvas.SetBrushColor(Qt::white);
    canvas.SetPenColor(PaperEdgeColor);
    canvas.SetPenWidth(0);
    // The paper outline is drawn before any offset is applied, so it stays in place.
    canvas.Rectangle(0, 0, sheet.SheetWidth, sheet.SheetHeight);
    // Where the perforation is, whatever the correction does to the print.
    canvas.SetBrushStyle(Qt::NoBrush);
    canvas.SetPenColor(SlotColor);
    for (int row = 0; row < sheet.Rows; ++row) {
        for (int column = 0; column < sheet.Columns; ++column) {
            const TSinglePoint slot = sheet.SlotOrigin(column, row);
            canvas.Rectangle(slot.X, slot.Y, slot.X + sheet.CardWidth, slot.Y + sheet.CardHeight);
        }
    }
    canvas.SetBrushStyle(Qt::SolidPattern);
    canvas.SetPenColor(Qt::black);

    // The test page and the front both use the front correction; only the back page uses the
    // back's.
    const TPrintOffsets &offsets = FCorrection.Of(page == TPage::Back ? TPrintSide::Back : TPrintSide::Front);
    canvas.SetOffsetX(canvas.OffsetX() + offsets.X);
    canvas.SetOffsetY(canvas.OffsetY() + offsets.Y);
    // One code for every card of the sheet.
    const TPrintView view(DocumentQRCode(FDocument));
    if (page == TPage::Test)
        view.DrawTestSheet(canvas, FDocument);
    else
        view.DrawSheet(canvas, FDocument, page == TPage::Back);
}

TSheetPreview::TPage TSheetPreview::CurrentPage() const
{
    // The card may have lost its back since the page was chosen.
    const QList<TPage> pages = Pages();
    // Clamped again, so a stale index still gives a valid page.
    return pages.at(std::min(FPageIndex, int(pages.size()) - 1));
}

void TSheetPreview::ShowPageLabel()
{
    const QList<TPage> pages = Pages();
    const TPage page = CurrentPage();
    QString side = GetDefaultText(QStringLiteral("ID_TESTSEITE"));
    if (page == TPage::Front)
        side = GetSectionText(QStringLiteral("TMaster"), QStringLiteral("Vorderseite"));
    else if (page == TPage::Back)
        side = GetSectionText(QStringLiteral("TMaster"), QString::fromUtf8("Rückseite"));
    // With German texts, the back of a two-sided card reads "Rückseite – Seite 2 von 2".
    lblSeite->setText(FormatDefaultText(QStringLiteral("ID_BOGENSEITE"), {side, FPageIndex + 1, int(pages.size())}));
    // The arrow that reached the end hands the focus to the other one, so
    // that the keyboard stays in the preview.
    const bool focused = BtnSeiteZurueck->hasFocus() || BtnSeiteWeiter->hasFocus();
    BtnSeiteZurueck->setEnabled(FPageIndex > 0);
    BtnSeiteWeiter->setEnabled(FPageIndex + 1 < pages.size());
    // Moving from page 1 to page 2 of two with the next arrow disables that arrow, so the focus
    // moves to the previous arrow; with a single page both arrows are disabled and the focus stays
    // where it is.
    if (focused && !BtnSeiteZurueck->hasFocus() && !BtnSeiteWeiter->hasFocus()) {
        QToolButton *other = BtnSeiteZurueck->isEnabled() ? BtnSeiteZurueck : BtnSeiteWeiter;
        if (other->isEnabled())
            other->setFocus(Qt::OtherFocusReason);
    }
}
