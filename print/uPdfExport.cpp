/*
 * Writes a print job into a PDF file. The constructor points a high-resolution QPrinter, through
 * TPrinterSupport, at the PDF printer and a file name chosen beforehand. PrintCards runs a
 * TPrintJob on that printer, using the print correction stored under the PDF device's key.
 * ProposedName and ChooseFile build the save dialog that supplies the file name, and ProposedName
 * registers the texts it reads itself.
 */
#include "print/uPdfExport.h"

#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/uPrintTexts.h"
#include "print/uPrinterTarget.h"
#include "support/uDialogService.h"
#include "support/uLastFolders.h"

#include <QFileInfo>

namespace {

const QString PdfSuffix = QStringLiteral("pdf");

} // namespace

void TPdfExport::RegisterTexts()
{
    const QString section = QLatin1String(PrintTextSection);
    RegisterSectionDefault(section, QStringLiteral("ID_PDFEXPORT"), QStringLiteral("Als PDF exportieren"));
    RegisterSectionDefault(section, QStringLiteral("ID_PDFEXPORTDATEIEN"), QStringLiteral("PDF-Dokumente"));
    RegisterSectionDefault(section, QStringLiteral("ID_PDFNAME"), QStringLiteral("Visitenkarten"));
    RegisterSectionDefault(section, QStringLiteral("ID_PDFFORTSCHRITT"), QStringLiteral("Seite %d von %d wird gespeichert"));
}

QString TPdfExport::ProposedName(const TDocument &document)
{
    RegisterTexts();
    // Only the last suffix is dropped, so "Müller.v2.tsx" proposes "Müller.v2.pdf". A card never
    // saved has an empty file name and falls through to the name on the card.
    QString name = SafeFileName(QFileInfo(document.FileName()).completeBaseName());
    if (name.isEmpty())
        name = SafeFileName(document.Name());
    if (name.isEmpty())
        name = SafeFileName(PrintText(QStringLiteral("ID_PDFNAME")));
    return name + QLatin1Char('.') + PdfSuffix;
}

QString TPdfExport::ChooseFile(const TDocument &document)
{
    TFileDialogRequest request;
    request.Title = PrintText(QStringLiteral("ID_PDFEXPORT"));
    request.Filter = PrintText(QStringLiteral("ID_PDFEXPORTDATEIEN")) + QStringLiteral(" (*.pdf)");
    request.DefaultSuffix = PdfSuffix;
    request.OverwritePrompt = true;
    request.FileName = ProposedName(document);
    QString path = ChooseFileToSave(TFileKind::Pdf, request);
    // Only a name with no suffix at all gets ".pdf": "karten" becomes "karten.pdf", but
    // "karten.v2" is kept as it is.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + PdfSuffix;
    return path;
}

// FSupport keeps a reference to FPrinter, so FPrinter must be constructed first; its declaration
// before FSupport guarantees that.
TPdfExport::TPdfExport(const QString &fileName) : FPrinter(QPrinter::HighResolution), FSupport(FPrinter)
{
    FSupport.SetPrinterName(QLatin1String(PdfPrinterName));
    FSupport.SetPdfFileName(fileName);
}

TPrintResult TPdfExport::PrintCards(const TDocument &document, int sheets, TPrintJobUi &ui)
{
    TPrinterTarget target(FSupport);
    TPrintJob job(document, target, ui, LoadPrintCorrection(FSupport.GetDeviceKeyName()));
    // A file job asks nothing, and a back-side pause of zero makes Pause return at once.
    job.SetConfirm(false);
    job.SetBackSidePause(0);
    return job.PrintCards(sheets);
}
