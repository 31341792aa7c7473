#pragma once

#include "print/uPrintJob.h"
#include "print/uPrintOffsets.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QStatusBar;
class QWidget;
class TDocument;
class TDruckenPage;
class THelpWindow;
class TJobReport;
class TProgress;

// What the page "Drucken" does: the printer choice, the number of sheets, the
// test page and the print-position calibration of the fronts and the backs,
// and the print job itself.
// It wires the page's controls when it is made; the window's controls given
// as locked are disabled with the page's while a job prints. How a job ended
// is said in the window's status bar.
class TPrintPage : public QObject, private TPrintJobUi
{
public:
    TPrintPage(TDruckenPage &page, std::initializer_list<QWidget *> locked, TDocument &document,
               THelpWindow &assistant, QStatusBar &statusBar, QWidget *window);
    ~TPrintPage() override;

    // Entering the page: printer description, offsets and sheet count.
    void Enter();
    // After a language switch.
    void TextsChanged();

    void PrintCards();
    void BtnTestseiteDruckenClick();
    // The sheets of the page into a PDF file chosen in a save dialog, as the
    // PDF printer prints them but without the prompts for the printer.
    void ExportPdf();

    const TPrintCorrection &Correction() const { return FCorrection; }

private:
    void BtnDruckpositionAnpassenClick();
    void MoveOffsets(TOffsetMove move);
    // The chosen pass's new offsets, stored for the printer.
    void SetOffsets(const TPrintOffsets &offsets);
    void LoadPrintOffsets();
    void ShowPrintOffsets();
    void seAnzahlChange();
    void cbDruckerChange(int index);
    void BtnEigenschaftenClick();
    void ShowPrinterInfo();
    // One print action on the printer of the page, reported when it printed.
    void RunJob(TPrintResult (TPrintJob::*action)());
    // Runs a print action into a file or onto a printer: a refusal is shown,
    // not thrown on, and a stop by the user said in the status bar.
    TPrintResult Run(bool file, const std::function<TPrintResult()> &action);

    void EnableControls(bool enabled) override;
    void SetBusy(bool busy) override;
    bool PageProgress(int page, int count) override;
    void EndProgress() override;
    void ShowAssistantPicture(int number) override;

    TDruckenPage &FPage;
    std::vector<QWidget *> FLocked;
    TDocument &FDocument;
    THelpWindow &FAssistant;
    QWidget *FWindow;
    TPrintCorrection FCorrection;
    TJobReport *FReport;
    // Pages of a file alternate front and back; a printer's are sheets.
    bool FFileJob = false;
    std::unique_ptr<TProgress> FProgress;
};
