/*
 * Runs the print page: it wires the page's controls, keeps the current printer's print correction
 * in FCorrection and runs print jobs and PDF exports through TPrintJob and TPdfExport, passing
 * itself as the job's TPrintJobUi. Each job takes the same route: PrintCards, the test page button
 * or ExportPdf reach Run, which clears the status bar report, records in FFileJob whether a file
 * is written and catches a job that throws. While a job runs, its callbacks here lock the
 * controls, set the wait cursor and drive a progress dialog made on the first page. Offsets are
 * stored per printer key name, so every printer change and offset change reloads FCorrection
 * before it is shown or used.
 */
#include "ui/uPrintPage.h"

#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "print/uPdfExport.h"
#include "print/uPrintTexts.h"
#include "print/uPrinterSupport.h"
#include "print/uPrinterTarget.h"
#include "support/uDialogService.h"
#include "ui/FHelpWindow.h"
#include "ui/uDruckenPage.h"
#include "ui/uJobReport.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Menu commands that must not run while a job prints.
constexpr const char *LockedMenuItems[] = {"mnuDateiNeu", "mnuDateiOeffnen", "mnuDateiSpeichern",
                                           "mnuDateiSpeichernUnter", "mnuDateiBeenden"};

} // namespace

// FReport is made here from the status bar and is told the outcome of each job Run finishes.
TPrintPage::TPrintPage(TDruckenPage &page, std::initializer_list<QWidget *> locked, TDocument &document,
                       THelpWindow &assistant, QStatusBar &statusBar, QWidget *window)
    : QObject(window)
    , FPage(page)
    , FLocked(locked)
    , FDocument(document)
    , FAssistant(assistant)
    , FWindow(window)
    , FReport(new TJobReport(statusBar))
{
    // The print and PDF texts are registered before any control can start a job that looks them
    // up.
    RegisterPrintTexts();
    TPdfExport::RegisterTexts();
    const TCalibrationGroup &calibration = *FPage.gbDruckbereich;
    connect(calibration.BtnTestseiteDrucken, &QPushButton::clicked, this, [this] { BtnTestseiteDruckenClick(); });
    connect(calibration.BtnDruckpositionAnpassen, &QPushButton::clicked, this,
            [this] { BtnDruckpositionAnpassenClick(); });
    // Each arrow button paired with the move it makes, so one loop connects all five.
    const std::pair<QToolButton *, TOffsetMove> moves[] = {
        {calibration.BtnDruckPosUp, TOffsetMove::Up},       {calibration.BtnDruckPosDown, TOffsetMove::Down},
        {calibration.BtnDruckPosLeft, TOffsetMove::Left},   {calibration.BtnDruckPosRight, TOffsetMove::Right},
        {calibration.BtnDruckPosCenter, TOffsetMove::Center}};
    for (const auto &[button, move] : moves)
        connect(button, &QToolButton::clicked, this, [this, move = move] { MoveOffsets(move); });
    connect(&calibration, &TCalibrationGroup::SideChanged, this, [this] { ShowPrintOffsets(); });
    connect(&calibration, &TCalibrationGroup::OffsetsTyped, this,
            [this](const TPrintOffsets &offsets) { SetOffsets(offsets); });
    connect(FPage.seAnzahl, &QSpinBox::valueChanged, this, [this] { seAnzahlChange(); });
    connect(FPage.gbDrucker->cbDrucker, &QComboBox::activated, this, [this](int index) { cbDruckerChange(index); });
    connect(FPage.gbDrucker->BtnEigenschaften, &QPushButton::clicked, this, [this] { BtnEigenschaftenClick(); });
}

TPrintPage::~TPrintPage() = default;

// The printer info comes first; the offsets and sheet count then follow whatever printer is
// current.
void TPrintPage::Enter()
{
    ShowPrinterInfo();
    LoadPrintOffsets();
    seAnzahlChange();
}

void TPrintPage::TextsChanged()
{
    FReport->TextsChanged();
    seAnzahlChange();
    ShowPrintOffsets();
    // The PDF printer's description is one of the program's texts; entering
    // the page shows it anew anyway.
    if (FPage.isVisible())
        ShowPrinterInfo();
}

