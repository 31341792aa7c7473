#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QPushButton;
class QStatusBar;
class TElidedLabel;

// How the window's last print or PDF export ended, said in its status bar
// until the next one; a PDF file written opens from there.
class TJobReport : public QObject
{
    Q_OBJECT

public:
    explicit TJobReport(QStatusBar &bar);

    // Registers the German defaults of the reports; safe to call again.
    static void RegisterTexts();

    void Printed(const QString &printer, int sheets);
    void TestPagePrinted(const QString &printer);
    void Saved(const QString &pdf);
    // Stopped by the user while pages went out: what a file would have been is gone.
    void Aborted(bool file);
    void Clear();
    // After a language switch: the report in the new language.
    void TextsChanged();

    QString Text() const;

private:
    void Show(const std::function<QString()> &text, const QString &pdf);
    void OpenPdf();

    TElidedLabel *FMessage;
    QPushButton *FOpen;
    std::function<QString()> FText;
    QString FPdf;
};
