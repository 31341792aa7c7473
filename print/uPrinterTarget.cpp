/*
 * Drives one print job on the printer support's current printer, either through QPrinter to a
 * print queue or, for the PDF printer, through a QPdfWriter into an atomic file. BeginJob picks
 * the path, and a non-null FPdfWriter marks the PDF path for every later call. Painter, Metrics
 * and NewPage serve whichever device began. EndJob finishes a queue job, while a PDF job's file is
 * committed only by Close. AbortJob and the destructor discard a PDF job or stop a queue job still
 * being painted. Failures surface as EPrinterError with texts formatted from the print texts.
 */
#include "print/uPrinterTarget.h"

#include "print/uPrintTexts.h"
#include "locale/uFileErrorText.h"
#include "print/uPrinterSupport.h"
#include "support/uAtomicFile.h"

#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <limits>

namespace {

// The print engine's key for the options it hands to CUPS with the job.
constexpr auto CupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Builds the error for a PDF file that could not be opened or committed, naming the file and the
// reason its error code gives.
EPrinterError CannotWrite(const TAtomicFile &file)
{
    return EPrinterError(
        FormatPrintText(QStringLiteral("ID_PDFNICHTSCHREIBBAR"), {file.FileName(), FileErrorReason(file.Error())})
            .toStdString());
}

// Lists this user's active jobs on the printer (the 1 asks for own jobs only) and cancels and
// purges the held one with the largest id; with held jobs 12 and 15, job 15 goes, and with none,
// nothing is cancelled.
void CancelNewestHeldJob(const QString &printerName)
{
    const QByteArray name = printerName.toUtf8();
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].state == IPP_JSTATE_HELD)
            newest = qMax(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    if (newest > 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), newest, 1);
}

} // namespace

TPrinterTarget::TPrinterTarget(TPrinterSupport &support, const QString &proposedPdfName)
    : FSupport(support), FProposedPdfName(proposedPdfName)
{
}

// A job still open when the target goes away is not completed: a PDF job loses its unfinished
// file, and a queue job being painted is aborted.
TPrinterTarget::~TPrinterTarget()
{
    if (FPdfWriter)
        DiscardPdf();
    else if (FPainter.isActive())
        AbortJob();
}

int TPrinterTarget::GetMaxCopies() const
{
    return FSupport.GetMaxCopies();
}

void TPrinterTarget::SetCopies(int count)
{
    // Clamps to what quint16 holds before narrowing: 0 or a negative count becomes 1, and 70000
    // becomes 65535.
    FSupport.SetCopies(static_cast<quint16>(qBound(1, count, int(std::numeric_limits<quint16>::max()))));
}

