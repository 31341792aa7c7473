/*
 * Builds four wizard pages: the card type and print layout, the front's personal data, the back's
 * text fields, and the layout gallery with its details. Each page constructor creates its controls
 * inside its panel's contents, groups them in boxes and hands each box to the panel with AddBox;
 * all but the layout page then add an advert. The helpers in the anonymous namespace build the
 * two-column caption forms, the hidden extra-text boxes and the logo box, whose parts the pages
 * copy into their own members. TKartentypPage rebuilds its two format captions whenever the sheet
 * chooser emits BogenGezeigt. TLayoutPage holds a placeholder frame until PlaceFontBox puts the
 * real font box in its grid cell.
 */
#include "ui/uCardPages.h"

#include "locale/ulocalize.h"
#include "model/uBogenkatalog.h"
#include "model/uDocument.h"
#include "ui/uBogenwahl.h"
#include "ui/uDrawGrid.h"
#include "ui/uElidedLabel.h"
#include "ui/uQRCodeGroup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Side of one layout thumbnail cell. It serves as the grid's column width, its row height and its
// minimum height.
constexpr int ThumbnailSize = 145;

// Captions and their fields in two columns; the fields take the width. Each
// caption names its field and its mnemonic leads there. A caption stays one
// line ("E-Mail" and "Textfeld 1" must not break); a row too narrow for both
// puts its caption above the field.
QFormLayout *MakeFields(QGroupBox *box, std::initializer_list<std::pair<QLabel *, QWidget *>> rows)
{
    auto *fields = new QFormLayout(box);
    fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // Line edits and memos stretch to the box's width; fields of fixed size keep their size.
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->setLabelAlignment(Qt::AlignLeft);
    fields->setVerticalSpacing(4);
    // Rows appear top to bottom in the order the caller lists them.
    for (const auto &[label, field] : rows) {
        label->setBuddy(field);
        fields->addRow(label, field);
    }
    // The constructor already installed the layout on the box, so callers may drop the return
    // value, as every page here does.
    return fields;
}

// A box holding one memo; only a folding card shows it.
QGroupBox *MakeExtraTextBox(QWidget *parent, const char *name, const QString &title, const char *memoName,
                            QPlainTextEdit *&memo)
{
    auto *box = MakeControl<QGroupBox>(parent, name, title);
    // memo is an out-parameter, so the page's member pointer is set together with the box.
    memo = MakeMemo(box, memoName, 4);
    (new QVBoxLayout(box))->addWidget(memo);
    // Starts hidden, so a standard card's page shows no empty box.
    box->hide();
    return box;
}

// The logo box of a card face: caption and file name, below them the insert
// and remove buttons.
struct TLogoBox
{
    QGroupBox *Box;
    QLabel *Caption;
    TElidedLabel *File;
    QPushButton *Insert;
    QPushButton *Remove;
};

// The object names come from the caller, so the front and back logo boxes hold the same five
// controls under different names.
TLogoBox MakeLogoBox(QWidget *parent, const char *boxName, const char *captionName, const char *fileName,
                     const char *insertName, const char *removeName)
{
    TLogoBox logo;
    logo.Box = MakeControl<QGroupBox>(parent, boxName, QStringLiteral("Logo"));
    logo.Caption = MakeControl<QLabel>(logo.Box, captionName, QStringLiteral("Firmenlogo:"));
    logo.File = new TElidedLabel(TElidedLabel::ElidePath, logo.Box);
    logo.File->setObjectName(QLatin1String(fileName));
    logo.Insert = MakeButton(logo.Box, insertName, QStringLiteral("&Einfügen"));
    logo.Remove = MakeButton(logo.Box, removeName, QStringLiteral("Entfe&rnen"));
    // Remove starts disabled and Insert enabled; nothing in this helper changes that.
    logo.Remove->setEnabled(false);
    auto *grid = new QGridLayout(logo.Box);
    grid->addWidget(logo.Caption, 0, 0);
    grid->addWidget(logo.File, 0, 1);
    // The file name column takes the spare width; the caption keeps its natural size.
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(logo.Insert);
    buttons->addWidget(logo.Remove);
    // Row 1, column 0, spanning one row and both columns, so the buttons sit under caption and
    // file name.
    grid->addLayout(buttons, 1, 0, 1, 2);
    return logo;
}

} // namespace

