/*
 * Keeps the card document and the edit pages in step in both directions. textchange copies every
 * field and memo into the document and redraws the previews. DocumentToControls writes the
 * document back into the controls while FUpdating is set; the change handlers check that flag, so
 * showing a document neither feeds it back nor marks it modified. Card type, sides and sheet
 * changes go through SetKartentyp, SetTwoSided and ReloadLayouts, which reload the layout list and
 * reselect the grid cell. Logo loading and clearing both end by showing the whole document again.
 */
#include "ui/FMaster.h"

#include "locale/ulocalize.h"
#include "model/uDocument.h"
#include "support/uFontCombo.h"
#include "support/uLastFolders.h"
#include "ui/uCardPages.h"
#include "ui/uElidedLabel.h"
#include "ui/uBogenwahl.h"
#include "ui/uQRCodeGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>

#include <exception>

namespace {

// The memo's lines as the document keeps them: a final empty line, where the
// cursor stands after Enter, is no line.
QStringList MemoLines(const QPlainTextEdit *memo)
{
    // Example: "a\nb\n" splits into a, b and an empty string, and the empty last one is dropped,
    // giving two lines. "a\n\n" keeps one empty line. An empty memo gives a single empty string,
    // which is removed, so the list is empty.
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void SetMemoLines(QPlainTextEdit *memo, const QStringList &lines)
{
    // A trailing CR LF is removed first, then the remaining CR LF pairs become plain line breaks,
    // the form the memo edits in.
    QString text = StripTrailingLineBreak(JoinLines(lines));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    memo->setPlainText(text);
}

// Lines as the memo shows them, wrapped lines and the cursor's empty last
// line included.
int ShownLineCount(const QPlainTextEdit *memo)
{
    const QTextDocument *text = memo->document();
    // The cast fails for any layout other than the plain-text one; the blocks are then counted as
    // they are currently laid out.
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(text->documentLayout());
    int count = 0;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        // A block without a layout, or laid out with zero lines, still counts as one line, so
        // empty paragraphs are counted too.
        count += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    return count;
}

} // namespace

QString StripTrailingLineBreak(const QString &text)
{
    // Only a CR LF pair is stripped; a lone LF or CR at the end stays.
    if (text.endsWith(QLatin1String("\r\n")))
        return text.left(text.size() - 2);
    return text;
}

void TMaster::textchange()
{
    // Set while DocumentToControls fills the controls; their change signals must not copy
    // half-filled fields back into the document.
    if (FUpdating)
        return;
    const TEigeneDatenPage &front = *tsEigeneDaten;
    const TRueckseitePage &back = *tsRueckseite;
    // All fields are stored on every change, whichever control fired.
    FDocument->SetTitel(front.edTitel->text());
    FDocument->SetName(front.edName->text());
    FDocument->SetNachname(front.edNachname->text());
    FDocument->SetBeruf(MemoLines(front.meBeruf));
    FDocument->SetFirma(front.edFirma->text());
    FDocument->SetAdresse(MemoLines(front.meAdresse));
    FDocument->SetTelefonFax(MemoLines(front.meTele));
    FDocument->SetBackText1(MemoLines(back.meTextfeld1));
    FDocument->SetBackText2(MemoLines(back.meTextfeld2));
    FDocument->SetKlappTextInnen(MemoLines(front.meExtraText));
    FDocument->SetKlappTextAussen(MemoLines(back.meExtraTextRueckseite));
    // Readability depends on the texts just stored, so it is shown again before redrawing.
    tsLayout->gbQRCode->ShowReadability(*FDocument);
    RedrawPreviews();
}

bool TMaster::LimitMemoLines(QPlainTextEdit *memo, int key, int limit)
{
    // Returns true when the key is to be swallowed: only Return or Enter, and only once the shown
    // count has reached the limit. Example with limit 4: a memo showing 3 lines lets Enter
    // through, giving 4, and the next Enter beeps.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || ShownLineCount(memo) < limit)
        return false;
    QApplication::beep();
    return true;
}

void TMaster::rbStandardkarteClick()
{
    SetKartentyp(TDocument::Standardkarte);
}

void TMaster::rbKlappvisitenkarteClick()
{
    SetKartentyp(TDocument::Klappkarte);
}

void TMaster::SetKartentyp(int kartentyp)
{
    // A document being shown already holds its card type and the sheet it
    // was read with; only the user's own choice puts the type's preset in.
    if (!FUpdating) {
        FDocument->SetKartentyp(kartentyp);
        FDocument->SetModified(true);
    }
    // Runs in both cases, so the sheet group always matches the document's type and sheet.
    tsVisitenkartentyp->gbBogen->ShowSheets(FDocument->Kartentyp(), FDocument->Bogenlayout());
    ShowFoldingGroups();
    // The layout list depends on the card type, so it is reloaded after the type is set.
    ReloadLayouts();
}

void TMaster::BogenGewaehlt(const TBogenlayout &sheet)
{
    FDocument->SetBogenlayout(sheet);
    FDocument->SetModified(true);
    // FitPreview also calls DocumentChanged and redraws the sheet preview for the new sheet.
    FitPreview();
    RedrawPreviews();
}

void TMaster::rbEinseitigClick()
{
    SetTwoSided(false);
    // ReloadLayouts must follow SetTwoSided, because for folding cards the list loaded depends on
    // MitRueckseite.
    ReloadLayouts();
}

void TMaster::rbBeidseitigClick()
{
    SetTwoSided(true);
    ReloadLayouts();
}

void TMaster::SetTwoSided(bool value)
{
    FDocument->SetMitRueckseite(value);
    // The back page's tab is hidden, not removed, so the tab indices stay the same.
    pcMain->setTabVisible(pcMain->indexOf(tsRueckseite), value);
    tsLayout->cbTextZentrierenRueckseite->setVisible(value);
    tsLayout->gbQRCode->ShowDocument(*FDocument);
}

void TMaster::ReloadLayouts()
{
    // The count is taken before the reload; the grid is rearranged only when the number of layouts
    // changes.
    const int count = FDocument->Layouts().Count();
    // Two-sided folding cards are printed landscape only.
    FDocument->LoadLayouts(FDocument->Kartentyp() == TDocument::Klappkarte && FDocument->MitRueckseite());
    if (FDocument->Layouts().Count() != count)
        ArrangeLayoutGrid();
    // A document being shown keeps its own layout, selected at the end of
    // DocumentToControls; the grid's cell would replace it.
    if (!FUpdating)
        ApplyLayoutSelection();
}

void TMaster::LoadLogo(TDIB &logo)
{
    // Every picture type the program reads, also in upper case for the
    // desktop's own dialog, whose patterns heed case.
    QStringList patterns;
    for (const QString &suffix : LogoFileSuffixes())
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    TFileDialogRequest request;
    request.Title = GetText(QStringLiteral("ID_LOGOLADEN"));
    request.Filter = GetText(QStringLiteral("ID_BILDER")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                     + QStringLiteral(");;") + GetText(QStringLiteral("ID_AlleDateien")) + QStringLiteral(" (*)");
    request.DefaultSuffix = QStringLiteral("bmp");
    // An empty path leaves the logo and the document untouched.
    const QString path = ChooseFileToOpen(TFileKind::Logos, request);
    if (!path.isEmpty())
        InsertLogo(logo, path);
}

void TMaster::InsertLogo(TDIB &logo, const QString &path)
{
    try {
        // When ShareLogoFile returns false, the logo is read from the file itself. An exception
        // from either step is shown as an error message.
        if (!FDocument->ShareLogoFile(logo, path))
            logo.LoadFromFile(path);
        if (const QString leftOut = logo.LeftOutText(); !leftOut.isEmpty())
            ShowMessageBox(TMsgDlgType::Warning, leftOut);
    } catch (const std::exception &error) {
        ShowMessageBox(TMsgDlgType::Error, QString::fromUtf8(error.what()));
    }
    // Reached after a success and after an error alike, so the document is marked modified and
    // shown again either way.
    FDocument->SetModified(true);
    DocumentToControls();
    RedrawPreviews();
}

void TMaster::ClearLogo(TDIB &logo)
{
    logo.Clear();
    FDocument->SetModified(true);
    DocumentToControls();
    RedrawPreviews();
}

void TMaster::ShowLogoName(const TDIB &logo, TElidedLabel *label, QPushButton *remove)
{
    // An empty file name means no logo: the label shows the localised "none" text in angle
    // brackets, and the remove button is disabled.
    const bool none = logo.FileName().isEmpty();
    label->SetFullText(none ? QLatin1Char('<') + GetText(QStringLiteral("ID_OHNE")) + QLatin1Char('>')
                            : logo.FileName());
    remove->setEnabled(!none);
}

void TMaster::chLinienClick()
{
    if (FUpdating)
        return;
    FDocument->LinienAnzeigen = tsLayout->chLinien->isChecked();
    FDocument->SetModified(true);
    RedrawPreviews();
}

void TMaster::cbTextZentrierenRueckseiteClick()
{
    if (FUpdating)
        return;
    FDocument->TextZentrierenRueckseite = tsLayout->cbTextZentrierenRueckseite->isChecked();
    FDocument->SetModified(true);
    RedrawPreviews();
}

void TMaster::cbSchriftartChange()
{
    if (FUpdating)
        return;
    FDocument->Fontname = FFontBox->FontName();
    FDocument->SetModified(true);
    RedrawPreviews();
}

void TMaster::gbQRCodeChange()
{
    FDocument->SetQRCode(tsLayout->gbQRCode->Settings());
    tsLayout->gbQRCode->ShowReadability(*FDocument);
    RedrawPreviews();
}

void TMaster::DocumentToControls()
{
    // Every control setter below can fire a change handler, and with this flag set those handlers
    // return early or skip their document writes.
    FUpdating = true;
    // Showing the document is no edit: the controls' setters (the sides
    // above all) must not leave it marked modified.
    struct TUpdateEnd
    {
        bool &Flag;
        TDocument &Document;
        bool Modified;
        QWidget &Window;
        // Runs on every exit from DocumentToControls, including an exception, so the flag is
        // always cleared and the modified state restored.
        ~TUpdateEnd()
        {
            Flag = false;
            Document.SetModified(Modified);
            Window.setWindowModified(Modified);
        }
    } updateEnd{FUpdating, *FDocument, FDocument->Modified(), *this};

    const TDocument &document = *FDocument;
    const TKartentypPage &type = *tsVisitenkartentyp;
    (document.MitRueckseite() ? type.rbBeidseitig : type.rbEinseitig)->setChecked(true);
    // Called directly, so the tabs and the layout page follow the sides whether or not the radio
    // change reaches a handler.
    SetTwoSided(document.MitRueckseite());
    (document.Kartentyp() == TDocument::Klappkarte ? type.rbKlappvisitenkarte : type.rbStandardkarte)
        ->setChecked(true);
    type.gbBogen->ShowSheets(document.Kartentyp(), document.Bogenlayout());

    const TEigeneDatenPage &front = *tsEigeneDaten;
    const TRueckseitePage &back = *tsRueckseite;
    front.edTitel->setText(document.Titel());
    front.edName->setText(document.Name());
    front.edNachname->setText(document.Nachname());
    SetMemoLines(front.meBeruf, document.Beruf());
    front.edFirma->setText(document.Firma());
    SetMemoLines(front.meAdresse, document.Adresse());
    SetMemoLines(front.meTele, document.TelefonFax());
    ShowLogoName(document.Logo, front.lblLogo, front.BtnEntfernen);
    SetMemoLines(front.meExtraText, document.KlappTextInnen());
    SetMemoLines(back.meTextfeld1, document.BackText1());
    SetMemoLines(back.meTextfeld2, document.BackText2());
    ShowLogoName(document.LogoRueckseite, back.lblLogoRueckseite, back.BtnLogoEntfernenRueckseite);
    SetMemoLines(back.meExtraTextRueckseite, document.KlappTextAussen());

    // Runs after all fields are filled, so the document's own layout ends up selected in the grid.
    SelectDocumentLayout();

    const QString program = GetText(QStringLiteral("ID_PROGRAMMNAME"));
    // "[*]" stands where the title marks unsaved changes.
    setWindowTitle((document.FileName().isEmpty()
                        ? program
                        : program + QStringLiteral(" - ") + QFileInfo(document.FileName()).fileName())
                   + QStringLiteral("[*]"));
    // A family that is not installed shows as the one the card is drawn in.
    FFontBox->ShowFont(document.Fontname.isEmpty() ? QStringLiteral("Arial") : document.Fontname);
    tsLayout->chLinien->setChecked(document.LinienAnzeigen);
    tsLayout->cbTextZentrierenRueckseite->setChecked(document.TextZentrierenRueckseite);
    // Last step: the QR code group shows the document with all its texts already in the controls.
    tsLayout->gbQRCode->ShowDocument(document);
}