void TPrintPage::PrintCards()
{
    RunJob(nullptr);
}

void TPrintPage::BtnTestseiteDruckenClick()
{
    RunJob(&TPrintJob::PrintTestSheet);
}

void TPrintPage::ExportPdf()
{
    const QString path = TPdfExport::ChooseFile(FDocument);
    if (path.isEmpty())
        return;
    TPdfExport pdf(path);
    // Passing true makes the progress dialog use the PDF texts; only a fully written file is
    // reported as saved.
    if (Run(true, [&] { return pdf.PrintCards(FDocument, FPage.seAnzahl->value(), *this); }) == TPrintResult::Printed)
        FReport->Saved(path);
}

void TPrintPage::RunJob(TPrintResult (TPrintJob::*action)())
{
    TPrinterSupport &support = PrinterSupport();
    // The proposed file name comes from the document, so a PDF printer's save prompt can offer it.
    TPrinterTarget target(support, TPdfExport::ProposedName(FDocument));
    TPrintJob job(FDocument, target, *this, FCorrection);
    // The count is read once, so the job and the report below always use the same number of
    // sheets.
    const int sheets = FPage.seAnzahl->value();
    // A null action prints the cards; otherwise the member pointer runs on this job, as the test
    // page button does.
    if (Run(support.IsPdfPrinter(), [&] { return action ? (job.*action)() : job.PrintCards(sheets); })
        != TPrintResult::Printed)
        return;
    // A PDF printer always reports the saved file, even for the test page; a real printer reports
    // either the test page or the sheets, e.g. Printed("X", 3) after three sheets on printer "X".
    if (support.IsPdfPrinter())
        FReport->Saved(support.Printer().outputFileName());
    else if (action)
        FReport->TestPagePrinted(support.GetDeviceName());
    else
        FReport->Printed(support.GetDeviceName(), sheets);
}

TPrintResult TPrintPage::Run(bool file, const std::function<TPrintResult()> &action)
{
    // The previous outcome is cleared first, so it cannot stay visible during a new job that then
    // fails.
    FReport->Clear();
    // Set before the action, because PageProgress reads it to choose the PDF or printer texts.
    FFileJob = file;
    // Stays Cancelled when the action throws, so the caller reports nothing.
    TPrintResult result = TPrintResult::Cancelled;
    try {
        result = action();
    } catch (const std::exception &error) {
        // A job that failed half-way must not leave its progress standing.
        FProgress.reset();
        // Only std::exception is caught here; anything else leaves Run uncaught.
        ShowMessageBox(TMsgDlgType::Error, QString::fromStdString(error.what()));
    }
    if (result == TPrintResult::Aborted)
        FReport->Aborted(file);
    return result;
}

void TPrintPage::BtnDruckpositionAnpassenClick()
{
    TCalibrationGroup &calibration = *FPage.gbDruckbereich;
    calibration.SetOpen(!calibration.IsOpen());
}

void TPrintPage::MoveOffsets(TOffsetMove move)
{
    // The stored offsets for this printer and the chosen side move first; reloading then refreshes
    // FCorrection and the controls.
    MoveStoredPrintOffsets(PrinterSupport().GetDeviceKeyName(), move, FPage.gbDruckbereich->Side());
    LoadPrintOffsets();
}

void TPrintPage::SetOffsets(const TPrintOffsets &offsets)
{
    SavePrintOffsets(PrinterSupport().GetDeviceKeyName(), offsets, FPage.gbDruckbereich->Side());
    // Read back: backs never set follow a change of the fronts.
    LoadPrintOffsets();
}

void TPrintPage::LoadPrintOffsets()
{
    // Loads the whole correction, fronts and backs, for the current printer's key name.
    FCorrection = LoadPrintCorrection(PrinterSupport().GetDeviceKeyName());
    ShowPrintOffsets();
}

void TPrintPage::ShowPrintOffsets()
{
    TCalibrationGroup &calibration = *FPage.gbDruckbereich;
    const TPrintOffsets &offsets = FCorrection.Of(calibration.Side());
    // The :: prefix calls the free function that formats the offsets, not this member of the same
    // name.
    calibration.ShowOffsets(offsets, ::ShowPrintOffsets(offsets));
}

