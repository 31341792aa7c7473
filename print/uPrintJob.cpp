/*
 * Runs a card or test-sheet print on a TPrintTarget. PrintCards and PrintTestSheet ask their
 * questions, mark the window busy, build the QR code once and set the copy count. They then hand
 * the sides to PrintSides, which makes one job of fronts, one job alternating fronts and backs for
 * a file, or two jobs with a pause and a prompt between them for a printer. PrintJob opens the
 * target's job, draws each page through DrawPage with that side's offsets, and ends or aborts the
 * job. The scope classes undo UI and copy-count changes on exits by exception too.
 */
#include "print/uPrintJob.h"

#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/uPrintTexts.h"
#include "render/uDefaultView.h"
#include "render/uTextFit.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <cfenv>

namespace {

// The controls stay off and the cursor busy until the action ends, however it ends.
class TBusyScope
{
public:
    // The flag is remembered so the destructor re-enables only controls this scope disabled; the
    // test sheet passes false and leaves them alone.
    TBusyScope(TPrintJobUi &ui, bool disableControls) : FUi(ui), FControls(disableControls)
    {
        if (FControls)
            FUi.EnableControls(false);
        FUi.SetBusy(true);
    }
    ~TBusyScope()
    {
        FUi.SetBusy(false);
        if (FControls)
            FUi.EnableControls(true);
    }
    TBusyScope(const TBusyScope &) = delete;
    TBusyScope &operator=(const TBusyScope &) = delete;

private:
    TPrintJobUi &FUi;
    bool FControls;
};

// The printer's copy count is 1 again after every action, also one that failed.
class TCopiesScope
{
public:
    explicit TCopiesScope(TPrintTarget &target) : FTarget(target) {}
    ~TCopiesScope()
    {
        try {
            // A destructor must not let an exception escape during unwinding, so a refused reset
            // is swallowed.
            FTarget.SetCopies(1);
        } catch (...) {
            // Only refused while a job runs, and every job has ended here.
        }
    }
    TCopiesScope(const TCopiesScope &) = delete;
    TCopiesScope &operator=(const TCopiesScope &) = delete;

private:
    TPrintTarget &FTarget;
};

} // namespace

// Called on both sides of EndJob, so the code after the job runs with the default floating-point
// environment, whatever ending the job left behind.
void RestoreFloatingPointState()
{
    // The default environment is exactly that: no traps, round to nearest.
    std::fesetenv(FE_DFL_ENV);
}

TPrintJob::TPrintJob(const TDocument &document, TPrintTarget &target, TPrintJobUi &ui,
                     const TPrintCorrection &correction)
    : FDocument(document), FTarget(target), FUi(ui), FCorrection(correction)
{
    RegisterPrintTexts();
}

bool TPrintJob::Confirm(const QString &text) const
{
    if (!FConfirm)
        return true;
    return ShowMessageBox(TMsgDlgType::Information, text, mbOK | mbCancel, mbOK) == mbOK;
}

TPrintResult TPrintJob::PrintCards(int sheets)
{
    QStringList question;
    if (!FTarget.IsFile())
        question << FormatPrintCount(QStringLiteral("ID_DRUCK1"), sheets);
    // The user may still print what fits, or go back and shorten the text.
    if (const QString lost = CardFitSentence(FDocument, FDocument.Kartenlayout()); !lost.isEmpty())
        question << lost;
    // With no question there is no dialog at all. With confirmation switched off, Confirm answers
    // OK without showing anything.
    if (!question.isEmpty() && !Confirm(question.join(QStringLiteral("\n\n"))))
        return TPrintResult::Cancelled;
    TBusyScope busy(FUi, true);
    PrepareQRCode();
    TPrintResult result = TPrintResult::Cancelled;
    {
        TCopiesScope copies(FTarget);
        int pages = sheets;
        // When the printer can make the copies itself, one page per side is sent. For example, 10
        // sheets with 999 allowed copies gives copies 10 and 1 page. The PDF printer allows 1
        // copy, so 10 sheets become 10 pages.
        if (sheets < FTarget.GetMaxCopies()) {
            FTarget.SetCopies(sheets);
            pages = 1;
        }
        result = PrintSides(TPage::Front, TPage::Back, pages);
    }
    // Closing comes after the copies scope has already put the count back to 1.
    FTarget.Close();
    // An aborted print still shows the pictures; only a cancelled one skips them.
    if (result != TPrintResult::Cancelled) {
        FUi.ShowAssistantPicture(PictureAfterPrint);
        FUi.ShowAssistantPicture(PictureAdvert);
    }
    return result;
}