TKartentypPage::TKartentypPage()
    : TWizardPage("tsVisitenkartentyp", "panVisitenkartentyp")
{
    QWidget *panel = Panel()->Contents();
    GroupBox3 = MakeControl<QGroupBox>(panel, "GroupBox3", QStringLiteral("Kartentyp"));
    rbStandardkarte = MakeControl<QRadioButton>(GroupBox3, "rbStandardkarte", QStringLiteral("S&tandardkarte"));
    Label7 = MakeWrappedLabel(GroupBox3, "Label7", QStringLiteral("85 x 55 mm, 10 Karten pro Bogen"));
    rbKlappvisitenkarte =
        MakeControl<QRadioButton>(GroupBox3, "rbKlappvisitenkarte", QStringLiteral("&Klappvisitenkarte"));
    Label4 = MakeWrappedLabel(GroupBox3, "Label4", QStringLiteral("170 x 55 mm gefalzt, 5 Karten pro Bogen"));
    // Radio buttons sharing a parent are exclusive in Qt, so this box forms one group. Checking
    // one here means a type is selected from the start.
    rbStandardkarte->setChecked(true);
    auto *types = new QGridLayout(GroupBox3);
    // Each radio spans both columns. Its description sits in column 1, indented by column 0's
    // minimum width of 12.
    types->addWidget(rbStandardkarte, 0, 0, 1, 2);
    types->addWidget(Label7, 1, 1);
    types->addWidget(rbKlappvisitenkarte, 2, 0, 1, 2);
    types->addWidget(Label4, 3, 1);
    types->setColumnMinimumWidth(0, 12);
    types->setColumnStretch(1, 1);
    Panel()->AddBox(GroupBox3);

    GroupBox5 = MakeControl<QGroupBox>(panel, "GroupBox5", QStringLiteral("Drucklayout"));
    rbEinseitig = MakeControl<QRadioButton>(GroupBox5, "rbEinseitig", QStringLiteral("&Einseitig"));
    rbBeidseitig = MakeControl<QRadioButton>(GroupBox5, "rbBeidseitig", QStringLiteral("&Beidseitig"));
    // A separate box gives a second exclusive group, so the side choice does not clear the card
    // type choice.
    rbEinseitig->setChecked(true);
    auto *sides = new QVBoxLayout(GroupBox5);
    sides->addWidget(rbEinseitig);
    sides->addWidget(rbBeidseitig);
    Panel()->AddBox(GroupBox5);

    gbBogen = new TBogenwahl(panel);
    Panel()->AddBox(gbBogen);
    const QString section = QLatin1String(DefaultTextSection);
    // Singular and plural defaults per key. FormatPluralText picks one of them by the card count.
    RegisterPluralDefaults(section, QStringLiteral("ID_KARTENFORMAT"), QStringLiteral("%s x %s mm, %d Karte pro Bogen"),
                           QStringLiteral("%s x %s mm, %d Karten pro Bogen"));
    RegisterPluralDefaults(section, QStringLiteral("ID_KLAPPKARTENFORMAT"),
                           QStringLiteral("%s x %s mm gefalzt, %d Karte pro Bogen"),
                           QStringLiteral("%s x %s mm gefalzt, %d Karten pro Bogen"));
    // Each sheet the chooser shows refreshes both captions.
    connect(gbBogen, &TBogenwahl::BogenGezeigt, this, &TKartentypPage::ShowCardFormats);
    // Runs once at construction with a default sheet. It replaces the fixed captions set above
    // with formatted ones.
    ShowCardFormats(TDocument::Standardkarte, TBogenlayout());

    imgWerbungKartentyp = Panel()->AddAdvert("imgWerbungKartentyp");
}

// Both captions are rebuilt on each call. The shown sheet feeds the caption of the given card
// type, and the other caption gets a default layout of its kind. For example, a Klappkarte sheet
// sets Label4 from that sheet and Label7 from a default TBogenlayout.
void TKartentypPage::ShowCardFormats(int kartentyp, const TBogenlayout &sheet)
{
    const auto format = [](const char *key, const TBogenlayout &shown) {
        // The card count goes in twice: once to choose singular or plural, once as the %d. Width
        // and height fill the two %s through LengthText.
        return FormatPluralText(QLatin1String(DefaultTextSection), QLatin1String(key), shown.Cards(),
                                {LengthText(shown.CardWidth), LengthText(shown.CardHeight), shown.Cards()});
    };
    TBogenlayout standard;
    TBogenlayout folding;
    // The folding default must be set before the assignment below, which may overwrite it with the
    // shown sheet.
    folding.SetFolding();
    (kartentyp == TDocument::Klappkarte ? folding : standard) = sheet;
    Label7->setText(format("ID_KARTENFORMAT", standard));
    Label4->setText(format("ID_KLAPPKARTENFORMAT", folding));
}

