/*
 * Wraps a QPrinter held by reference and chooses between system printers and a built-in PDF
 * printer. The PDF printer is recognised by the QPrinter's output format, not by its name. Paper
 * size and orientation are kept across printer changes. SetPrinterName records whether the
 * previous printer had valid settings, so a later CarryOverPaperSettings can apply them over the
 * new printer's defaults. Printer info, port and copy limits come from CUPS for system printers.
 * PrepareJob sets the PDF output file before a job. PrinterSupport() supplies a shared instance
 * that is deleted when the application object goes away.
 */
#include "print/uPrinterSupport.h"

#include "print/uCupsQuery.h"
#include "print/uPrintTexts.h"
#include "support/uDialogService.h"
#include "support/uLastFolders.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

TPrinterSupport::TPrinterSupport(QPrinter &printer) : FPrinter(printer)
{
    RegisterPrintTexts();
}

QStringList TPrinterSupport::PrinterNames()
{
    // A system printer called "PDF" would share our PDF printer's settings
    // key; ours does the same job, so it takes the name.
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.removeAll(QLatin1String(PdfPrinterName));
    // Appended after the removal, so the PDF printer appears exactly once and always last.
    names << QLatin1String(PdfPrinterName);
    return names;
}

void TPrinterSupport::SetPrinterName(const QString &name)
{
    FPrinterChanged = true;
    // Taken before switching, because after the switch the printer's validity describes the new
    // device, not the one whose paper settings are still in use.
    FPreviousHadSettings = HasDeviceSettings();
    const TPaperSettings kept = PaperSettings();
    if (name == QLatin1String(PdfPrinterName)) {
        FPrinter.setOutputFormat(QPrinter::PdfFormat);
    } else {
        // Clearing the file name first turns off file output left over from the PDF printer.
        FPrinter.setOutputFileName(QString());
        FPrinter.setOutputFormat(QPrinter::NativeFormat);
        FPrinter.setPrinterName(name);
    }
    // Changing the printer alone does not touch the settings in use.
    ApplyPaperSettings(kept);
}

bool TPrinterSupport::IsPdfPrinter() const
{
    return FPrinter.outputFormat() == QPrinter::PdfFormat;
}

bool TPrinterSupport::PrepareJob(const QString &proposedName)
{
    // Native printers need nothing. The PDF printer uses the preset file name or asks for one, and
    // cancelling the dialog cancels the job.
    if (!IsPdfPrinter())
        return true;
    QString fileName = FPdfFileName;
    if (fileName.isEmpty()) {
        TFileDialogRequest request;
        request.Title = PrintText(QStringLiteral("ID_PDFDRUCKEN"));
        request.Filter = PrintText(QStringLiteral("ID_PDFDATEIEN")) + QStringLiteral(" (*.pdf)");
        request.DefaultSuffix = QStringLiteral("pdf");
        request.FileName = proposedName;
        fileName = ChooseFileToSave(TFileKind::Pdf, request);
        if (fileName.isEmpty())
            return false;
    }
    FPrinter.setOutputFileName(fileName);
    return true;
}

void TPrinterSupport::CarryOverPaperSettings()
{
    // The settings in use are still the previous printer's.
    const bool hadSettings = FPrinterChanged ? FPreviousHadSettings : HasDeviceSettings();
    const TPaperSettings previous =
        hadSettings ? PaperSettings() : TPaperSettings{QPageLayout::Portrait, QPageSize(QPageSize::A4)};
    FPrinterChanged = false;
    LoadDefaultSettings();
    if (HasDeviceSettings())
        ApplyPaperSettings(previous);
}

bool TPrinterSupport::ShowProperties(QWidget *parent)
{
    if (!HasDeviceSettings())
        throw EPrinterError(PrintText(QStringLiteral("ID_KEINTREIBER")).toStdString());
    // Without properties, or when the system no longer knows the printer, no dialog is shown and
    // nothing changes.
    if (!HasProperties() || QPrinterInfo::printerInfo(FPrinter.printerName()).isNull())
        return false;
    const TPaperSettings before = PaperSettings();
    QPageSetupDialog dialog(&FPrinter, parent);
    if (dialog.exec() == QDialog::Accepted)
        return true;
    // Cancelling the dialog puts back the paper settings it may already have changed.
    ApplyPaperSettings(before);
    return false;
}