TPrintResult TPrintJob::PrintTestSheet()
{
    if (!ConfirmPaper(PrintText(QStringLiteral("ID_TESTDRUCK1"))))
        return TPrintResult::Cancelled;
    TBusyScope busy(FUi, false);
    PrepareQRCode();
    TPrintResult result = TPrintResult::Cancelled;
    {
        TCopiesScope copies(FTarget);
        // Set explicitly, so the test sheet never inherits a count left on the target.
        FTarget.SetCopies(1);
        result = PrintSides(TPage::TestFront, TPage::TestBack, 1);
    }
    FTarget.Close();
    return result;
}

bool TPrintJob::ConfirmPaper(const QString &text) const
{
    return FTarget.IsFile() || Confirm(text);
}

TPrintResult TPrintJob::PrintSides(TPage front, TPage back, int sheets)
{
    // A card without a back prints only fronts. A file gets both sides in one job. A printer gets
    // the backs as a second job after the paper is turned over.
    if (!FDocument.MitRueckseite())
        return PrintJob({front}, sheets);
    if (FTarget.IsFile())
        return PrintJob({front, back}, sheets);
    TPrintResult result = PrintJob({front}, sheets);
    // The backs are offered only when the fronts printed completely. An aborted or cancelled front
    // job is returned unchanged, and a cancelled back job leaves the result at Printed.
    if (result == TPrintResult::Printed) {
        Pause();
        // Declining the backs keeps the fronts printed.
        if (Confirm(PrintText(QStringLiteral("ID_DRUCK2"))) && PrintJob({back}, sheets) == TPrintResult::Aborted)
            result = TPrintResult::Aborted;
    }
    return result;
}

TPrintResult TPrintJob::PrintJob(std::initializer_list<TPage> sides, int sheets)
{
    // The page is the sheet's paper, whatever the printer was set to.
    const TBogenlayout &sheet = FDocument.Bogenlayout();
    FTarget.SetPaperSize(QSizeF(sheet.SheetWidth, sheet.SheetHeight));
    // A job the target will not begin counts as cancelled, with nothing printed.
    if (!FTarget.BeginJob(PrintText(QStringLiteral("ID_PROGRAMMNAME"))))
        return TPrintResult::Cancelled;
    try {
        // Pages cycle through the sides. For example, 3 sheets with {front, back} give 6 pages: F,
        // B, F, B, F, B.
        const int pages = sheets * int(sides.size());
        const bool showProgress = pages > ProgressThreshold;
        for (int i = 0; i < pages; ++i) {
            // Progress appears only above ProgressThreshold pages. Declining at the progress step
            // closes the progress display and aborts the target job, so no partial job is
            // finished.
            if (showProgress && !FUi.PageProgress(i + 1, pages)) {
                FUi.EndProgress();
                FTarget.AbortJob();
                return TPrintResult::Aborted;
            }
            // A new page comes between pages, never before the first, since BeginJob already
            // provides one.
            if (i > 0)
                FTarget.NewPage();
            DrawPage(sides.begin()[std::size_t(i) % sides.size()]);
        }
        if (showProgress)
            FUi.EndProgress();
    } catch (...) {
        // The job is aborted before the exception moves on; the caller's scopes still restore
        // copies and controls.
        FTarget.AbortJob();
        throw;
    }
    RestoreFloatingPointState();
    FTarget.EndJob();
    RestoreFloatingPointState();
    return TPrintResult::Printed;
}

void TPrintJob::DrawPage(TPage page)
{
    TScaleCanvas canvas(FTarget.Painter());
    canvas.SetupForDevice(TScaleDevice::sdPrinter, FTarget.Metrics());
    const bool back = page == TPage::Back || page == TPage::TestBack;
    // Test pages use the same per-side offsets as real sheets, so a test print shows exactly the
    // correction a card print would get.
    const TPrintOffsets &offsets = FCorrection.Of(back ? TPrintSide::Back : TPrintSide::Front);
    canvas.SetOffsetX(offsets.X);
    canvas.SetOffsetY(offsets.Y);
    const TPrintView view(FQRCode);
    if (page == TPage::TestFront || page == TPage::TestBack)
        view.DrawTestSheet(canvas, FDocument, back);
    else
        view.DrawSheet(canvas, FDocument, back);
}

void TPrintJob::PrepareQRCode()
{
    // Built once per action and shared by every page. It is null when the card shows no QR code.
    FQRCode = FDocument.QRCode().Anzeigen ? DocumentQRCode(FDocument) : nullptr;
}

void TPrintJob::Pause() const
{
    if (FBackSidePauseMs <= 0)
        return;
    // Waits with the window painted; clicks and keys wait until the prompt.
    QEventLoop loop;
    QTimer::singleShot(FBackSidePauseMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