TEigeneDatenPage::TEigeneDatenPage()
    : TWizardPage("tsEigeneDaten", "panEigeneDaten")
{
    QWidget *panel = Panel()->Contents();
    gbPersDaten = MakeControl<QGroupBox>(panel, "gbPersDaten", QStringLiteral("Persönliche Daten - Vorderseite"));
    Label10 = MakeControl<QLabel>(gbPersDaten, "Label10", QStringLiteral("&Titel:"));
    edTitel = MakeControl<QLineEdit>(gbPersDaten, "edTitel");
    laName = MakeControl<QLabel>(gbPersDaten, "laName", QStringLiteral("Vor- und &Nachname:"));
    edName = MakeControl<QLineEdit>(gbPersDaten, "edName");
    // Only names whose family name is more than their last word need it.
    laNachname = MakeControl<QLabel>(gbPersDaten, "laNachname", QStringLiteral("Nachna&me (optional):"));
    edNachname = MakeControl<QLineEdit>(gbPersDaten, "edNachname");
    laBeruf = MakeControl<QLabel>(gbPersDaten, "laBeruf", QStringLiteral("&Beruf:"));
    meBeruf = MakeMemo(gbPersDaten, "meBeruf", 3);
    laFirma = MakeControl<QLabel>(gbPersDaten, "laFirma", QStringLiteral("F&irma:"));
    edFirma = MakeControl<QLineEdit>(gbPersDaten, "edFirma");
    laAdresse = MakeControl<QLabel>(gbPersDaten, "laAdresse", QStringLiteral("&Adresse:"));
    meAdresse = MakeMemo(gbPersDaten, "meAdresse", 3);
    laTele = MakeControl<QLabel>(gbPersDaten, "laTele", QStringLiteral("Telefon / &Fax / E-Mail:"));
    meTele = MakeMemo(gbPersDaten, "meTele", 3);
    // The row order here is the order on screen: title, name, optional family name, profession,
    // company, address, contact lines.
    MakeFields(gbPersDaten,
               {{Label10, edTitel},
                {laName, edName},
                {laNachname, edNachname},
                {laBeruf, meBeruf},
                {laFirma, edFirma},
                {laAdresse, meAdresse},
                {laTele, meTele}});
    Panel()->AddBox(gbPersDaten);

    // A folding card's left half: when folded, the outside at the back.
    gbExtraText = MakeExtraTextBox(panel, "gbExtraText", QStringLiteral("E&xtratext - Außenseite hinten"),
                                   "meExtraText", meExtraText);
    Panel()->AddBox(gbExtraText);

    // Passing the front's own object names keeps these controls apart from the back page's logo
    // box.
    const TLogoBox logo =
        MakeLogoBox(panel, "gbFirmendaten", "Label9", "lblLogo", "BtnFirmenlogo", "BtnEntfernen");
    // Copying the parts into members lets the rest of the page class reach them by its own names.
    gbFirmendaten = logo.Box;
    Label9 = logo.Caption;
    lblLogo = logo.File;
    BtnFirmenlogo = logo.Insert;
    BtnEntfernen = logo.Remove;
    Panel()->AddBox(gbFirmendaten);

    imgWerbung = Panel()->AddAdvert("imgWerbung");
}