void TPrinterSupport::GetPrinterInfo(TPrinterInfo &info) const
{
    if (IsPdfPrinter()) {
        info = TPrinterInfo();
        info.PrinterName = QLatin1String(PdfPrinterName);
        info.PortName = GetPortName();
        info.DriverName = QStringLiteral("Tessaro PDF");
        info.Comment = PrintText(QStringLiteral("ID_PDFKOMMENTAR"));
        info.Datatype = QStringLiteral("application/pdf");
        return;
    }
    const auto description = Cups::DescribePrinter(FPrinter.printerName());
    // With no CUPS description, the caller's info stays as it was.
    if (!description)
        return;
    info = TPrinterInfo();
    info.ServerName = description->Server;
    info.PrinterName = description->Name;
    info.ShareName = description->ShareName;
    info.PortName = description->DeviceUri;
    info.DriverName = description->MakeAndModel;
    info.Comment = description->Info;
    info.Location = description->Location;
    info.SepFile = description->JobSheets;
    info.Datatype = description->DocumentFormat;
}

QString TPrinterSupport::GetDeviceName() const
{
    return IsPdfPrinter() ? QString::fromLatin1(PdfPrinterName) : FPrinter.printerName();
}

QString TPrinterSupport::GetPortName() const
{
    if (IsPdfPrinter())
        return FPrinter.outputFileName();
    const auto description = Cups::DescribePrinter(FPrinter.printerName());
    return description ? description->DeviceUri : QString();
}

int TPrinterSupport::GetMaxCopies() const
{
    // Every sheet becomes a page of its own in the file.
    if (IsPdfPrinter())
        return 1;
    return Cups::MaxCopies(FPrinter.printerName());
}

void TPrinterSupport::SetCopies(quint16 count)
{
    // The copy count cannot change on an active printer; TCopiesScope relies on this being the
    // only refusal.
    if (FPrinter.printerState() == QPrinter::Active)
        throw EPrinterError(PrintText(QStringLiteral("ID_KOPIENIMDRUCK")).toStdString());
    if (!HasDeviceSettings())
        return;
    // A count of 0 is raised to 1.
    FPrinter.setCopyCount(qMax<int>(1, count));
}

QString TPrinterSupport::GetDeviceKeyName() const
{
    return DeviceKeyName(GetDeviceName());
}

QString TPrinterSupport::DeviceKeyName(const QString &deviceName)
{
    // Removes every pair of backslashes. For example, a device name \\srv\lp gives the key srv\lp.
    return QString(deviceName).remove(QStringLiteral("\\\\"));
}

bool TPrinterSupport::HasDeviceSettings() const
{
    return FPrinter.isValid();
}

TPrinterSupport::TPaperSettings TPrinterSupport::PaperSettings() const
{
    return {FPrinter.pageLayout().orientation(), FPrinter.pageLayout().pageSize()};
}

void TPrinterSupport::ApplyPaperSettings(const TPaperSettings &settings)
{
    FPrinter.setPageSize(settings.PageSize);
    FPrinter.setPageOrientation(settings.Orientation);
}

void TPrinterSupport::LoadDefaultSettings()
{
    // A4 portrait with one copy, unless a known system printer reports a valid default page size;
    // the PDF printer always starts at A4.
    QPageSize pageSize(QPageSize::A4);
    if (!IsPdfPrinter()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(FPrinter.printerName());
        if (!info.isNull() && info.defaultPageSize().isValid())
            pageSize = info.defaultPageSize();
    }
    FPrinter.setPageSize(pageSize);
    FPrinter.setPageOrientation(QPageLayout::Portrait);
    FPrinter.setCopyCount(1);
}

TPrinterSupport &PrinterSupport()
{
    // Freed with the application object, before Qt's print support goes away.
    static TPrinterSupport *support = [] {
        // Both objects are created once on first use. The post routine deletes the support before
        // the printer it references, taking the printer's address first since the support object
        // is gone afterwards.
        auto *printer = new QPrinter(QPrinter::HighResolution);
        auto *instance = new TPrinterSupport(*printer);
        qAddPostRoutine([] {
            QPrinter *owned = &support->Printer();
            delete support;
            delete owned;
        });
        return instance;
    }();
    return *support;
}