void TPrintPage::seAnzahlChange()
{
    FPage.labAnzahl->setText(CardCountText(FDocument.Bogenlayout(), FPage.seAnzahl->value()));
}

void TPrintPage::cbDruckerChange(int index)
{
    TPrinterSupport &support = PrinterSupport();
    // The printer is chosen by the item's text, so the combo items must be the printer names.
    support.SetPrinterName(FPage.gbDrucker->cbDrucker->itemText(index));
    support.CarryOverPaperSettings();
    ShowPrinterInfo();
    // Offsets are kept per printer, so a new printer needs its own correction loaded.
    LoadPrintOffsets();
}

void TPrintPage::BtnEigenschaftenClick()
{
    try {
        PrinterSupport().ShowProperties(FWindow);
    } catch (const EPrinterError &error) {
        // Only EPrinterError is shown; other exceptions leave this handler uncaught.
        ShowMessageBox(TMsgDlgType::Error, QString::fromStdString(error.what()));
    }
}

void TPrintPage::ShowPrinterInfo()
{
    TPrinterInfo info;
    PrinterSupport().GetPrinterInfo(info);
    FPage.gbDrucker->ShowDescription(info.Location, info.Comment);
    // No dialog whose answers the printer would not use.
    FPage.gbDrucker->BtnEigenschaften->setEnabled(PrinterSupport().HasProperties());
}

void TPrintPage::EnableControls(bool enabled)
{
    const TPrinterGroup &printer = *FPage.gbDrucker;
    const TCalibrationGroup &calibration = *FPage.gbDruckbereich;
    for (QWidget *control : FLocked)
        control->setEnabled(enabled);
    // When controls are re-enabled, this button also depends on HasProperties, so ending a job
    // does not switch on a button that ShowPrinterInfo turned off.
    printer.BtnEigenschaften->setEnabled(enabled && PrinterSupport().HasProperties());
    for (QWidget *control : std::initializer_list<QWidget *>{
             printer.cbDrucker, FPage.seAnzahl, calibration.BtnTestseiteDrucken,
             calibration.BtnDruckpositionAnpassen, calibration.BtnDruckPosLeft, calibration.BtnDruckPosUp,
             calibration.BtnDruckPosRight, calibration.BtnDruckPosDown, calibration.BtnDruckPosCenter,
             calibration.rbDruckPosVorderseite, calibration.rbDruckPosRueckseite, calibration.seDruckPosX,
             calibration.seDruckPosY})
        control->setEnabled(enabled);
    // Menu actions are found by object name on every call; a name with no matching action is
    // skipped.
    for (const char *name : LockedMenuItems)
        if (auto *item = FWindow->findChild<QAction *>(QLatin1String(name)))
            item->setEnabled(enabled);
}

void TPrintPage::SetBusy(bool busy)
{
    // Qt stacks override cursors, so each busy call needs exactly one matching call that is not
    // busy.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool TPrintPage::PageProgress(int page, int count)
{
    // The dialog is made on the first page report, once the page count is known, and lasts until
    // EndProgress or a failed job resets it.
    if (!FProgress)
        FProgress = Dialogs().BeginProgress(
            FWindow, PrintText(FFileJob ? QStringLiteral("ID_PDFEXPORT") : QStringLiteral("ID_PROGRAMMNAME")), count);
    // Pages arrive counted from 1 and steps from 0: page 1 of 4 becomes Step(0, …) with the text
    // filled in with 1 and 4. Step's result goes back to the job unchanged.
    return FProgress->Step(page - 1, FormatPrintText(FFileJob ? QStringLiteral("ID_PDFFORTSCHRITT")
                                                              : QStringLiteral("ID_DRUCKFORTSCHRITT"),
                                                     {page, count}));
}

void TPrintPage::EndProgress()
{
    FProgress.reset();
}

void TPrintPage::ShowAssistantPicture(int number)
{
    FAssistant.ShowPicture(number);
}