TRueckseitePage::TRueckseitePage()
    : TWizardPage("tsRueckseite", "panRueckseite")
{
    QWidget *panel = Panel()->Contents();
    gbRueckseite = MakeControl<QGroupBox>(panel, "gbRueckseite", QStringLiteral("Persönliche Daten - Rückseite"));
    laTextfeld1 = MakeControl<QLabel>(gbRueckseite, "laTextfeld1", QStringLiteral("Textfeld &1:"));
    meTextfeld1 = MakeMemo(gbRueckseite, "meTextfeld1", 5);
    laTextfeld2 = MakeControl<QLabel>(gbRueckseite, "laTextfeld2", QStringLiteral("Textfeld &2:"));
    meTextfeld2 = MakeMemo(gbRueckseite, "meTextfeld2", 5);
    // Two equally tall memos, each captioned through MakeFields so its mnemonic reaches it.
    MakeFields(gbRueckseite, {{laTextfeld1, meTextfeld1}, {laTextfeld2, meTextfeld2}});
    Panel()->AddBox(gbRueckseite);

    // The left half of the back lies behind the front's face: inside, left.
    gbExtraTextRueckseite = MakeExtraTextBox(panel, "gbExtraTextRueckseite",
                                             QStringLiteral("E&xtratext - Innenseite links"), "meExtraTextRueckseite",
                                             meExtraTextRueckseite);
    Panel()->AddBox(gbExtraTextRueckseite);

    // Same logo box as on the front, under the back's object names.
    const TLogoBox logo = MakeLogoBox(panel, "gbLogoRueckseite", "Label2", "lblLogoRueckseite",
                                      "BtnLogoEinfuegenRueckseite", "BtnLogoEntfernenRueckseite");
    gbLogoRueckseite = logo.Box;
    Label2 = logo.Caption;
    lblLogoRueckseite = logo.File;
    BtnLogoEinfuegenRueckseite = logo.Insert;
    BtnLogoEntfernenRueckseite = logo.Remove;
    Panel()->AddBox(gbLogoRueckseite);

    imgWerbungRueckseite = Panel()->AddAdvert("imgWerbungRueckseite");
}

TLayoutPage::TLayoutPage()
    : TWizardPage("tsLayout", "panLayout")
{
    QWidget *panel = Panel()->Contents();
    GroupBox4 = MakeControl<QGroupBox>(panel, "GroupBox4", QStringLiteral("Verfügbare &Layouts"));
    dgLayouts = MakeControl<TDrawGrid>(GroupBox4, "dgLayouts");
    // Two thumbnails per row; the row count is not set here.
    dgLayouts->SetColCount(2);
    dgLayouts->SetDefaultColWidth(ThumbnailSize);
    dgLayouts->SetDefaultRowHeight(ThumbnailSize);
    // One row of thumbnails at least; the grid grows with the window.
    dgLayouts->setMinimumHeight(ThumbnailSize);
    (new QVBoxLayout(GroupBox4))->addWidget(dgLayouts);
    Panel()->AddBox(GroupBox4, 1);

    gbLayoutDetails = MakeControl<QGroupBox>(panel, "gbLayoutDetails", QStringLiteral("Layout Details"));
    Label1 = MakeControl<QLabel>(gbLayoutDetails, "Label1", QStringLiteral("Schrift&art:"));
    // Keeps the font box's place until it is made.
    shcbFont = MakeControl<QFrame>(gbLayoutDetails, "shcbFont");
    shcbFont->setFixedHeight(24);
    shcbFont->hide();
    chLinien = MakeControl<QCheckBox>(gbLayoutDetails, "chLinien", QStringLiteral("L&inien drucken"));
    // Lines are printed unless the user clears this box.
    chLinien->setChecked(true);
    cbTextZentrierenRueckseite = MakeControl<QCheckBox>(gbLayoutDetails, "cbTextZentrierenRueckseite",
                                                        QStringLiteral("Text auf Rückseite &zentrieren"));
    // Label1 and the placeholder share row 0; both checkboxes span both columns below.
    // PlaceFontBox relies on the placeholder holding cell (0, 1).
    auto *details = new QGridLayout(gbLayoutDetails);
    details->addWidget(Label1, 0, 0);
    details->addWidget(shcbFont, 0, 1);
    details->addWidget(chLinien, 1, 0, 1, 2);
    details->addWidget(cbTextZentrierenRueckseite, 2, 0, 1, 2);
    details->setColumnStretch(1, 1);
    Panel()->AddBox(gbLayoutDetails);

    // The QR code group is added after the details, with no advert on this page.
    gbQRCode = new TQRCodeGroup(panel);
    Panel()->AddBox(gbQRCode);
}

// replaceWidget puts fontBox into the placeholder's cell and returns the old layout item, which
// belongs to the caller and is deleted. The placeholder widget itself stays a hidden child of the
// box. Only the first call places a box: a later call finds no placeholder, gets null back, and
// the delete does nothing.
void TLayoutPage::PlaceFontBox(QWidget *fontBox)
{
    delete gbLayoutDetails->layout()->replaceWidget(shcbFont, fontBox);
    // The "Schriftart" caption's mnemonic now moves focus to the font box.
    Label1->setBuddy(fontBox);
    // Tabbing from the layouts grid reaches the font box next.
    setTabOrder(dgLayouts, fontBox);
}
