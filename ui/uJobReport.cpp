/*
 * Shows the outcome of a print or PDF job in a status bar: an elided message label and an open
 * button that appears only after a PDF was saved. Each report stores a function that produces its
 * text, not the text itself, so TextsChanged can render the message again in a new language. Show
 * stores that function and the PDF path, then renders.
 */
#include "ui/uJobReport.h"

#include "locale/ulocalize.h"
#include "print/uPrintTexts.h"
#include "support/uDialogService.h"
#include "ui/uElidedLabel.h"

#include <QPushButton>
#include <QStatusBar>

namespace {

QString ReportText(const char *key)
{
    return PrintText(QLatin1String(key));
}

QString Format(const char *key, const QVariantList &args)
{
    return FormatPrintText(QLatin1String(key), args);
}

} // namespace

// Both widgets and this object belong to the bar. RegisterTexts runs before the first TextsChanged
// looks the texts up.
TJobReport::TJobReport(QStatusBar &bar)
    : QObject(&bar)
    , FMessage(new TElidedLabel(TElidedLabel::ElidePath, &bar))
    , FOpen(new QPushButton(&bar))
{
    RegisterTexts();
    FMessage->setObjectName(QStringLiteral("lblDruckmeldung"));
    FOpen->setObjectName(QStringLiteral("BtnPdfOeffnen"));
    FOpen->setAutoDefault(false);
    FOpen->hide();
    bar.addWidget(FMessage, 1);
    bar.addWidget(FOpen);
    connect(FOpen, &QPushButton::clicked, this, &TJobReport::OpenPdf);
    TextsChanged();
}

void TJobReport::RegisterTexts()
{
    const QString section = QLatin1String(PrintTextSection);
    RegisterSectionDefault(section, QStringLiteral("ID_GEDRUCKT"), QStringLiteral("Auf %s gedruckt, Anzahl Bögen: %d"));
    RegisterSectionDefault(section, QStringLiteral("ID_TESTSEITEGEDRUCKT"), QStringLiteral("Testseite auf %s gedruckt"));
    RegisterSectionDefault(section, QStringLiteral("ID_PDFGESPEICHERT"), QStringLiteral("PDF gespeichert: %s"));
    RegisterSectionDefault(section, QStringLiteral("ID_PDFOEFFNEN"), QStringLiteral("Öffnen"));
    RegisterSectionDefault(section, QStringLiteral("ID_PDFNICHTGEOEFFNET"),
                           QStringLiteral("Für die Datei \"%s\" ist kein Programm zum Öffnen eingerichtet."));
    RegisterSectionDefault(section, QStringLiteral("ID_DRUCKABGEBROCHEN"), QStringLiteral("Druck abgebrochen"));
    RegisterSectionDefault(section, QStringLiteral("ID_PDFABGEBROCHEN"),
                           QStringLiteral("PDF-Export abgebrochen, keine Datei gespeichert"));
}

void TJobReport::Printed(const QString &printer, int sheets)
{
    // The lambda captures by value, so it can run again on a language change after the caller's
    // arguments are gone.
    Show([=] { return Format("ID_GEDRUCKT", {printer, sheets}); }, QString());
}

void TJobReport::TestPagePrinted(const QString &printer)
{
    Show([=] { return Format("ID_TESTSEITEGEDRUCKT", {printer}); }, QString());
}

void TJobReport::Saved(const QString &pdf)
{
    Show([=] { return Format("ID_PDFGESPEICHERT", {pdf}); }, pdf);
}

void TJobReport::Aborted(bool file)
{
    Show([=] { return ReportText(file ? "ID_PDFABGEBROCHEN" : "ID_DRUCKABGEBROCHEN"); }, QString());
}

void TJobReport::Clear()
{
    // A null function makes TextsChanged show an empty message, and the empty path hides the
    // button.
    Show(nullptr, QString());
}

void TJobReport::TextsChanged()
{
    FOpen->setText(ReportText("ID_PDFOEFFNEN"));
    FMessage->SetFullText(FText ? FText() : QString());
}

QString TJobReport::Text() const
{
    return FMessage->FullText();
}

void TJobReport::Show(const std::function<QString()> &text, const QString &pdf)
{
    FText = text;
    FPdf = pdf;
    // The button appears only for a saved PDF; every other report passes an empty path.
    FOpen->setVisible(!FPdf.isEmpty());
    TextsChanged();
}

void TJobReport::OpenPdf()
{
    // If no program is set up to open the file, a warning names it.
    if (!Dialogs().OpenFile(FPdf))
        ShowMessageBox(TMsgDlgType::Warning, Format("ID_PDFNICHTGEOEFFNET", {FPdf}));
}