void TPrinterTarget::SetPaperSize(const QSizeF &mm)
{
    // Page sizes are portrait; a sheet wider than high is turned.
    const bool landscape = mm.width() > mm.height();
    // For 297 x 210 mm the page size becomes 210 x 297 with landscape orientation; a square sheet
    // stays portrait.
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    QPrinter &printer = FSupport.Printer();
    printer.setPageSize(size);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TPrinterTarget::BeginJob(const QString &title)
{
    if (FSupport.IsPdfPrinter())
        return BeginPdfJob(title);
    // A false from PrepareJob ends the job quietly, without an error.
    if (!FSupport.PrepareJob())
        return false;
    QPrinter &printer = FSupport.Printer();
    // A queue removed since it was chosen would swallow the job without a word.
    if (QPrinterInfo::printerInfo(printer.printerName()).isNull())
        throw EPrinterError(
            FormatPrintText(QStringLiteral("ID_DRUCKERFEHLT"), {FSupport.GetDeviceName()}).toStdString());
    printer.setDocName(title);
    // A painter that will not begin on the printer becomes an error naming the printer's device.
    if (!FPainter.begin(&printer))
        throw EPrinterError(
            FormatPrintText(QStringLiteral("ID_DRUCKERNIMMTNICHTAN"), {FSupport.GetDeviceName()}).toStdString());
    return true;
}

bool TPrinterTarget::BeginPdfJob(const QString &title)
{
    // PrepareJob leaves the chosen path in the printer's output file name, which the atomic file
    // then opens; a cancelled file choice returns false.
    if (!FSupport.PrepareJob(FProposedPdfName))
        return false;
    const QPrinter &printer = FSupport.Printer();
    auto file = std::make_unique<TAtomicFile>(printer.outputFileName());
    if (!file->Open())
        throw CannotWrite(*file);
    auto writer = std::make_unique<QPdfWriter>(&file->Device());
    // The writer takes the printer's resolution and page layout, with zero margins in full-page
    // mode, so pages are laid out as for the printer.
    writer->setResolution(printer.resolution());
    QPageLayout layout = printer.pageLayout();
    if (printer.fullPage())
        layout.setMargins(QMarginsF());
    writer->setPageLayout(layout);
    writer->setTitle(title);
    writer->setCreator(title);
    // The file and writer go into the members before the painter begins, so DiscardPdf can release
    // both when beginning fails.
    FPdfFile = std::move(file);
    FPdfWriter = std::move(writer);
    if (!FPainter.begin(FPdfWriter.get())) {
        DiscardPdf();
        throw EPrinterError(PrintText(QStringLiteral("ID_PDFNICHTANGELEGT")).toStdString());
    }
    return true;
}

// On the PDF path both resolutions are the writer's, and the physical offset is the top-left of
// the paint rectangle, that is the margin in device pixels: 10 mm at 300 dpi gives about (118,
// 118).
TPrinterMetrics TPrinterTarget::Metrics() const
{
    if (!FPdfWriter)
        return PrinterMetricsOf(FSupport.Printer());
    TPrinterMetrics metrics;
    metrics.DpiX = metrics.DpiY = FPdfWriter->resolution();
    metrics.PhysicalOffset = FPdfWriter->pageLayout().paintRectPixels(FPdfWriter->resolution()).topLeft();
    return metrics;
}

void TPrinterTarget::NewPage()
{
    const bool started = FPdfWriter ? FPdfWriter->newPage() : FSupport.Printer().newPage();
    if (!started)
        throw EPrinterError(PrintText(QStringLiteral("ID_KEINENEUESEITE")).toStdString());
}

void TPrinterTarget::EndJob()
{
    // The PDF file takes the chosen name when the action is closed.
    if (FPdfWriter)
        return;
    // A painter end that fails, or a printer left in its error state, both count as a failed
    // print.
    if (!FPainter.end() || FSupport.Printer().printerState() == QPrinter::Error)
        throw EPrinterError(
            FormatPrintText(QStringLiteral("ID_DRUCKFEHLGESCHLAGEN"), {FSupport.GetDeviceName()}).toStdString());
}

void TPrinterTarget::AbortJob()
{
    if (FPdfWriter) {
        DiscardPdf();
        return;
    }
    QPrinter &printer = FSupport.Printer();
    // When abort succeeds, or no painting is under way, nothing is left to cancel.
    if (printer.abort() || !FPainter.isActive())
        return;
    // The print service cannot take back what was drawn, so the rest goes
    // out held and is cancelled at once.
    printer.printEngine()->setProperty(CupsOptionsProperty, QStringList{"job-hold-until", "indefinite"});
    FPainter.end();
    CancelNewestHeldJob(printer.printerName());
}

void TPrinterTarget::Close()
{
    if (!FPdfWriter)
        return;
    FPainter.end();
    FPdfWriter.reset();
    // Moved into a local first, so the member is empty whether the commit succeeds or throws; the
    // writer went before it because it works on the file's device.
    const std::unique_ptr<TAtomicFile> file = std::move(FPdfFile);
    if (!file->Commit())
        throw CannotWrite(*file);
}

bool TPrinterTarget::IsFile() const
{
    return FSupport.IsPdfPrinter();
}

// Releases the writer, then the file, without committing it, so the chosen name does not receive
// the partial document.
void TPrinterTarget::DiscardPdf()
{
    if (FPainter.isActive())
        FPainter.end();
    FPdfWriter.reset();
    FPdfFile.reset();
}
